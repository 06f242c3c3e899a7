#include "OrvixDriverPingDSP.h"

#include "drivers/profile/DriverParts.h"

#include "PingDSPResources.h"
#include "SetupWidget.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/packetizers/PacketizerPingDSP.h"
#include "decode/decoders/DecoderPingDSP.h"

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

constexpr qint32 sonarPort = 23848;

using DriverParts::system;

QList<DriverSystemDef> systems(const sDriverSettings &)
{
    DriverSystemDef motion = system(QStringLiteral("PingDSP-Motion"), 2, false, 0x02);
    motion.setChannels(false, { 3, 4 }, { QStringLiteral("Attitude"), QStringLiteral("Gyro") });
    DriverSystemDef sidescan = system(QStringLiteral("PingDSP"), 4, true, 0);
    sidescan.setChannels(
        false, { 1, 2 }, { QStringLiteral("Port Side"), QStringLiteral("Starboard Side") });
    return { system(QStringLiteral("PingDSP-Pos"), 1, false, 0x01), motion, sidescan };
}

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDriverPingDSP";
    p.name = "PingDSP 3DSS";
    p.description = QT_TRANSLATE_NOOP("OrvixDriverPingDSP",
        "This driver reads 3D Sidescan bathymetry/pos/motion from a PingDSP 3DSS Sonar via "
        "TCP. ");
    p.icon = ":/Resources/PingDSP.png";
    p.registerResources = &registerPingDSPResources;
    p.port = DriverParts::localPort(Tvl::SurveyConfig::Devices::ConnectionTcpClient, sonarPort);
    p.deviceType = DeviceTypeFlags::AdvancedSettings | DeviceTypeFlags::DecodesPortData
        | DeviceTypeFlags::OffersSerialTcp;
    p.systems = &systems;
    p.runtime = &DriverParts::decoding<Tvl::Decode::PacketizerPingDSP, Tvl::Decode::DecoderPingDSP>;
    p.setupWidget = &DriverParts::setupWidget<SetupWidget>;
    return p;
}

} // namespace

OrvixDriverPingDSP::OrvixDriverPingDSP()
    : ProfiledDriver(profile())
{ }
