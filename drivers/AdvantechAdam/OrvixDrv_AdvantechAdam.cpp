#include "drivers/AdvantechAdam/OrvixDrv_AdvantechAdam.h"

#include "drivers/profile/DriverParts.h"

#include "drivers/AdvantechAdam/AdvantechAdamControl.h"
#include "drivers/AdvantechAdam/AdvantechAdamSetupWidget.h"
#include "drivers/AdvantechAdam/AdvantechAdamWorker.h"
#include "drivers/AdvantechAdam/DecoderAdvantechAdam.h"
#include "drivers/AdvantechAdam/PacketizerAdvantechAdam.h"

using Tvl::OrvixShared::DriverSystemDef;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

constexpr qint32 deviceTypeFlags = 149;

} // namespace

// Outside any namespace: the resource initialiser is declared where this is used.
static void registerResources()
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(AdvantechAdam);
}

namespace {

QList<DriverSystemDef> systems(const sDriverSettings &)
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

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDrv_AdvantechAdam";
    p.name = QT_TRANSLATE_NOOP("OrvixDrv_AdvantechAdam", "Advantech ADAM");
    p.description = QT_TRANSLATE_NOOP("OrvixDrv_AdvantechAdam",
        "This driver reads analog inputs from an Advantech ADAM module (e.g. 4017).");
    p.registerResources = &registerResources;
    p.timeTagMethod = 1;
    p.port.connectionType = Tvl::SurveyConfig::Devices::ConnectionSerial;
    p.port.networkPorts = { 1 };
    p.port.networkFlags |= Tvl::SurveyConfig::Devices::NetworkFlagAnyAddress;
    p.deviceType = deviceTypeFlags;
    p.systems = &systems;
    p.runtime = &DriverParts::requested<Tvl::Decode::PacketizerAdvantechAdam,
        Tvl::Decode::DecoderAdvantechAdam, AdvantechAdamControl, AdvantechAdamWorker>;
    p.setupWidget = &DriverParts::setupWidget<AdvantechAdamSetupWidget>;
    return p;
}

} // namespace

OrvixDrv_AdvantechAdam::OrvixDrv_AdvantechAdam()
    : ProfiledDriver(profile())
{ }
