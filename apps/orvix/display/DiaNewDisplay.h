#pragma once

#include <QDialog>

class QComboBox;

namespace Display {

class DisplaySet;

// Asks for the type and a title, unique within its type in the target set, of a new display.
class DiaNewDisplay : public QDialog
{
    Q_OBJECT

public:
    // The set is only read; none when no set is active.
    DiaNewDisplay(const DisplaySet *target, bool embedded, QWidget *parent = nullptr);

    int type() const;
    QString title() const;
    QString defaultTitle() const;

    void accept() override;
    void reject() override;

private:
    void onTypeChanged();
    void storeSettings();
    void focusTitle();

    const DisplaySet *m_target;
    bool m_embedded;
    bool m_titleEdited = false;
    QComboBox *m_type = nullptr;
    QComboBox *m_title = nullptr;
};

} // namespace Display
