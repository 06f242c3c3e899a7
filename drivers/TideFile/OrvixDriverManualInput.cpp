#include "drivers/TideFile/OrvixDriverManualInput.h"

#include "drivers/TideFile/TideFileResources.h"
#include "drivers/TideFile/TideFileSetupWidget.h"
#include "drivers/TideFile/TideFileWorker.h"

#include "decode/decoders/DecoderTvlManualInput.h"
#include "decode/decoders/ObservationItemGroups.h"

#include <memory>

using Tvl::OrvixShared::DriverRuntime;
using Tvl::OrvixShared::DriverSystemDef;
using Tvl::OrvixShared::ISetupWidget;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 deviceTypeFlags = 5;
constexpr qint32 ownPort = 22000;
constexpr qint32 obsTide = 7;

} // namespace

QString OrvixDriverManualInput::getDescription() const
{
    return tr("This driver provides Orvix with tide values from a file. Various Tide File formats "
              "are supported.");
}

QString OrvixDriverManualInput::getName() const
{
    return tr("Tide From File");
}

QIcon OrvixDriverManualInput::getIcon() const
{
    registerTideFileResources();
    return QIcon(QStringLiteral(":/Resources/tidewaves.png"));
}

sDriverSettings OrvixDriverManualInput::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = 2;
    settings.framingMethod = 0;
    settings.useCheckSum = 0;
    settings.recordAllRawData = false;
    settings.detailedSettings = TideFileSettings().toSettingsMap();
    return settings;
}

sPortProperties OrvixDriverManualInput::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    port.networkPorts = { ownPort };
    port.networkIp = QStringLiteral("127.0.0.1");
    return port;
}

QList<DriverSystemDef> OrvixDriverManualInput::getSystemDefinitions(const sDriverSettings &) const
{
    DriverSystemDef tide;
    tide.systemKind = 3;
    tide.name = QStringLiteral("Tide File");
    tide.primary = true;
    tide.observations.append(
        { QStringLiteral("Tide By File"), 0, obsTide, Tvl::Decode::unitGroupOfItemType(obsTide) });
    return { tide };
}

int OrvixDriverManualInput::getDeviceType() const
{
    return deviceTypeFlags;
}

DriverRuntime OrvixDriverManualInput::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderTvlManualInput>();
    runtime.worker = std::make_unique<TideFileWorker>();
    return runtime;
}

ISetupWidget *OrvixDriverManualInput::createSetupWidget(
    int deviceId, sDriverSettings *settings, const SurveyConfiguration &configuration) const
{
    auto widget = std::make_unique<TideFileSetupWidget>();
    widget->loadSettings(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}
