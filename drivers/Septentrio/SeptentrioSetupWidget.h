#pragma once

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

// The Septentrio driver's advanced settings: an active connection that
// requests the blocks at a rate, or a passive one.
class SeptentrioSetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    explicit SeptentrioSetupWidget(QWidget *parent = nullptr);
    ~SeptentrioSetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    // Replaces the settings' whole DetailedSettings map.
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;

private:
    void buildForm();
    void updateEnabledStates();

    QRadioButton *m_active = nullptr;
    QLabel *m_activeText = nullptr;
    QLabel *m_rateLabel = nullptr;
    QComboBox *m_rate = nullptr;
    QCheckBox *m_position = nullptr;
    QCheckBox *m_attitude = nullptr;
    QCheckBox *m_timeAndStatus = nullptr;
    QRadioButton *m_passive = nullptr;
    QLabel *m_passiveText = nullptr;
};
