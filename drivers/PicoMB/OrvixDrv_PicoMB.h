#pragma once

#include "acquisition/drivers/DriverInterface.h"

// A Pico MB-120, MB-130 or MB-140 multibeam over UDP; the online widget's
// settings reach the sonar as register words.
class OrvixDrv_PicoMB : public QObject, public Tvl::OrvixShared::DriverInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.PicoMB" FILE "OrvixDrv_PicoMB.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    QString getDescription() const override;
    QString getName() const override;
    QIcon getIcon() const override;
    Tvl::SurveyConfig::Devices::sDriverSettings getDefaultDeviceSettings() const override;
    Tvl::SurveyConfig::Devices::sPortProperties getDefaultPortProperties() const override;
    QList<Tvl::OrvixShared::DriverSystemDef> getSystemDefinitions(
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings) const override;
    QList<Tvl::OrvixShared::ExtraRawStream> getExtraRawStreams(
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings) const override;
    int getDeviceType() const override;
    Tvl::OrvixShared::DriverRuntime createInstance(
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings) const override;
    Tvl::OrvixShared::OnlineWidget *createOnlineWidget(
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings) const override;
};
