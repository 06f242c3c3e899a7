#include "OrvixDriverKongsbergEM.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "data/ObservationTypes.h"
#include "decode/decoders/DecoderKongsbergEM.h"

#include <memory>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 datagramPort = 16000;
constexpr qint32 seabedImageRecord = 10625;

DriverSystemDef system(const QString &name, qint32 kind, bool primary, quint64 flags)
{
    DriverSystemDef definition;
    definition.name = name;
    definition.systemKind = kind;
    definition.primary = primary;
    definition.flags = flags;
    return definition;
}

} // namespace

QString OrvixDriverKongsbergEM::getDescription() const
{
    return tr("This driver reads the multibeam bathymetry packets from the Kongsberg EM Multibeam "
              "Series echosounders.\nNote:enter Transducer S/N as SLOTS!!");
}

QString OrvixDriverKongsbergEM::getName() const
{
    return tr("Kongsberg EM Multibeam");
}

sDriverSettings OrvixDriverKongsbergEM::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.timeTagMethod = 2;
    settings.framingMethod = 0;
    settings.useCheckSum = 0;
    settings.recordAllRawData = false;
    return settings;
}

sPortProperties OrvixDriverKongsbergEM::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    port.networkPorts = { datagramPort };
    return port;
}

QList<DriverSystemDef> OrvixDriverKongsbergEM::getSystemDefinitions(const sDriverSettings &) const
{
    DriverSystemDef position = system(QStringLiteral("Position"), 1, false, 0);
    position.setChannels(false, { 1, 2, 3 },
        { QStringLiteral("Position 1"), QStringLiteral("Position 2"), QStringLiteral("Position 3") });
    DriverSystemDef motion = system(QStringLiteral("Motion"), 2, false, 0x0a);
    motion.setChannels(false, { 1, 2, 3 },
        { QStringLiteral("Motion 1"), QStringLiteral("Motion 2"), QStringLiteral("External Gyro") });
    // One channel asked for and none listed: the host offers channel 0.
    DriverSystemDef head = system(QStringLiteral("EM Head"), 4, true, 0);
    head.setChannels(true, {}, {});
    head.observations.append(
        { QStringLiteral("Bathymetry"), 0, Tvl::SurveyConfig::ObsMbeBathymetry, 0 });
    return { position, motion, head };
}

QList<ExtraRawStream> OrvixDriverKongsbergEM::getExtraRawStreams(
    const sDriverSettings &settings) const
{
    QList<ExtraRawStream> streams = DriverInterface::getExtraRawStreams(settings);
    streams.append({ 2, { seabedImageRecord }, QStringLiteral("Seabed Image (Y)") });
    return streams;
}

int OrvixDriverKongsbergEM::getDeviceType() const
{
    return DeviceTypeFlags::DecodesPortData;
}

DriverRuntime OrvixDriverKongsbergEM::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.decoder
        = std::make_shared<Tvl::Decode::DecoderKongsbergEM>(Tvl::Decode::DecoderKongsbergEM::AllOnly);
    return runtime;
}
