#pragma once

#include "acquisition/drivers/DriverInterface.h"

// The newer Kongsberg EM multibeams, whose processing unit sends KMALL
// datagrams over UDP; split #MRZ and #MWC datagrams are joined before decoding.
// Nothing is sent to the echosounder.
class OrvixDriverKongsbergKmAll : public QObject, public Tvl::OrvixShared::DriverInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.KongsbergKmAll" FILE "OrvixDrv_KongsbergKmAll.json")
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
};
