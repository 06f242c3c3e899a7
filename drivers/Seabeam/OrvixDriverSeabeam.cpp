#include "OrvixDriverSeabeam.h"

#include "drivers/profile/DriverParts.h"

#include "SeabeamPort.h"
#include "SeabeamResources.h"

#include "decode/decoders/DecoderSeabeam.h"

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

constexpr qint32 hydrostarPort = 3400;
constexpr int tcpClientOnly = 4;
constexpr int deviceType = 0x40;

QList<DriverSystemDef> systems(const sDriverSettings &)
{
    DriverSystemDef multibeam;
    multibeam.name = QStringLiteral("Seabeam");
    multibeam.systemKind = 4;
    multibeam.primary = true;
    multibeam.flags = 0;
    multibeam.setChannels(
        false, { 1, 2 }, { QStringLiteral("Head1(stb)"), QStringLiteral("Head2(prt)") });
    return { multibeam };
}

DriverRuntime makeRuntime(const sDriverSettings &)
{
    DriverRuntime runtime;
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderSeabeam>();
    runtime.port = std::make_shared<SeabeamPort>();
    return runtime;
}

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDriverSeabeam";
    p.name = QT_TRANSLATE_NOOP("OrvixDriverSeabeam", "ELAC Seabeam");
    p.description = QT_TRANSLATE_NOOP("OrvixDriverSeabeam",
        "This driver reads bathymetry from an ELAC Seabeam Multibeam Echosounder via "
        "Hydrostar software.");
    p.icon = ":/Resources/ElacLogo.png";
    p.registerResources = &registerSeabeamResources;
    p.port = DriverParts::localPort(Tvl::SurveyConfig::Devices::ConnectionTcpClient, hydrostarPort);
    p.deviceType = deviceType;
    p.supportedPortTypes = tcpClientOnly;
    p.systems = &systems;
    p.runtime = &makeRuntime;
    return p;
}

} // namespace

OrvixDriverSeabeam::OrvixDriverSeabeam()
    : ProfiledDriver(profile())
{ }
