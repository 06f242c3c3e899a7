#pragma once

#include "surveyconfig/systems/SystemSbe.h"
#include "surveyconfig/widgets/widgetBase.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace Tvl::Widgets {
class QDoubleSpinBoxEx;
}

namespace Tvl::SurveyConfigWidgets {

// The page of a single-beam echo sounder: name, state, latency, the transducer's location and
// mounting, where sound velocity and draft come from, how footprints are placed and whether
// the signal trace is taken. Works on a copy of the system that storeItem hands back whole.
class widgetSingleBeam : public widgetBase
{
    Q_OBJECT

public:
    widgetSingleBeam(SurveyConfig::SurveyConfiguration *configuration, int pageFlags, QWidget *parent);
    ~widgetSingleBeam() override;

    void setItem(SurveyConfig::ConfigBase *item) override;
    void storeItem(SurveyConfig::ConfigBase *item) override;
    int getItemType() override { return SurveyConfig::ItemTypeSystemSbe; }
    int getSystemKind() override { return SurveyConfig::SystemKindSinglebeam; }
    QString pageTitle() override;

public slots:
    void updateControls();
    void onWidgetChanged(QWidget *widget) override;

private:
    SurveyConfig::SystemSbe m_system;

    QLineEdit *m_edtName = nullptr;
    QLabel *m_lbUsed = nullptr;
    QComboBox *m_cmbActive = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spLatency = nullptr;
    QComboBox *m_cmbLocation = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spRoll = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spPitch = nullptr;
    QRadioButton *m_rbSVReported = nullptr;
    QRadioButton *m_rbSVManual = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spSoundVelo = nullptr;
    QRadioButton *m_rbDraftReported = nullptr;
    QRadioButton *m_rbDraftManual = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spDraft = nullptr;
    QButtonGroup *m_footprints = nullptr;
    QRadioButton *m_rbCalcFpNadir = nullptr;
    QRadioButton *m_rbCalcFpFull = nullptr;
    QCheckBox *m_cbRawSampleData = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
