#include "OrvixDriverKongsbergKmAll.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/drivers/DriverSystemFlags.h"
#include "acquisition/packetizers/PacketizerKmAll.h"
#include "data/ObservationTypes.h"
#include "decode/decoders/DecoderKongsbergEM.h"

#include <memory>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 datagramPort = 6020;
// The raw packet type of #MRZ bathymetry and imagery.
constexpr qint32 mrzPacketType = 10350;

DriverSystemDef system(const QString &name, qint32 kind, bool primary, quint64 flags,
    const QList<qint32> &ids, const QStringList &names)
{
    DriverSystemDef definition;
    definition.name = name;
    definition.systemKind = kind;
    definition.primary = primary;
    definition.flags = flags;
    definition.setChannels(false, ids, names);
    return definition;
}

} // namespace

QString OrvixDriverKongsbergKmAll::getDescription() const
{
    return tr("This driver reads (KmAll Protocol) MRZ packets from the newer Kongsberg EM "
              "Multibeam Series echosounders.\nNote:enter Transducer S/N as SLOTS!!");
}

QString OrvixDriverKongsbergKmAll::getName() const
{
    return tr("Kongsberg [KmAll] EM Multibeam");
}

sDriverSettings OrvixDriverKongsbergKmAll::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.timeTagMethod = 2;
    settings.framingMethod = 0;
    settings.useCheckSum = 0;
    settings.recordAllRawData = false;
    return settings;
}

sPortProperties OrvixDriverKongsbergKmAll::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    // The processing unit's factory address.
    port.networkIp = QStringLiteral("157.237.2.30");
    port.networkPorts = { datagramPort };
    return port;
}

QList<DriverSystemDef> OrvixDriverKongsbergKmAll::getSystemDefinitions(const sDriverSettings &) const
{
    namespace Flags = DriverSystemFlags;
    DriverSystemDef multibeam = system(QStringLiteral("Mbe"), 4, true, 0, { 0, 1 },
        { QStringLiteral("Head1"), QStringLiteral("Head2") });
    multibeam.observations.append(
        { QStringLiteral("Bathymetry"), 0, Tvl::SurveyConfig::ObsMbeBathymetry, 0 });
    return { system(QStringLiteral("Position"), 1, false, 0, { 1, 2, 3 },
                 { QStringLiteral("Position 1"), QStringLiteral("Position 2"),
                     QStringLiteral("Position 3") }),
        system(QStringLiteral("Motion"), 2, false, Flags::PitchPositive | Flags::HeaveNegative,
            { 1, 2, 3 },
            { QStringLiteral("Motion 1"), QStringLiteral("Motion 2"), QStringLiteral("Motion 3") }),
        multibeam };
}

QList<ExtraRawStream> OrvixDriverKongsbergKmAll::getExtraRawStreams(
    const sDriverSettings &settings) const
{
    QList<ExtraRawStream> streams = DriverInterface::getExtraRawStreams(settings);
    streams.append({ 2, { mrzPacketType }, QStringLiteral("Seabed Image (MRZ)") });
    return streams;
}

int OrvixDriverKongsbergKmAll::getDeviceType() const
{
    return DeviceTypeFlags::DecodesPortData | DeviceTypeFlags::OffersSerialTcp;
}

DriverRuntime OrvixDriverKongsbergKmAll::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.packetizer = std::make_shared<Tvl::Decode::PacketizerKmAll>();
    runtime.decoder
        = std::make_shared<Tvl::Decode::DecoderKongsbergEM>(Tvl::Decode::DecoderKongsbergEM::KmAllOnly);
    return runtime;
}
