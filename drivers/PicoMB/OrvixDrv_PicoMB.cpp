#include "OrvixDrv_PicoMB.h"

#include "drivers/profile/DriverParts.h"

#include "PicoMBControl.h"
#include "PicoMBDriverWorker.h"
#include "PicoMBOnlineWidget.h"
#include "PicoMBResources.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "decode/decoders/DecoderPicoMB.h"

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

constexpr qint32 commandPortOffset = -4000;
constexpr qint32 snippetStream = 2;
constexpr qint32 snippetRecord = 10043;

QList<DriverSystemDef> systems(const sDriverSettings &)
{
    DriverSystemDef multibeam;
    multibeam.name = QStringLiteral("PicoMB");
    multibeam.systemKind = 4;
    multibeam.primary = true;
    multibeam.channelMode = 0;
    multibeam.flags = 0;
    return { multibeam };
}

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDrv_PicoMB";
    p.name = "PicoMB";
    p.description = QT_TRANSLATE_NOOP("OrvixDrv_PicoMB",
        "This driver reads Bathymetry packets from a Pico MB-120, MB-130 and MB-140. It can "
        "also be used to control the system.");
    p.icon = ":/Resources/PicoMB.png";
    p.registerResources = &registerPicoMBResources;
    p.port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpMultiClient;
    p.port.networkIp = QStringLiteral("10.0.100.120");
    p.port.networkPorts = { 13000, 13004, 13007 };
    p.port.networkOutputPortOffset = commandPortOffset;
    p.port.networkFlags |= Tvl::SurveyConfig::Devices::NetworkFlagAnyAddress;
    p.deviceType = DeviceTypeFlags::OnlineDisplay | DeviceTypeFlags::DecodesPortData;
    p.systems = &systems;
    p.beamIntensityStream = false;
    p.extraRawStreams
        = { { snippetStream, { snippetRecord }, QStringLiteral("Snippets (UDP 9007)") } };
    p.runtime = &DriverParts::requested<void, Tvl::Decode::DecoderPicoMB, PicoMBControl,
        PicoMBDriverWorker>;
    p.onlineWidget = &DriverParts::onlineWidget<PicoMBOnlineWidget>;
    return p;
}

} // namespace

OrvixDrv_PicoMB::OrvixDrv_PicoMB()
    : ProfiledDriver(profile())
{ }
