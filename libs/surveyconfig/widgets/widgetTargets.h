#pragma once

#include "surveyconfig/systems/SystemKind.h"
#include "surveyconfig/systems/SystemTargets.h"
#include "surveyconfig/widgets/widgetBase.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace Tvl::SurveyConfigWidgets {

// The page of a target-tracking system: name, state, latency and reference location. Works
// on a copy of the system that storeItem hands back whole.
class widgetTargets : public widgetBase
{
    Q_OBJECT

public:
    widgetTargets(SurveyConfig::SurveyConfiguration *configuration, int pageFlags, QWidget *parent);
    ~widgetTargets() override;

    void setItem(SurveyConfig::ConfigBase *item) override;
    void storeItem(SurveyConfig::ConfigBase *item) override;
    int getItemType() override { return SurveyConfig::ItemTypeSystemTargets; }
    int getSystemKind() override { return SurveyConfig::SystemKindTargets; }
    QString pageTitle() override;

private:
    SurveyConfig::SystemTargets m_system;

    QLineEdit *m_edtName = nullptr;
    QLabel *m_lbUsed = nullptr;
    QComboBox *m_cmbActive = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spLatency = nullptr;
    QComboBox *m_cmbTargetType = nullptr;
    QComboBox *m_cmbLocation = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
