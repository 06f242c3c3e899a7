#pragma once

#include "drivers/ManualInput/ManualInputSettings.h"

#include <QDialog>

class QAbstractButton;
class QDialogButtonBox;
class QPlainTextEdit;

// Edits one selection list as "value, description" lines.
class DiaItems : public QDialog
{
    Q_OBJECT

public:
    DiaItems(const ManualInputSettings::ValueList &list, QWidget *parent = nullptr);
    ~DiaItems() override;

    ManualInputSettings::ValueList result() const;

    // One line per entry: the value with 4 decimals, a comma and the description.
    static QString listText(const ManualInputSettings::ValueList &list);
    // Lines of fewer than two parts are skipped; a value that is no number counts as 0.
    static ManualInputSettings::ValueList parseList(const QString &text);

    QPlainTextEdit *textEdit() const { return m_values; }

private:
    void onClicked(QAbstractButton *button);

    QPlainTextEdit *m_values;
    QDialogButtonBox *m_buttons;
};
