#include "drivers/positioning/LidarDriverProfiles.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "data/ObservationTypes.h"
#include "decode/decoders/DecoderHesai.h"
#include "decode/decoders/DecoderLivox.h"
#include "decode/decoders/DecoderMerlinLaser.h"
#include "decode/decoders/DecoderOuster.h"
#include "decode/decoders/DecoderRoboSense.h"
#include "decode/decoders/DecoderVelodyne.h"
#include "surveyconfig/PortProperties.h"
#include "surveyconfig/systems/SystemKind.h"

using namespace Tvl::SurveyConfig;
using Profile = PositioningDriverProfile;

namespace LidarDriverProfiles {

namespace {

// The generic observation types carry no unit.
constexpr qint32 noUnit = 0;

Profile lidar(const char *name, const char *description, qint32 port, const char *ip,
    qint32 decoderKind)
{
    Profile profile;
    profile.name = name;
    profile.description = description;
    profile.timeTagMethod = 2;
    profile.useCheckSum = 0;
    profile.connectionType = Devices::ConnectionUdpClient;
    profile.networkPort = port;
    profile.networkIp = ip;
    profile.deviceType = Tvl::OrvixShared::DeviceTypeFlags::DecodesPortData;
    profile.decoderKind = decoderKind;
    return profile;
}

Profile::System laserSystem(const char *name)
{
    Profile::System system;
    system.name = name;
    system.kind = SystemKindLaser;
    system.primary = true;
    return system;
}

Profile::System statusSystem(const char *name, std::vector<Profile::Observation> observations)
{
    Profile::System system;
    system.name = name;
    system.kind = SystemKindAuxiliary;
    system.primary = false;
    system.observations = std::move(observations);
    return system;
}

std::unique_ptr<Devices::IDecoder> makeOusterDecoder(const Devices::sDriverSettings &settings)
{
    return std::make_unique<Tvl::Decode::DecoderOuster>(settings.detailedSettings);
}

} // namespace

PositioningDriverProfile velodyne()
{
    Profile profile = lidar(QT_TRANSLATE_NOOP("PositioningDriver", "Velodyne Laser Scanner"),
        QT_TRANSLATE_NOOP("PositioningDriver",
            "This driver reads data from a Velodyne (Various Models) Laser scanner. The data is "
            "decoded as a laser system. Please Control the laser with the build in web pages."),
        2368, "192.168.1.201", Tvl::Decode::DecoderVelodyne::decoderKind);
    profile.systems = {
        laserSystem(QT_TRANSLATE_NOOP("PositioningDriver", "Velodyne Scanner")),
        statusSystem(QT_TRANSLATE_NOOP("PositioningDriver", "Aux"),
            { { QT_TRANSLATE_NOOP("PositioningDriver", "Top Board Temperature"), ObsGeneric1,
                  noUnit },
                { QT_TRANSLATE_NOOP("PositioningDriver", "Bottom Board Temperature"),
                    ObsGeneric2, noUnit },
                { QT_TRANSLATE_NOOP("PositioningDriver", "PPS Status"), ObsGeneric3, noUnit } }),
    };
    return profile;
}

PositioningDriverProfile hesai()
{
    Profile profile = lidar(QT_TRANSLATE_NOOP("PositioningDriver", "Hesai Laser Scanner"),
        QT_TRANSLATE_NOOP("PositioningDriver",
            "This driver reads data from a Hesai Laser scanner (various models). Please Control "
            "the laser with the build in web pages."),
        2368, "192.168.1.1", Tvl::Decode::DecoderHesai::decoderKind);
    profile.systems = {
        laserSystem(QT_TRANSLATE_NOOP("PositioningDriver", "Hesai Laser Scanner")),
        statusSystem(QT_TRANSLATE_NOOP("PositioningDriver", "Hesai GPS Status"),
            { { QT_TRANSLATE_NOOP("PositioningDriver", "PPS-Locked"), ObsGeneric1, noUnit },
                { QT_TRANSLATE_NOOP("PositioningDriver", "GPS-Filled"), ObsGeneric2, noUnit } }),
    };
    return profile;
}

PositioningDriverProfile roboSense()
{
    Profile profile = lidar(QT_TRANSLATE_NOOP("PositioningDriver", "RoboSense Laser Scanner"),
        QT_TRANSLATE_NOOP("PositioningDriver",
            "This driver reads UDP data from a RoboSense RS-LiDAR-16 Laser scanner. The data is "
            "decoded as a laser system. Please control the laser with the RoboSense RSView "
            "software."),
        6699, "0.0.0.0", Tvl::Decode::DecoderRoboSense::decoderKind);
    profile.systems = { laserSystem(
        QT_TRANSLATE_NOOP("PositioningDriver", "RoboSense Laser Scanner")) };
    return profile;
}

PositioningDriverProfile ouster()
{
    Profile profile = lidar(QT_TRANSLATE_NOOP("PositioningDriver", "Ouster Laser Scanner"),
        QT_TRANSLATE_NOOP("PositioningDriver",
            "This driver reads data from various Ouster models Laser scanners. Please Control the "
            "laser with the build in web pages."),
        7502, "0.0.0.0", Tvl::Decode::DecoderOuster::decoderKind);
    profile.deviceType |= Tvl::OrvixShared::DeviceTypeFlags::AdvancedSettings;
    profile.makeDecoder = &makeOusterDecoder;
    profile.systems = { laserSystem(QT_TRANSLATE_NOOP("PositioningDriver", "Ouster Scanner")) };
    return profile;
}

PositioningDriverProfile livox()
{
    Profile profile = lidar(QT_TRANSLATE_NOOP("PositioningDriver", "Livox Laser Scanner"),
        QT_TRANSLATE_NOOP("PositioningDriver", "This driver reads data from a Livox Laser scanner."),
        60000, "192.168.1.50", Tvl::Decode::DecoderLivox::decoderKind);
    // Listens on all local addresses; the commands go to port 65000 of the scanner.
    profile.networkFlags = 2;
    profile.networkOutputPortOffset = 5000;
    profile.systems = { laserSystem(QT_TRANSLATE_NOOP("PositioningDriver", "Livox Scanner")) };
    return profile;
}

PositioningDriverProfile merlin()
{
    Profile profile = lidar(QT_TRANSLATE_NOOP("PositioningDriver", "Merlin Laser Scanner"),
        QT_TRANSLATE_NOOP("PositioningDriver",
            "This driver reads and controls a Carlson/Renishaw/MDL Merlin Laser Scanner. Please "
            "configure the scanner with the Renishaw or MDL diagnostics tool prior to using it."),
        30, "196.168.0.201", Tvl::Decode::DecoderMerlinLaser::decoderKind);
    // Listens on all local addresses; the commands go to the same port of the scanner.
    profile.networkFlags = 2;
    profile.deviceType |= Tvl::OrvixShared::DeviceTypeFlags::OnlineDisplay;
    profile.systems = { laserSystem(QT_TRANSLATE_NOOP("PositioningDriver", "Merlin")) };
    return profile;
}

PositioningDriverProfile controlledScanner(const char *name, const char *description,
    const char *icon, qint32 decoderKind, const char *systemName)
{
    namespace DeviceType = Tvl::OrvixShared::DeviceTypeFlags;
    Profile profile;
    profile.name = name;
    profile.description = description;
    profile.timeTagMethod = 2;
    profile.connectionType = Devices::ConnectionPseudo;
    profile.icon = icon;
    profile.deviceType
        = DeviceType::UsesPseudoPort | DeviceType::OnlineDisplay | DeviceType::AdvancedSettings;
    profile.decoderKind = decoderKind;
    profile.systems = { laserSystem(systemName) };
    return profile;
}

} // namespace LidarDriverProfiles
