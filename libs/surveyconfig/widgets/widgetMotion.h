/*
 * Lets one motion sensor be edited on a form that works on its own copy of the system. setItem has
 * to come before storeItem, because storeItem hands back that copy with the widget values written
 * into it. In between, onWidgetChanged reacts to edits and updateControls makes the dependent
 * widgets follow the check boxes.
 */
#pragma once

#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/widgets/widgetBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace Tvl::Widgets {
class QDoubleSpinBoxEx;
}

namespace Tvl::SurveyConfigWidgets {

// The page of a motion sensor: name, state, location and latency, which of heading, pitch,
// roll and heave it gives, their signs and C-O corrections, and its misalignment.
class widgetMotion : public widgetBase
{
    Q_OBJECT

public:
    widgetMotion(SurveyConfig::SurveyConfiguration *configuration, int pageFlags, QWidget *parent);
    ~widgetMotion() override;

    void setItem(SurveyConfig::ConfigBase *item) override;
    void storeItem(SurveyConfig::ConfigBase *item) override;
    int getItemType() override { return SurveyConfig::ItemTypeSystemMotion; }
    int getSystemKind() override { return SurveyConfig::SystemKindMotion; }
    QString pageTitle() override;

public slots:
    void updateControls();
    void onWidgetChanged(QWidget *widget) override;

private:
    // Called once, by the constructor, before anything touches the widget pointers below.
    void buildForm();
    Widgets::QDoubleSpinBoxEx *spinBox(QWidget *parent, const char *name, double minimum,
        double maximum, int decimals);

    // Held by value, so its full header is included, whereas forward declarations are enough for
    // the widgets. It also carries the fields that no widget shows from setItem to storeItem.
    SurveyConfig::SystemMotion m_system;

    // The widgets are owned by their Qt parents, the page or one of its group boxes, so the
    // destructor does not delete them.
    QLineEdit *m_edtName = nullptr;
    QLabel *m_lbUsed = nullptr;
    QComboBox *m_cmbActive = nullptr;
    QComboBox *m_cmbLocation = nullptr;
    QLabel *m_lbHeaveLeverArmWarning = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spLatency = nullptr;
    QCheckBox *m_cbHeading = nullptr;
    QCheckBox *m_cbPitch = nullptr;
    QCheckBox *m_cbRoll = nullptr;
    QCheckBox *m_cbHeave = nullptr;
    QComboBox *m_cmbPitchConvention = nullptr;
    QComboBox *m_cmbRollConvention = nullptr;
    QComboBox *m_cmbHeaveConvention = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spCmOHeading = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spCmOPitch = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spCmORoll = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spCmOHeave = nullptr;
    QCheckBox *m_cbHeaveDelay = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spHeaveDelay = nullptr;
    QLabel *m_lbHeaveDelayUnit = nullptr;
    QCheckBox *m_cbSensorMisalignment = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spSensorMisalignment = nullptr;
    QLabel *m_lbMisalignUnit = nullptr;
    QLabel *m_lbMisalignmentNote = nullptr;
    // Tells whether the system supports error statistics; it does not report failures.
    QLabel *m_lbError = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
