/*
 * Offers the ways to fix the selected anomalies and hands the choice to the caller as one
 * FixOptions value.
 */
#pragma once

#include "settings/FixOptions.h"

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QRadioButton;

// How the selected anomalies are fixed.
class DiaFixAnomaly : public QDialog
{
    Q_OBJECT

public:
    explicit DiaFixAnomaly(QWidget *parent = nullptr);

    // Returns the stored options, not the state of the controls at this moment.
    FixOptions options() const { return options_; }

public slots:
    void accept() override;
    void reject() override;

private:
    void takeControls();
    void store();

    FixOptions options_;
    QCheckBox *horizontal_;
    QRadioButton *straightLine_;
    QRadioButton *useHeading_;
    QCheckBox *vertical_;
    QCheckBox *extrapolation_;
    QDialogButtonBox *buttons_;
};
