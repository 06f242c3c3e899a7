#pragma once

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

class QCheckBox;
class QRadioButton;

// Which of the PingDSP's messages the driver decodes: bathymetry, position and motion.
class SetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    explicit SetupWidget(QWidget *parent = nullptr);
    ~SetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    // Replaces the settings' whole DetailedSettings map with the four options.
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;

private:
    QRadioButton *m_useBathy = nullptr;
    QRadioButton *m_use3DSS = nullptr;
    QRadioButton *m_gga = nullptr;
    QRadioButton *m_rmc = nullptr;
    QRadioButton *m_ggk = nullptr;
    QCheckBox *m_nmeaTimeTag = nullptr;
    QRadioButton *m_mruExternal = nullptr;
    QRadioButton *m_mruInternal = nullptr;
};
