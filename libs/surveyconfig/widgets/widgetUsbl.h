#pragma once

#include "surveyconfig/systems/SystemUsbl.h"
#include "surveyconfig/widgets/widgetBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace Tvl::Widgets {
class QDoubleSpinBoxEx;
}

namespace Tvl::SurveyConfigWidgets {

// The page of a USBL system: name, state, latency, the transceiver's location, the beacon
// (slot and location) and the conventions of the received data. Works on a copy of the
// system that storeItem hands back whole.
class widgetUsbl : public widgetBase
{
    Q_OBJECT

public:
    widgetUsbl(SurveyConfig::SurveyConfiguration *configuration, int pageFlags, QWidget *parent);
    ~widgetUsbl() override;

    void setItem(SurveyConfig::ConfigBase *item) override;
    void storeItem(SurveyConfig::ConfigBase *item) override;
    int getItemType() override { return SurveyConfig::ItemTypeSystemUsbl; }
    int getSystemKind() override { return SurveyConfig::SystemKindUsbl; }
    QString pageTitle() override;

private:
    void buildForm();
    void fillSlotList();

    SurveyConfig::SystemUsbl m_system;
    // What the load showed where a stored value had no entry; such a value stays until the
    // control shows something else.
    QString m_shownSlot;
    QString m_shownHeadingOffset;
    int m_shownHorRef = -1;
    int m_shownStabilized = -1;

    QLineEdit *m_edtName = nullptr;
    QLabel *m_lbUsed = nullptr;
    QComboBox *m_cmbActive = nullptr;
    QComboBox *m_cmbLocation = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spLatency = nullptr;
    QComboBox *m_cmbSlotID = nullptr;
    QComboBox *m_cmbToLocation = nullptr;
    QComboBox *m_cmbHorRef = nullptr;
    QCheckBox *m_cbHeadingOffset = nullptr;
    QComboBox *m_cmbHeadingOffset = nullptr;
    QComboBox *m_cmbStabilized = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
