#include "OrvixDrv_DroneControl.h"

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

QString OrvixDrv_DroneControl::getDescription() const
{
    return tr("This driver can control a drone/ASV/remote vehicle by sending a mission to it via "
              "various protocols.");
}

QString OrvixDrv_DroneControl::getName() const
{
    return QStringLiteral("Drone Control");
}

QIcon OrvixDrv_DroneControl::getIcon() const
{
    registerResources();
    return QIcon(QStringLiteral(":/Resources/DroneControl.png"));
}

sDriverSettings OrvixDrv_DroneControl::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.timeTagMethod = 2;
    settings.framingMethod = 0;
    settings.useCheckSum = 0;
    settings.recordAllRawData = false;
    return settings;
}

sPortProperties OrvixDrv_DroneControl::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionSerial;
    return port;
}

QList<DriverSystemDef> OrvixDrv_DroneControl::getSystemDefinitions(const sDriverSettings &) const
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

int OrvixDrv_DroneControl::getDeviceType() const
{
    return 23;
}

DriverRuntime OrvixDrv_DroneControl::createInstance(const sDriverSettings &settings) const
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

ISetupWidget *OrvixDrv_DroneControl::createSetupWidget(int deviceId, sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration) const
{
    registerResources();
    auto widget = std::make_unique<DroneControlSetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}

OnlineWidget *OrvixDrv_DroneControl::createOnlineWidget(const sDriverSettings &) const
{
    registerResources();
    // The caller takes it over.
    return std::make_unique<DroneControlOnlineWidget>().release();
}
