#include "OrvixDriverBlueView.h"

#include "BlueViewResources.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/packetizers/PacketizerSeabat7K.h"
#include "decode/decoders/DecodeResonSeabat7K.h"
#include "decode/decoders/Seabat7KDecodeOptions.h"

#include <memory>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 recordPort = 7050;
constexpr qint32 unitAngle = 300;
constexpr qint32 obsDeltaHeading = 48;
constexpr qint32 obsDeltaPitch = 46;

} // namespace

QString OrvixDriverBlueView::getDescription() const
{
    return tr("This driver reads bathymetry/position/motion from a Teledyne Blueview Profiler "
              "system via 7K protocol.");
}

QString OrvixDriverBlueView::getName() const
{
    return tr("Teledyne Blueview");
}

QIcon OrvixDriverBlueView::getIcon() const
{
    registerBlueViewResources();
    return QIcon(QStringLiteral(":/Resources/Teledyne.png"));
}

sDriverSettings OrvixDriverBlueView::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = 2;
    settings.framingMethod = 0;
    settings.useCheckSum = 0;
    settings.recordAllRawData = false;
    // The profiler sends the older bathymetry records, each behind a network frame.
    Tvl::Decode::Seabat7KDecodeOptions(true, false, true).write(settings.detailedSettings);
    return settings;
}

sPortProperties OrvixDriverBlueView::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    port.networkIp = QStringLiteral("127.0.0.1");
    port.networkPorts = { recordPort };
    return port;
}

QList<DriverSystemDef> OrvixDriverBlueView::getSystemDefinitions(const sDriverSettings &) const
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

int OrvixDriverBlueView::getDeviceType() const
{
    return DeviceTypeFlags::DecodesPortData | DeviceTypeFlags::OffersSerialTcp;
}

DriverRuntime OrvixDriverBlueView::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.packetizer = std::make_shared<Tvl::Decode::PacketizerSeabat7K>();
    // The device's options override these when the host configures it.
    runtime.decoder = std::make_shared<Tvl::Decode::DecodeResonSeabat7K>(false, false, true);
    return runtime;
}
