#include "OrvixDrv_PicoMB.h"

#include "PicoMBControl.h"
#include "PicoMBDriverWorker.h"
#include "PicoMBOnlineWidget.h"
#include "PicoMBResources.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "decode/decoders/DecoderPicoMB.h"

#include <memory>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 commandPortOffset = -4000;
constexpr qint32 snippetStream = 2;
constexpr qint32 snippetRecord = 10043;

} // namespace

QString OrvixDrv_PicoMB::getDescription() const
{
    return tr("This driver reads Bathymetry packets from a Pico MB-120, MB-130 and MB-140. It can "
              "also be used to control the system.");
}

QString OrvixDrv_PicoMB::getName() const
{
    return QStringLiteral("PicoMB");
}

QIcon OrvixDrv_PicoMB::getIcon() const
{
    registerPicoMBResources();
    return QIcon(QStringLiteral(":/Resources/PicoMB.png"));
}

sDriverSettings OrvixDrv_PicoMB::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = 2;
    settings.framingMethod = 0;
    settings.useCheckSum = 0;
    settings.recordAllRawData = false;
    return settings;
}

sPortProperties OrvixDrv_PicoMB::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpMultiClient;
    port.networkIp = QStringLiteral("10.0.100.120");
    port.networkPorts = { 13000, 13004, 13007 };
    port.networkOutputPortOffset = commandPortOffset;
    port.networkFlags |= Tvl::SurveyConfig::Devices::NetworkFlagAnyAddress;
    return port;
}

QList<DriverSystemDef> OrvixDrv_PicoMB::getSystemDefinitions(const sDriverSettings &) const
{
    DriverSystemDef multibeam;
    multibeam.name = QStringLiteral("PicoMB");
    multibeam.systemKind = 4;
    multibeam.primary = true;
    multibeam.channelMode = 0;
    multibeam.flags = 0;
    return { multibeam };
}

QList<ExtraRawStream> OrvixDrv_PicoMB::getExtraRawStreams(const sDriverSettings &) const
{
    return { { snippetStream, { snippetRecord }, QStringLiteral("Snippets (UDP 9007)") } };
}

int OrvixDrv_PicoMB::getDeviceType() const
{
    return DeviceTypeFlags::OnlineDisplay | DeviceTypeFlags::DecodesPortData;
}

DriverRuntime OrvixDrv_PicoMB::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderPicoMB>();
    runtime.portControl = std::make_shared<PicoMBControl>();
    runtime.worker = std::make_unique<PicoMBDriverWorker>();
    return runtime;
}

Tvl::OrvixShared::OnlineWidget *OrvixDrv_PicoMB::createOnlineWidget(const sDriverSettings &) const
{
    // The caller takes it over.
    return std::make_unique<PicoMBOnlineWidget>().release();
}
