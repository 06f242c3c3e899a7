#include "drivers/AdvantechAdam/OrvixDrv_AdvantechAdam.h"

#include "drivers/AdvantechAdam/AdvantechAdamControl.h"
#include "drivers/AdvantechAdam/AdvantechAdamSetupWidget.h"
#include "drivers/AdvantechAdam/AdvantechAdamWorker.h"
#include "drivers/AdvantechAdam/DecoderAdvantechAdam.h"
#include "drivers/AdvantechAdam/PacketizerAdvantechAdam.h"

#include <memory>

using Tvl::OrvixShared::DriverRuntime;
using Tvl::OrvixShared::DriverSystemDef;
using Tvl::OrvixShared::ISetupWidget;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 deviceTypeFlags = 149;

} // namespace

// Outside any namespace: the resource initialiser is declared where this is used.
static void registerResources()
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(AdvantechAdam);
}

QString OrvixDrv_AdvantechAdam::getDescription() const
{
    return tr("This driver reads analog inputs from an Advantech ADAM module (e.g. 4017).");
}

QString OrvixDrv_AdvantechAdam::getName() const
{
    return tr("Advantech ADAM");
}

sDriverSettings OrvixDrv_AdvantechAdam::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = 1;
    settings.framingMethod = 0;
    settings.useCheckSum = 0;
    settings.recordAllRawData = false;
    return settings;
}

sPortProperties OrvixDrv_AdvantechAdam::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionSerial;
    port.networkPorts = { 1 };
    port.networkFlags |= Tvl::SurveyConfig::Devices::NetworkFlagAnyAddress;
    return port;
}

QList<DriverSystemDef> OrvixDrv_AdvantechAdam::getSystemDefinitions(const sDriverSettings &) const
{
    DriverSystemDef channels;
    channels.systemKind = 3;
    channels.name = QStringLiteral("Channels");
    channels.primary = true;
    for (int i = 0; i < 8; ++i)
        channels.observations.append({ QStringLiteral("Channel %1").arg(i), 0,
            Tvl::Decode::DecoderAdvantechAdam::genericType(i), 0 });
    channels.observations.append({ QStringLiteral("ALERT_SMALLEST"), 0,
        Tvl::Decode::DecoderAdvantechAdam::genericType(8), 0 });
    return { channels };
}

int OrvixDrv_AdvantechAdam::getDeviceType() const
{
    return deviceTypeFlags;
}

DriverRuntime OrvixDrv_AdvantechAdam::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.packetizer = std::make_shared<Tvl::Decode::PacketizerAdvantechAdam>();
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderAdvantechAdam>();
    runtime.portControl = std::make_shared<AdvantechAdamControl>();
    runtime.worker = std::make_unique<AdvantechAdamWorker>();
    return runtime;
}

ISetupWidget *OrvixDrv_AdvantechAdam::createSetupWidget(
    int deviceId, sDriverSettings *settings, const SurveyConfiguration &configuration) const
{
    registerResources();
    auto widget = std::make_unique<AdvantechAdamSetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}
