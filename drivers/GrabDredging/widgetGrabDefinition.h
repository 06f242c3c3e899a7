#pragma once

#include "GrabDefinition.h"

#include <QWidget>

class QDoubleSpinBox;
class QLineEdit;

// Edits one grab's description and dimensions; copies it to and pastes it from the clipboard
// as text, and loads the default grab.
class widgetGrabDefinition : public QWidget
{
    Q_OBJECT

public:
    explicit widgetGrabDefinition(QWidget *parent = nullptr);
    ~widgetGrabDefinition() override;

    void setDefinition(const Dredging::GrabDefinition &definition);
    // E the smaller, F the larger of the two sheave-block distances typed.
    Dredging::GrabDefinition getDefinition() const;

    void copyDefinition();
    void pasteDefinition();
    void loadDefaultDefinition();

protected:
    // Yes or No; a question box unless a test answers.
    virtual bool askYesNo(const QString &question);

private:
    QLineEdit *m_description = nullptr;
    QDoubleSpinBox *m_a = nullptr;
    QDoubleSpinBox *m_b = nullptr;
    QDoubleSpinBox *m_c = nullptr;
    QDoubleSpinBox *m_d = nullptr;
    QDoubleSpinBox *m_e = nullptr;
    QDoubleSpinBox *m_f = nullptr;
    QDoubleSpinBox *m_openAngle = nullptr;
};
