/*
 * Describes a receive-only sonar driver as a profile for ProfiledDriver. The profile joins a TCP
 * client port, the list of systems and a runtime that pairs the packetizer with its decoder. The
 * constructor only passes this profile on.
 */
#include "OrvixDrv_BathySwath.h"

#include "drivers/profile/DriverParts.h"

#include "BathySwathResources.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/packetizers/PacketizerBathySwath.h"
#include "data/ObservationTypes.h"
#include "decode/decoders/DecoderBathySwath.h"

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

constexpr qint32 systemPort = 5001;

using DriverParts::system;

// The settings are ignored, so the same three systems are offered for each device. Their order
// matters to the plug-in test, which reads them by index.
QList<DriverSystemDef> systems(const sDriverSettings &)
{
    DriverSystemDef swath = system(QStringLiteral("BathySwath"), 4, true, 0);
    // Numbers and names are matched by position, so channel 3 is Forward.
    swath.setChannels(false, { 1, 2, 3 },
        { QStringLiteral("Port"), QStringLiteral("Starboard"), QStringLiteral("Forward") });
    swath.observations.append(
        { QStringLiteral("Bathy"), 0, Tvl::SurveyConfig::ObsMbeBathymetry, 0 });
    return { system(QStringLiteral("Pos"), 1, false, 0),
        system(QStringLiteral("Motion"), 2, false, 0x0a), swath };
}

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDrv_BathySwath";
    p.name = "BathySwath";
    p.description = QT_TRANSLATE_NOOP("OrvixDrv_BathySwath",
        "This driver reads Bathymetry, Position, Attitude packets from a BathySwath "
        "System.\nIt can not be used for control.");
    p.icon = ":/Resources/BathySwath.png";
    p.registerResources = &registerBathySwathResources;
    p.port = DriverParts::localPort(Tvl::SurveyConfig::Devices::ConnectionTcpClient, systemPort);
    // The test expects these two flags to combine to 0x14.
    p.deviceType = DeviceTypeFlags::DecodesPortData | DeviceTypeFlags::OffersSerialTcp;
    p.systems = &systems;
    p.runtime
        = &DriverParts::decoding<Tvl::IO::PacketizerBathySwath, Tvl::Decode::DecoderBathySwath>;
    return p;
}

} // namespace

OrvixDrv_BathySwath::OrvixDrv_BathySwath()
    : ProfiledDriver(profile())
{ }
