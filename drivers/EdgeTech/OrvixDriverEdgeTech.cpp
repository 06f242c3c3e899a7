#include "OrvixDriverEdgeTech.h"

#include "EdgeTechControl.h"
#include "EdgeTechDriverWorker.h"
#include "EdgeTechResources.h"
#include "EdgeTechSetupWidget.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/drivers/DriverSystemFlags.h"
#include "acquisition/packetizers/PacketizerEdgeTech.h"
#include "data/ObservationTypes.h"
#include "decode/decoders/DecoderEdgeTech.h"

#include <memory>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 discoverDataPort = 1901;
constexpr qint32 unitLength = 100;
constexpr qint32 unitSpeed = 200;
constexpr double defaultSoundVelocity = 1500.0;

DriverSystemDef system(const QString &name, qint32 kind, bool primary, quint64 flags)
{
    DriverSystemDef definition;
    definition.name = name;
    definition.systemKind = kind;
    definition.primary = primary;
    definition.flags = flags;
    return definition;
}

} // namespace

QString OrvixDriverEdgeTech::getDescription() const
{
    return tr("This driver reads Position, Motion and Bathymetry data from Edgetech Discover. It is "
              "also possible to synchronize logging with Discover.");
}

QString OrvixDriverEdgeTech::getName() const
{
    return tr("EdgeTech Bathymetry");
}

QIcon OrvixDriverEdgeTech::getIcon() const
{
    registerEdgeTechResources();
    return QIcon(QStringLiteral(":/Resources/EdgeTechLogo.png"));
}

sDriverSettings OrvixDriverEdgeTech::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = 2;
    settings.framingMethod = 0;
    settings.useCheckSum = 0;
    settings.recordAllRawData = false;
    settings.detailedSettings = { { QStringLiteral("SynchronizeLogging"), true } };
    return settings;
}

sPortProperties OrvixDriverEdgeTech::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionTcpClient;
    // Discover on the same computer.
    port.networkIp = QStringLiteral("127.0.0.1");
    port.networkPorts = { discoverDataPort };
    return port;
}

QList<DriverSystemDef> OrvixDriverEdgeTech::getSystemDefinitions(const sDriverSettings &) const
{
    namespace Flags = DriverSystemFlags;
    DriverSystemDef bathy = system(QStringLiteral("Bathy"), 4, true, 0);
    bathy.setChannels(false, { 1, 2 }, { QStringLiteral("Port"), QStringLiteral("Starboard") });
    bathy.observations.append({ QStringLiteral("Bathy"), 0, Tvl::SurveyConfig::ObsMbeBathymetry, 0 });
    DriverSystemDef motion
        = system(QStringLiteral("MRU"), 2, false, Flags::PitchPositive | Flags::HeaveNegative);
    motion.setChannels(false, { 1, 2, 3 },
        { QStringLiteral("Combined"), QStringLiteral("Gyro"), QStringLiteral("PRH") });
    DriverSystemDef sensors = system(QStringLiteral("Sensors"), 3, false, 0);
    sensors.observations.append(
        { QStringLiteral("Sound Velocity"), 0, Tvl::SurveyConfig::ObsSoundVelocity, unitSpeed });
    sensors.observations.append(
        { QStringLiteral("Draft"), 0, Tvl::SurveyConfig::ObsDraft, unitLength });
    return { bathy, system(QStringLiteral("Position"), 1, false, 0), motion, sensors };
}

int OrvixDriverEdgeTech::getDeviceType() const
{
    return DeviceTypeFlags::AdvancedSettings | DeviceTypeFlags::DecodesPortData
        | DeviceTypeFlags::OffersSerialTcp;
}

DriverRuntime OrvixDriverEdgeTech::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.packetizer = std::make_shared<Tvl::Decode::PacketizerEdgeTech>();
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderEdgeTech>(false, defaultSoundVelocity);
    runtime.portControl = std::make_shared<EdgeTechControl>();
    runtime.worker = std::make_unique<EdgeTechDriverWorker>();
    return runtime;
}

ISetupWidget *OrvixDriverEdgeTech::createSetupWidget(
    int deviceId, sDriverSettings *settings, const SurveyConfiguration &configuration) const
{
    auto widget = std::make_unique<EdgeTechSetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}
