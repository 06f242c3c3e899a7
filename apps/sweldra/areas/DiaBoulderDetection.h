#pragma once

#include "areas/BoulderSearchParameters.h"

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QRadioButton;
class QSpinBox;

// "Boulder Detection": where to search and the limits a boulder must meet. The choices are kept
// in the settings group "DiaBoulderDetection" on OK and on Cancel.
class DiaBoulderDetection : public QDialog
{
    Q_OBJECT

public:
    DiaBoulderDetection(bool hasSelectedArea, bool hasInspectionArea, QWidget *parent = nullptr);
    ~DiaBoulderDetection() override;

    // The search area stays empty: the caller fills it from the area code.
    BoulderDetect::BoulderSearchParameters parameters() const;

public slots:
    void accept() override;
    void reject() override;

private:
    void restoreSettings();
    void saveSettings();
    void applyEnableRule();

    QRadioButton *m_entire = nullptr;
    QRadioButton *m_inspection = nullptr;
    QRadioButton *m_selected = nullptr;
    QRadioButton *m_visible = nullptr;
    QDoubleSpinBox *m_minWidth = nullptr;
    QDoubleSpinBox *m_maxLength = nullptr;
    QDoubleSpinBox *m_minHeight = nullptr;
    QCheckBox *m_useRatio = nullptr;
    QDoubleSpinBox *m_maxRatio = nullptr;
    QCheckBox *m_useShape = nullptr;
    QSpinBox *m_shapeTolerance = nullptr;
};
