#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

namespace Tvl::View {
class TvlProfilePlot;
}

namespace Tvl::SurveyConfigWidgets {

// Tries the uncertainty set-up of a configuration on one simulated flat-seafloor ping of a
// sounding system and draws each beam's THU and TVU against its across distance, with the
// limits of a survey standard beside them. Changes nothing in the configuration, which must
// outlive the dialog.
class DiaTpuTester : public QDialog
{
    Q_OBJECT

public:
    DiaTpuTester(const SurveyConfig::SurveyConfiguration *configuration, QWidget *parent);
    ~DiaTpuTester() override;

    // The standard's limits at the shown depth and confidence level.
    double horizontalLimit() const;
    double verticalLimit() const;

public slots:
    void compute();
    void accept() override;
    void reject() override;

private:
    void buildForm();
    void fillChoices();
    void restoreSettings();
    void storeSettings();
    void showCursor(const QPointF &position);

    const SurveyConfig::SurveyConfiguration *m_configuration;
    QComboBox *m_cmbESSystems = nullptr;
    QDoubleSpinBox *m_spAperture = nullptr;
    QDoubleSpinBox *m_spDepth = nullptr;
    QDoubleSpinBox *m_spSV = nullptr;
    QCheckBox *m_cbShowSurveyStandard = nullptr;
    QComboBox *m_cmbSurveyStandard = nullptr;
    QComboBox *m_cmbConfLevel = nullptr;
    View::TvlProfilePlot *m_plot = nullptr;
    QLabel *m_lbCursor = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
