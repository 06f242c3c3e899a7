#include "OrvixDriverResonSeabat7K.h"

#include "drivers/profile/DriverParts.h"

#include "Reson7KResources.h"
#include "SetupWidget.h"
#include "drivers/seabat7k/Seabat7KControl.h"
#include "drivers/seabat7k/Seabat7KSettings.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/packetizers/PacketizerSeabat7K.h"
#include "decode/decoders/DecodeResonSeabat7K.h"

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 dataServerPort = 7000;
// Angle unit group.
constexpr qint32 unitAngle = 300;
constexpr qint32 obsDeltaHeading = 48;
constexpr qint32 obsDeltaPitch = 46;

QVariantMap detailedSettings()
{
    return Seabat7KSettings().toMap();
}

QList<DriverSystemDef> systems(const sDriverSettings &)
{
    DriverSystemDef position;
    position.name = QStringLiteral("Reson-Pos");
    position.systemKind = 1;

    DriverSystemDef multibeam;
    multibeam.name = QStringLiteral("Reson7K");
    multibeam.systemKind = 4;
    multibeam.primary = true;

    DriverSystemDef motion;
    motion.name = QStringLiteral("Reson-MRU");
    motion.systemKind = 2;
    motion.flags = 0x02;
    // The 7k records that carry each kind of motion.
    motion.setChannels(false, { 1012, 1013, 1016 },
        { QStringLiteral("Pitch/Roll/Heave"), QStringLiteral("Gyro"), QStringLiteral("Attitude") });

    DriverSystemDef panTilt;
    panTilt.name = QStringLiteral("Pan-Tilt");
    panTilt.systemKind = 3;
    panTilt.observations.append({ QStringLiteral("Pan"), 1, obsDeltaHeading, unitAngle });
    panTilt.observations.append({ QStringLiteral("Draft"), 2, obsDeltaPitch, unitAngle });

    return { position, multibeam, motion, panTilt };
}

DriverRuntime makeRuntime(const sDriverSettings &)
{
    DriverRuntime runtime;
    runtime.packetizer = std::make_shared<Tvl::Decode::PacketizerSeabat7K>();
    // Raw detections (not the old bathymetry pair), no slot ids, network frames kept.
    runtime.decoder = std::make_shared<Tvl::Decode::DecodeResonSeabat7K>(false, false, true);
    runtime.portControl = std::make_shared<Tvl::Decode::Seabat7KControl>();
    return runtime;
}

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDriverResonSeabat7K";
    p.name = QT_TRANSLATE_NOOP("OrvixDriverResonSeabat7K", "Teledyne Reson Seabat 7K Multibeam");
    p.description = QT_TRANSLATE_NOOP("OrvixDriverResonSeabat7K",
        "This driver reads bathymetry/pos/motion from a Reson Seabat 7K.");
    p.icon = ":/Resources/Teledyne.png";
    p.registerResources = &registerReson7KResources;
    p.detailedSettings = &detailedSettings;
    p.port.connectionType = Tvl::SurveyConfig::Devices::ConnectionTcpClient;
    // The sonar's data server runs on the acquisition computer itself.
    p.port.networkIp = QStringLiteral("127.0.0.1");
    p.port.networkPorts = { dataServerPort };
    p.deviceType = DeviceTypeFlags::AdvancedSettings | DeviceTypeFlags::DecodesPortData
        | DeviceTypeFlags::OffersSerialTcp;
    p.systems = &systems;
    p.extraRawStreams = { { 2, { 10027 }, QStringLiteral("Snippets (7028)") },
        { 3, { 10028 }, QStringLiteral("Normalized Snippets (7058)") } };
    p.runtime = &makeRuntime;
    p.setupWidget = &DriverParts::setupWidget<SetupWidget>;
    return p;
}

} // namespace

OrvixDriverResonSeabat7K::OrvixDriverResonSeabat7K()
    : ProfiledDriver(profile())
{ }
