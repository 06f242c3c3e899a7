/*
 * Declares a dialog that works on its own copy of the virtual-tide settings and gives the edited
 * version back through settings().
 */
#pragma once

#include "traject/VTideSettings.h"

#include <QDialog>

class QDoubleSpinBox;
class QLineEdit;
class QRadioButton;

// Asks for the accepted quality indicators and filter length of a virtual-tide run.
class DiaVTideCalculation : public QDialog
{
    Q_OBJECT

public:
    DiaVTideCalculation(const Tvl::Traject::VTideSettings &settings, QWidget *parent = nullptr);

    // Built from the controls on each call, so it also reflects edits that were not yet accepted.
    Tvl::Traject::VTideSettings settings() const;

    QLineEdit *qualityEdit() const { return quality_; }
    QDoubleSpinBox *filterLengthBox() const { return filterLength_; }

public slots:
    void accept() override;
    void reject() override;

protected:
    virtual void showEmptyQualityError();

private:
    void loadForm();
    void keepHeightErrorOff();
    void storeGeometry();

    // Also holds the fields that have no control.
    Tvl::Traject::VTideSettings settings_;
    QRadioButton *byQuality_;
    QRadioButton *byHeightError_;
    QLineEdit *quality_;
    QDoubleSpinBox *heightError_;
    QDoubleSpinBox *filterLength_;
};
