#include "OrvixDriverGrabDredging.h"

#include "drivers/profile/DriverParts.h"

#include "GrabDredgingOnlineWidget.h"
#include "GrabDredgingPort.h"
#include "GrabDredgingResources.h"
#include "GrabDredgingSetupWidget.h"
#include "GrabDredgingWorker.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "decode/decoders/DecoderZedAvizDredging.h"

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

QList<DriverSystemDef> systems(const sDriverSettings &)
{
    DriverSystemDef usbl;
    usbl.systemKind = 7;
    usbl.name = QStringLiteral("Grab USBL");
    usbl.primary = true;
    usbl.setChannels(false, { 100, 101, 102, 103, 106, 104, 105 },
        { QStringLiteral("Upper Sheave Block"), QStringLiteral("Lower Sheave Block"),
            QStringLiteral("Front Shell Pivot"), QStringLiteral("Aft Shell Pivot"),
            QStringLiteral("Fwd Sheave Wire Ref"), QStringLiteral("Front Shell Tip"),
            QStringLiteral("Aft Shell Tip") });

    DriverSystemDef motion;
    motion.systemKind = 2;
    motion.name = QStringLiteral(" Grab");
    motion.setChannels(false, { 200, 201 },
        { QStringLiteral("Front Shell Attitude"), QStringLiteral("Aft Shell Attitude") });
    motion.flags = 0x02 | 0x10;

    DriverSystemDef extra;
    extra.systemKind = 3;
    extra.name = QStringLiteral("Grab Extra");
    extra.observations = { { QStringLiteral("Grab Open/Close"), 0, 23, 0 },
        { QStringLiteral("Active Grab Index"), 0, 39, 0 },
        { QStringLiteral("Grab Orientation"), 0, 48, 300 } };
    return { usbl, motion, extra };
}

DriverRuntime makeRuntime(const sDriverSettings &)
{
    DriverRuntime runtime;
    auto port = std::make_shared<GrabDredgingPort>();
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderZedAvizDredging>();
    runtime.worker = std::make_unique<GrabDredgingWorker>(port);
    runtime.port = port;
    return runtime;
}

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDriverGrabDredging";
    p.name = QT_TRANSLATE_NOOP("OrvixDriverGrabDredging", "Grab Dredging");
    p.description = QT_TRANSLATE_NOOP("OrvixDriverGrabDredging", "Driver For Grab Dredging");
    p.icon = ":/Resources/Dredge.png";
    p.registerResources = &registerGrabDredgingResources;
    p.useCheckSum = 1;
    p.port.connectionType = Tvl::SurveyConfig::Devices::ConnectionPseudo;
    // Its online widget is real though the bit says nothing of it to the host.
    p.deviceType = 67;
    p.systems = &systems;
    p.runtime = &makeRuntime;
    p.setupWidget = &DriverParts::setupWidget<GrabDredgingSetupWidget>;
    p.onlineWidget
        = &DriverParts::onlineWidget<GrabDredgingOnlineWidget, &registerGrabDredgingResources>;
    return p;
}

} // namespace

OrvixDriverGrabDredging::OrvixDriverGrabDredging()
    : ProfiledDriver(profile())
{ }
