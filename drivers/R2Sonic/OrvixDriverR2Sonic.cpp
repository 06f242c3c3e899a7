#include "OrvixDriverR2Sonic.h"

#include "R2SonicResources.h"
#include "SetupWidget.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/packetizers/PacketizerR2Sonic.h"
#include "decode/decoders/DecoderR2Sonic.h"

#include <memory>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 sonarPort = 4000;
// The raw packet type of snippets.
constexpr qint32 snippetPacketType = 10043;

} // namespace

QString OrvixDriverR2Sonic::getDescription() const
{
    return tr("This driver reads bathymetry, Snipets, Truepix from an R2Sonic 20xx Multibeam "
              "Echosounder.");
}

QString OrvixDriverR2Sonic::getName() const
{
    return tr("R2Sonic Multibeam");
}

QIcon OrvixDriverR2Sonic::getIcon() const
{
    registerR2SonicResources();
    return QIcon(QStringLiteral(":/Resources/R2SonicLogo.png"));
}

sDriverSettings OrvixDriverR2Sonic::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = 2;
    settings.framingMethod = 0;
    settings.useCheckSum = 0;
    settings.recordAllRawData = false;
    return settings;
}

sPortProperties OrvixDriverR2Sonic::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    port.networkPorts = { sonarPort };
    return port;
}

QList<DriverSystemDef> OrvixDriverR2Sonic::getSystemDefinitions(const sDriverSettings &) const
{
    DriverSystemDef multibeam;
    multibeam.name = QStringLiteral("R2Sonic");
    multibeam.systemKind = 4;
    multibeam.primary = true;
    return { multibeam };
}

QList<ExtraRawStream> OrvixDriverR2Sonic::getExtraRawStreams(const sDriverSettings &settings) const
{
    QList<ExtraRawStream> streams = DriverInterface::getExtraRawStreams(settings);
    streams.append({ 2, { snippetPacketType }, QStringLiteral("Snippets (SNP0)") });
    return streams;
}

int OrvixDriverR2Sonic::getDeviceType() const
{
    return DeviceTypeFlags::AdvancedSettings | DeviceTypeFlags::DecodesPortData;
}

DriverRuntime OrvixDriverR2Sonic::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.packetizer = std::make_shared<Tvl::Decode::PacketizerR2Sonic>();
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderR2Sonic>();
    return runtime;
}

ISetupWidget *OrvixDriverR2Sonic::createSetupWidget(
    int deviceId, sDriverSettings *settings, const SurveyConfiguration &configuration) const
{
    auto widget = std::make_unique<SetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}
