#include "OrvixDriverR2Sonic.h"

#include "drivers/profile/DriverParts.h"

#include "R2SonicResources.h"
#include "SetupWidget.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/packetizers/PacketizerR2Sonic.h"
#include "decode/decoders/DecoderR2Sonic.h"

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 sonarPort = 4000;
// The raw packet type of snippets.
constexpr qint32 snippetPacketType = 10043;

QList<DriverSystemDef> systems(const sDriverSettings &)
{
    DriverSystemDef multibeam;
    multibeam.name = QStringLiteral("R2Sonic");
    multibeam.systemKind = 4;
    multibeam.primary = true;
    return { multibeam };
}

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDriverR2Sonic";
    p.name = QT_TRANSLATE_NOOP("OrvixDriverR2Sonic", "R2Sonic Multibeam");
    p.description = QT_TRANSLATE_NOOP("OrvixDriverR2Sonic",
        "This driver reads bathymetry, Snipets, Truepix from an R2Sonic 20xx Multibeam "
        "Echosounder.");
    p.icon = ":/Resources/R2SonicLogo.png";
    p.registerResources = &registerR2SonicResources;
    p.port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    p.port.networkPorts = { sonarPort };
    p.deviceType = DeviceTypeFlags::AdvancedSettings | DeviceTypeFlags::DecodesPortData;
    p.systems = &systems;
    p.extraRawStreams = { { 2, { snippetPacketType }, QStringLiteral("Snippets (SNP0)") } };
    p.runtime = &DriverParts::decoding<Tvl::Decode::PacketizerR2Sonic, Tvl::Decode::DecoderR2Sonic>;
    p.setupWidget = &DriverParts::setupWidget<SetupWidget>;
    return p;
}

} // namespace

OrvixDriverR2Sonic::OrvixDriverR2Sonic()
    : ProfiledDriver(profile())
{ }
