#pragma once

#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/widgets/widgetBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace Tvl::Widgets {
class QDoubleSpinBoxEx;
}

namespace Tvl::SurveyConfigWidgets {

// The page of a positioning system: name, state, offset location, latency and the kind of
// coordinates the device gives. Works on a copy of the system that storeItem hands back whole.
class widgetPositioning : public widgetBase
{
    Q_OBJECT

public:
    widgetPositioning(SurveyConfig::SurveyConfiguration *configuration, int pageFlags, QWidget *parent);
    ~widgetPositioning() override;

    void setItem(SurveyConfig::ConfigBase *item) override;
    void storeItem(SurveyConfig::ConfigBase *item) override;
    int getItemType() override { return SurveyConfig::ItemTypeSystemPositioning; }
    int getSystemKind() override { return SurveyConfig::SystemKindPosition; }
    QString pageTitle() override;

private:
    SurveyConfig::SystemPositioning m_system;
    int m_loadedMode = 0;

    QLineEdit *m_edtName = nullptr;
    QLabel *m_lbUsed = nullptr;
    QComboBox *m_cmbActive = nullptr;
    QComboBox *m_cmbLocation = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spLatency = nullptr;
    QRadioButton *m_rbLatLonPos = nullptr;
    QRadioButton *m_rbGridPos = nullptr;
    QLabel *m_lbError = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
