/*
 * Declares a dialog that yields one signed offset in seconds and refuses to be accepted while that
 * offset is zero.
 */
#pragma once

#include <QDialog>

class QRadioButton;
class QSpinBox;

// Asks for the offset added to every time of the trajectory.
class DiaTimeOffset : public QDialog
{
    Q_OBJECT

public:
    explicit DiaTimeOffset(QWidget *parent = nullptr);

    // Negative for subtract.
    double offsetSeconds() const;

    QSpinBox *hoursBox() const { return hours_; }
    QSpinBox *minutesBox() const { return minutes_; }
    QSpinBox *secondsBox() const { return seconds_; }
    QRadioButton *addButton() const { return add_; }
    QRadioButton *subtractButton() const { return subtract_; }

public slots:
    void accept() override;
    void reject() override;

protected:
    // Called by accept() for a zero offset; an override can report it without the blocking message
    // box.
    virtual void showZeroOffsetError();

private:
    void storeValues();

    QSpinBox *hours_;
    QSpinBox *minutes_;
    QSpinBox *seconds_;
    QRadioButton *add_;
    QRadioButton *subtract_;
};
