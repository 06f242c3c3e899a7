#include "OrvixDrv_DroneControl.h"

#include "drivers/profile/DriverParts.h"

#include "DroneControlOnlineWidget.h"
#include "DroneControlSetup.h"
#include "DroneControlSetupWidget.h"
#include "DroneControlworker.h"
#include "IOPortControl.h"
#include "PacketizerMavLink.h"

#include "decode/decoders/DecoderMavLink.h"

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

// The resource initialiser must be called from the global namespace.
static void registerResources()
{
    Q_INIT_RESOURCE(DroneControl);
}

namespace {

QList<DriverSystemDef> systems(const sDriverSettings &)
{
    DriverSystemDef position;
    position.systemKind = 1;
    position.name = QStringLiteral("Position");
    position.primary = true;

    DriverSystemDef motion;
    motion.systemKind = 2;
    motion.name = QStringLiteral("Motion");
    motion.flags = 2;

    DriverSystemDef singleBeam;
    singleBeam.systemKind = 5;
    singleBeam.name = QStringLiteral("SingleBeam");
    singleBeam.setChannels(false, { 1, 2, 3 },
        { QStringLiteral("DistanceSensor"), QStringLiteral("RangeFinder"),
            QStringLiteral("Ahrs2-Altitude") });
    singleBeam.observations = { { QStringLiteral("Depth"), 0, 8, 100 },
        { QStringLiteral("Signal-Quality"), 0, 11, 0 } };
    singleBeam.primary = true;
    return { position, motion, singleBeam };
}

DriverRuntime makeRuntime(const sDriverSettings &settings)
{
    DroneControlSetup setup;
    setup.fromMap(settings.detailedSettings);
    DriverRuntime runtime;
    if (setup.Protocol >= DroneControlSetup::ProtocolNmeaWpl
        && setup.Protocol <= DroneControlSetup::ProtocolMoos) {
        runtime.decoder = std::make_shared<Tvl::Decode::DecoderMavLink>();
        runtime.packetizer = std::make_shared<PacketizerMavLink>();
    }
    runtime.worker = std::make_unique<DroneControlworker>();
    runtime.portControl = std::make_shared<IOPortControl>(setup);
    return runtime;
}

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDrv_DroneControl";
    p.name = "Drone Control";
    p.description = QT_TRANSLATE_NOOP("OrvixDrv_DroneControl",
        "This driver can control a drone/ASV/remote vehicle by sending a mission to it via "
        "various protocols.");
    p.icon = ":/Resources/DroneControl.png";
    p.registerResources = &registerResources;
    p.port.connectionType = Tvl::SurveyConfig::Devices::ConnectionSerial;
    p.deviceType = 23;
    p.systems = &systems;
    p.runtime = &makeRuntime;
    p.setupWidget = &DriverParts::setupWidget<DroneControlSetupWidget>;
    p.onlineWidget = &DriverParts::onlineWidget<DroneControlOnlineWidget, &registerResources>;
    return p;
}

} // namespace

OrvixDrv_DroneControl::OrvixDrv_DroneControl()
    : ProfiledDriver(profile())
{ }
