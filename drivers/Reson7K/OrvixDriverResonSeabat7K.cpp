#include "OrvixDriverResonSeabat7K.h"

#include "Reson7KResources.h"
#include "Seabat7KControl.h"
#include "Seabat7KSettings.h"
#include "SetupWidget.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/packetizers/PacketizerSeabat7K.h"
#include "decode/decoders/DecodeResonSeabat7K.h"

#include <memory>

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

} // namespace

QString OrvixDriverResonSeabat7K::getDescription() const
{
    return tr("This driver reads bathymetry/pos/motion from a Reson Seabat 7K.");
}

QString OrvixDriverResonSeabat7K::getName() const
{
    return tr("Teledyne Reson Seabat 7K Multibeam");
}

QIcon OrvixDriverResonSeabat7K::getIcon() const
{
    registerReson7KResources();
    return QIcon(QStringLiteral(":/Resources/Teledyne.png"));
}

sDriverSettings OrvixDriverResonSeabat7K::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = 2;
    settings.framingMethod = 0;
    settings.useCheckSum = 0;
    settings.recordAllRawData = false;
    settings.detailedSettings = Seabat7KSettings().toMap();
    return settings;
}

sPortProperties OrvixDriverResonSeabat7K::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionTcpClient;
    // The sonar's data server runs on the acquisition computer itself.
    port.networkIp = QStringLiteral("127.0.0.1");
    port.networkPorts = { dataServerPort };
    return port;
}

QList<DriverSystemDef> OrvixDriverResonSeabat7K::getSystemDefinitions(const sDriverSettings &) const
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

QList<ExtraRawStream> OrvixDriverResonSeabat7K::getExtraRawStreams(
    const sDriverSettings &settings) const
{
    QList<ExtraRawStream> streams = DriverInterface::getExtraRawStreams(settings);
    streams.append({ 2, { 10027 }, QStringLiteral("Snippets (7028)") });
    streams.append({ 3, { 10028 }, QStringLiteral("Normalized Snippets (7058)") });
    return streams;
}

int OrvixDriverResonSeabat7K::getDeviceType() const
{
    return DeviceTypeFlags::AdvancedSettings | DeviceTypeFlags::DecodesPortData
        | DeviceTypeFlags::OffersSerialTcp;
}

DriverRuntime OrvixDriverResonSeabat7K::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.packetizer = std::make_shared<Tvl::Decode::PacketizerSeabat7K>();
    // Raw detections (not the old bathymetry pair), no slot ids, network frames kept.
    runtime.decoder = std::make_shared<Tvl::Decode::DecodeResonSeabat7K>(false, false, true);
    runtime.portControl = std::make_shared<Tvl::Decode::Seabat7KControl>();
    return runtime;
}

ISetupWidget *OrvixDriverResonSeabat7K::createSetupWidget(
    int deviceId, sDriverSettings *settings, const SurveyConfiguration &configuration) const
{
    auto widget = std::make_unique<SetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}
