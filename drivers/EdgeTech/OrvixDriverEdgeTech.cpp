#include "OrvixDriverEdgeTech.h"

#include "drivers/profile/DriverParts.h"

#include "EdgeTechControl.h"
#include "EdgeTechDriverWorker.h"
#include "EdgeTechResources.h"
#include "EdgeTechSetupWidget.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/drivers/DriverSystemFlags.h"
#include "acquisition/packetizers/PacketizerEdgeTech.h"
#include "data/ObservationTypes.h"
#include "decode/decoders/DecoderEdgeTech.h"

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

constexpr qint32 discoverDataPort = 1901;
constexpr qint32 unitLength = 100;
constexpr qint32 unitSpeed = 200;
constexpr double defaultSoundVelocity = 1500.0;

using DriverParts::system;

QVariantMap detailedSettings()
{
    return { { QStringLiteral("SynchronizeLogging"), true } };
}

QList<DriverSystemDef> systems(const sDriverSettings &)
{
    namespace Flags = DriverSystemFlags;
    DriverSystemDef bathy = system(QStringLiteral("Bathy"), 4, true, 0);
    bathy.setChannels(false, { 1, 2 }, { QStringLiteral("Port"), QStringLiteral("Starboard") });
    bathy.observations.append(
        { QStringLiteral("Bathy"), 0, Tvl::SurveyConfig::ObsMbeBathymetry, 0 });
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

DriverRuntime makeRuntime(const sDriverSettings &)
{
    DriverRuntime runtime;
    runtime.packetizer = std::make_shared<Tvl::Decode::PacketizerEdgeTech>();
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderEdgeTech>(false, defaultSoundVelocity);
    runtime.portControl = std::make_shared<EdgeTechControl>();
    runtime.worker = std::make_unique<EdgeTechDriverWorker>();
    return runtime;
}

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDriverEdgeTech";
    p.name = QT_TRANSLATE_NOOP("OrvixDriverEdgeTech", "EdgeTech Bathymetry");
    p.description = QT_TRANSLATE_NOOP("OrvixDriverEdgeTech",
        "This driver reads Position, Motion and Bathymetry data from Edgetech Discover. It is "
        "also possible to synchronize logging with Discover.");
    p.icon = ":/Resources/EdgeTechLogo.png";
    p.registerResources = &registerEdgeTechResources;
    p.detailedSettings = &detailedSettings;
    // Discover on the same computer.
    p.port
        = DriverParts::localPort(Tvl::SurveyConfig::Devices::ConnectionTcpClient, discoverDataPort);
    p.deviceType = DeviceTypeFlags::AdvancedSettings | DeviceTypeFlags::DecodesPortData
        | DeviceTypeFlags::OffersSerialTcp;
    p.systems = &systems;
    p.runtime = &makeRuntime;
    p.setupWidget = &DriverParts::setupWidget<EdgeTechSetupWidget>;
    return p;
}

} // namespace

OrvixDriverEdgeTech::OrvixDriverEdgeTech()
    : ProfiledDriver(profile())
{ }
