/*
 * Describes the Kongsberg EM multibeam driver in one profile, which the constructor passes to
 * ProfiledDriver. The profile holds the texts, the UDP port and one extra raw stream, and points
 * to the functions that build the system list and the runtime. Data flows one way, from the port
 * to the decoder; there is no port control that could answer the sounder and no setup widget.
 */
#include "OrvixDriverKongsbergEM.h"

#include "drivers/profile/DriverParts.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "data/ObservationTypes.h"
#include "decode/decoders/DecoderKongsbergEM.h"

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 datagramPort = 16000;
constexpr qint32 seabedImageRecord = 10625;

using DriverParts::system;

// The multibeam head comes last but is the primary system, so code that needs the main one should
// go by that flag and not by position.
QList<DriverSystemDef> systems(const sDriverSettings &)
{
    DriverSystemDef position = system(QStringLiteral("Position"), 1, false, 0);
    position.setChannels(false, { 1, 2, 3 },
        { QStringLiteral("Position 1"), QStringLiteral("Position 2"),
            QStringLiteral("Position 3") });
    DriverSystemDef motion = system(QStringLiteral("Motion"), 2, false, 0x0a);
    motion.setChannels(false, { 1, 2, 3 },
        { QStringLiteral("Motion 1"), QStringLiteral("Motion 2"),
            QStringLiteral("External Gyro") });
    // One channel asked for and none listed: the host offers channel 0.
    DriverSystemDef head = system(QStringLiteral("EM Head"), 4, true, 0);
    head.setChannels(true, {}, {});
    head.observations.append(
        { QStringLiteral("Bathymetry"), 0, Tvl::SurveyConfig::ObsMbeBathymetry, 0 });
    return { position, motion, head };
}

DriverRuntime makeRuntime(const sDriverSettings &)
{
    // The packetizer stays null on purpose: a UDP datagram is already a whole message, and the
    // host then passes the bytes on as they came.
    DriverRuntime runtime;
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderKongsbergEM>(
        Tvl::Decode::DecoderKongsbergEM::AllOnly);
    return runtime;
}

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDriverKongsbergEM";
    p.name = QT_TRANSLATE_NOOP("OrvixDriverKongsbergEM", "Kongsberg EM Multibeam");
    p.description = QT_TRANSLATE_NOOP("OrvixDriverKongsbergEM",
        "This driver reads the multibeam bathymetry packets from the Kongsberg EM Multibeam "
        "Series echosounders.\nNote:enter Transducer S/N as SLOTS!!");
    // Only the connection type and the port are set here; the other port properties keep their
    // defaults.
    p.port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    p.port.networkPorts = { datagramPort };
    p.deviceType = DeviceTypeFlags::DecodesPortData;
    p.systems = &systems;
    // Offers the seabed image records as a raw stream of their own, in addition to the one the
    // driver has without this entry.
    p.extraRawStreams = { { 2, { seabedImageRecord }, QStringLiteral("Seabed Image (Y)") } };
    p.runtime = &makeRuntime;
    return p;
}

} // namespace

OrvixDriverKongsbergEM::OrvixDriverKongsbergEM()
    : ProfiledDriver(profile())
{ }
