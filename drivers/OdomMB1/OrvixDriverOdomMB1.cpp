#include "OrvixDriverOdomMB1.h"

#include "drivers/profile/DriverParts.h"

#include "OdomMB1Resources.h"
#include "SetupWidget.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/packetizers/PacketizerOdomMB1.h"
#include "decode/decoders/DecoderTeledyneOdomMB1.h"

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

constexpr qint32 sonarPort = 56002;

using DriverParts::system;

QList<DriverSystemDef> systems(const sDriverSettings &)
{
    DriverSystemDef motion = system(QStringLiteral("MB1-Motion"), 2, false, 0x02);
    motion.setChannels(false, { 101, 100 }, { QStringLiteral("Heading"), QStringLiteral("PRHv") });
    DriverSystemDef multibeam = system(QStringLiteral("MB1"), 4, true, 0);
    multibeam.setChannels(false, { 1, 2 }, { QStringLiteral("Head 1"), QStringLiteral("Head 2") });
    return { system(QStringLiteral("MB1-Pos"), 1, false, 0), motion, multibeam };
}

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDriverOdomMB1";
    p.name = QT_TRANSLATE_NOOP("OrvixDriverOdomMB1", "Teledyne Odom MB1");
    p.description = QT_TRANSLATE_NOOP(
        "OrvixDriverOdomMB1", "This driver reads bathymetry/pos/motion from a Teledyne Odom MB1.");
    p.icon = ":/Resources/Teledyne.png";
    p.registerResources = &registerOdomMB1Resources;
    p.port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    p.port.networkIp = QStringLiteral("0.0.0.0");
    p.port.networkPorts = { sonarPort };
    p.deviceType = DeviceTypeFlags::AdvancedSettings | DeviceTypeFlags::DecodesPortData
        | DeviceTypeFlags::OffersSerialTcp;
    p.systems = &systems;
    p.runtime
        = &DriverParts::decoding<Tvl::IO::PacketizerOdomMB1, Tvl::Decode::DecoderTeledyneOdomMB1>;
    p.setupWidget = &DriverParts::setupWidget<SetupWidget>;
    return p;
}

} // namespace

OrvixDriverOdomMB1::OrvixDriverOdomMB1()
    : ProfiledDriver(profile())
{ }
