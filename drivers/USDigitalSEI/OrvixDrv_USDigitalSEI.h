#pragma once

#include "acquisition/drivers/DriverInterface.h"

// US Digital absolute encoders and inclinometers polled on an SEI bus behind a serial
// port: pitch and roll pairs as motion data, the other channels as auxiliary angles.
class OrvixDrv_USDigitalSEI : public QObject, public Tvl::OrvixShared::DriverInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.USDigitalSEI" FILE "OrvixDrv_USDigitalSEI.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    QString getDescription() const override;
    QString getName() const override;
    Tvl::SurveyConfig::Devices::sDriverSettings getDefaultDeviceSettings() const override;
    Tvl::SurveyConfig::Devices::sPortProperties getDefaultPortProperties() const override;
    QList<Tvl::OrvixShared::DriverSystemDef> getSystemDefinitions(
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings) const override;
    QList<Tvl::OrvixShared::ExtraRawStream> getExtraRawStreams(
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings) const override;
    int getDeviceType() const override;
    Tvl::OrvixShared::DriverRuntime createInstance(
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings) const override;
    Tvl::OrvixShared::ISetupWidget *createSetupWidget(int deviceId,
        Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) const override;
};
