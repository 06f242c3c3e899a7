#include "OrvixDriverBlueView.h"

#include "drivers/profile/DriverParts.h"

#include "BlueViewResources.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/packetizers/PacketizerSeabat7K.h"
#include "decode/decoders/DecodeResonSeabat7K.h"
#include "decode/decoders/Seabat7KDecodeOptions.h"

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 recordPort = 7050;
constexpr qint32 unitAngle = 300;
constexpr qint32 obsDeltaHeading = 48;
constexpr qint32 obsDeltaPitch = 46;

QVariantMap detailedSettings()
{
    QVariantMap map;
    // The profiler sends the older bathymetry records, each behind a network frame.
    Tvl::Decode::Seabat7KDecodeOptions(true, false, true).write(map);
    return map;
}

QList<DriverSystemDef> systems(const sDriverSettings &)
{
    DriverSystemDef position;
    position.name = QStringLiteral("Blueview-Pos");
    position.systemKind = 1;

    DriverSystemDef multibeam;
    multibeam.name = QStringLiteral("Blueview");
    multibeam.systemKind = 4;
    multibeam.primary = true;

    DriverSystemDef motion;
    motion.name = QStringLiteral("Blueview-MRU");
    motion.systemKind = 2;
    motion.flags = 0x02;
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
    // The device's options override these when the host configures it.
    runtime.decoder = std::make_shared<Tvl::Decode::DecodeResonSeabat7K>(false, false, true);
    return runtime;
}

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDriverBlueView";
    p.name = QT_TRANSLATE_NOOP("OrvixDriverBlueView", "Teledyne Blueview");
    p.description = QT_TRANSLATE_NOOP("OrvixDriverBlueView",
        "This driver reads bathymetry/position/motion from a Teledyne Blueview Profiler "
        "system via 7K protocol.");
    p.icon = ":/Resources/Teledyne.png";
    p.registerResources = &registerBlueViewResources;
    p.detailedSettings = &detailedSettings;
    p.port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    p.port.networkIp = QStringLiteral("127.0.0.1");
    p.port.networkPorts = { recordPort };
    p.deviceType = DeviceTypeFlags::DecodesPortData | DeviceTypeFlags::OffersSerialTcp;
    p.systems = &systems;
    p.runtime = &makeRuntime;
    return p;
}

} // namespace

OrvixDriverBlueView::OrvixDriverBlueView()
    : ProfiledDriver(profile())
{ }
