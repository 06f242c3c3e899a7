#include "OrvixDriverKongsbergKmAll.h"

#include "drivers/profile/DriverParts.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/drivers/DriverSystemFlags.h"
#include "acquisition/packetizers/PacketizerKmAll.h"
#include "data/ObservationTypes.h"
#include "decode/decoders/DecoderKongsbergEM.h"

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

QList<DriverSystemDef> systems(const sDriverSettings &)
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

DriverRuntime makeRuntime(const sDriverSettings &)
{
    DriverRuntime runtime;
    runtime.packetizer = std::make_shared<Tvl::Decode::PacketizerKmAll>();
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderKongsbergEM>(
        Tvl::Decode::DecoderKongsbergEM::KmAllOnly);
    return runtime;
}

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDriverKongsbergKmAll";
    p.name = QT_TRANSLATE_NOOP("OrvixDriverKongsbergKmAll", "Kongsberg [KmAll] EM Multibeam");
    p.description = QT_TRANSLATE_NOOP("OrvixDriverKongsbergKmAll",
        "This driver reads (KmAll Protocol) MRZ packets from the newer Kongsberg EM "
        "Multibeam Series echosounders.\nNote:enter Transducer S/N as SLOTS!!");
    p.port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    // The processing unit's factory address.
    p.port.networkIp = QStringLiteral("157.237.2.30");
    p.port.networkPorts = { datagramPort };
    p.deviceType = DeviceTypeFlags::DecodesPortData | DeviceTypeFlags::OffersSerialTcp;
    p.systems = &systems;
    p.extraRawStreams = { { 2, { mrzPacketType }, QStringLiteral("Seabed Image (MRZ)") } };
    p.runtime = &makeRuntime;
    return p;
}

} // namespace

OrvixDriverKongsbergKmAll::OrvixDriverKongsbergKmAll()
    : ProfiledDriver(profile())
{ }
