#include "drivers/Simulation/OrvixDriverSimulation.h"

#include "drivers/profile/DriverParts.h"

#include "drivers/Simulation/SimulationOnlineWidget.h"
#include "drivers/Simulation/SimulationResources.h"
#include "drivers/Simulation/SimulationSetupWidget.h"
#include "drivers/Simulation/SimulationWorker.h"

#include "decode/decoders/DecoderTvlSimu.h"

using Tvl::OrvixShared::DriverRuntime;
using Tvl::OrvixShared::DriverSystemDef;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 deviceTypeFlags = 5;
constexpr qint32 ownPort = 20000;
constexpr quint64 errorsProvided = 1;
constexpr quint64 pitchScalePlusOne = 2;

DriverSystemDef system(qint32 kind, const char *name, bool primary, quint64 flags)
{
    DriverSystemDef def;
    def.systemKind = kind;
    def.name = QString::fromLatin1(name);
    def.primary = primary;
    def.flags = flags;
    return def;
}

QList<DriverSystemDef> systems(const sDriverSettings &)
{
    DriverSystemDef singleBeam = system(5, "SingleBeam", true, 0);
    QList<qint32> channels;
    QStringList names;
    for (qint32 i = 0; i < SimulationWorker::singleBeamChannels; ++i) {
        channels << SimulationWorker::firstSingleBeamChannel + i;
        names << QStringLiteral("SB%1").arg(i + 1);
    }
    singleBeam.setChannels(false, channels, names);
    return { system(1, "Positioning", true, errorsProvided),
        system(2, "Motion", false, errorsProvided | pitchScalePlusOne),
        system(4, "Multibeam", true, 0), singleBeam };
}

DriverRuntime makeRuntime(const sDriverSettings &)
{
    DriverRuntime runtime;
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderTvlSimu>();
    runtime.worker = std::make_unique<SimulationWorker>();
    return runtime;
}

Tvl::OrvixShared::OnlineWidget *onlineWidget(const sDriverSettings &settings)
{
    SimulationSettings simulation;
    simulation.fromMap(settings.detailedSettings);
    if (!simulation.showSteeringControls)
        return nullptr;
    // The caller takes it over.
    return std::make_unique<SimulationOnlineWidget>().release();
}

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDriverSimulation";
    p.name = QT_TRANSLATE_NOOP("OrvixDriverSimulation", "Simulation Driver");
    p.description = QT_TRANSLATE_NOOP(
        "OrvixDriverSimulation", "This driver can be used to simulate various types of systems");
    p.icon = ":/Resources/Simulation.png";
    p.registerResources = &registerSimulationResources;
    p.useCheckSum = 1;
    p.port = DriverParts::localPort(Tvl::SurveyConfig::Devices::ConnectionUdpClient, ownPort);
    p.deviceType = deviceTypeFlags;
    p.systems = &systems;
    p.runtime = &makeRuntime;
    p.setupWidget = &DriverParts::setupWidget<SimulationSetupWidget>;
    p.onlineWidget = &onlineWidget;
    return p;
}

} // namespace

OrvixDriverSimulation::OrvixDriverSimulation()
    : ProfiledDriver(profile())
{ }
