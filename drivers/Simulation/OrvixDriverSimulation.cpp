#include "drivers/Simulation/OrvixDriverSimulation.h"

#include "drivers/Simulation/SimulationOnlineWidget.h"
#include "drivers/Simulation/SimulationResources.h"
#include "drivers/Simulation/SimulationSetupWidget.h"
#include "drivers/Simulation/SimulationWorker.h"

#include "decode/decoders/DecoderTvlSimu.h"

#include <memory>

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

} // namespace

QString OrvixDriverSimulation::getDescription() const
{
    return tr("This driver can be used to simulate various types of systems");
}

QString OrvixDriverSimulation::getName() const
{
    return tr("Simulation Driver");
}

QIcon OrvixDriverSimulation::getIcon() const
{
    registerSimulationResources();
    return QIcon(QStringLiteral(":/Resources/Simulation.png"));
}

sDriverSettings OrvixDriverSimulation::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = 2;
    settings.framingMethod = 0;
    settings.useCheckSum = 1;
    settings.recordAllRawData = false;
    return settings;
}

sPortProperties OrvixDriverSimulation::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    port.networkIp = QStringLiteral("127.0.0.1");
    port.networkPorts = { ownPort };
    return port;
}

QList<DriverSystemDef> OrvixDriverSimulation::getSystemDefinitions(const sDriverSettings &) const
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

int OrvixDriverSimulation::getDeviceType() const
{
    return deviceTypeFlags;
}

DriverRuntime OrvixDriverSimulation::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderTvlSimu>();
    runtime.worker = std::make_unique<SimulationWorker>();
    return runtime;
}

Tvl::OrvixShared::ISetupWidget *OrvixDriverSimulation::createSetupWidget(int deviceId,
    sDriverSettings *settings, const Tvl::SurveyConfig::SurveyConfiguration &configuration) const
{
    auto widget = std::make_unique<SimulationSetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}

Tvl::OrvixShared::OnlineWidget *OrvixDriverSimulation::createOnlineWidget(
    const sDriverSettings &settings) const
{
    SimulationSettings simulation;
    simulation.fromMap(settings.detailedSettings);
    if (!simulation.showSteeringControls)
        return nullptr;
    // The caller takes it over.
    return std::make_unique<SimulationOnlineWidget>().release();
}
