#include "OrvixDrv_GeoSwath.h"

#include "GeoSwathResources.h"
#include "GeoSwathSetupWidget.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/packetizers/PacketizerGeoSwathRDF.h"
#include "data/ObservationTypes.h"
#include "decode/decoders/DecoderGeoSwath.h"

#include <memory>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 dataPort = 5001;
constexpr qint32 unitMetres = 100;
constexpr qint32 unitSpeed = 200;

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

QString OrvixDrv_GeoSwath::getDescription() const
{
    return tr("This driver reads Bathymetry, Position, Attitude packets from a GeoAcoustics "
              "GeoSwath System.")
        + QLatin1Char('\n') + tr("It can not be used for control currently.");
}

QString OrvixDrv_GeoSwath::getName() const
{
    return QStringLiteral("GeoSwath");
}

QIcon OrvixDrv_GeoSwath::getIcon() const
{
    registerGeoSwathResources();
    return QIcon(QStringLiteral(":/Resources/geoacoustics.png"));
}

sDriverSettings OrvixDrv_GeoSwath::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = 2;
    settings.framingMethod = 0;
    settings.useCheckSum = 0;
    settings.recordAllRawData = false;
    settings.detailedSettings = {
        { QStringLiteral("ModelFrequency"), 250000 },
        { QStringLiteral("DecodePosTimeFromGPS"), true },
        { QStringLiteral("DecodeHeave"), true },
        { QStringLiteral("WaitForFirstSV"), true },
    };
    return settings;
}

sPortProperties OrvixDrv_GeoSwath::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    port.networkIp = QStringLiteral("0.0.0.0");
    port.networkPorts = { dataPort };
    return port;
}

QList<DriverSystemDef> OrvixDrv_GeoSwath::getSystemDefinitions(const sDriverSettings &) const
{
    using namespace Tvl::SurveyConfig;
    DriverSystemDef position = system(QStringLiteral("GS-Pos"), 1, false, 0);
    DriverSystemDef motion = system(QStringLiteral("GS-Motion"), 2, false, 2);
    motion.setChannels(false, { 1, 0 }, { QStringLiteral("Gyro"), QStringLiteral("Pitch/Roll/Heave") });
    DriverSystemDef multibeam = system(QStringLiteral("GeoSwath"), 4, true, 0);
    multibeam.setChannels(false, { 0, 1 }, { QStringLiteral("Port"), QStringLiteral("Starboard") });
    multibeam.observations.append({ QStringLiteral("GS"), 0, ObsMbeBathymetry, 0 });
    DriverSystemDef singlebeam = system(QStringLiteral("GS-Sbe"), 5, true, 0);
    singlebeam.setChannels(
        false, { 1, 2 }, { QStringLiteral("Channel 1"), QStringLiteral("Channel 2") });
    singlebeam.observations.append({ QStringLiteral("Depth"), 0, ObsSbeDepth, unitMetres });
    singlebeam.observations.append({ QStringLiteral("SV"), 0, ObsSbeUsedSV, unitSpeed });
    DriverSystemDef sensors = system(QStringLiteral("GS-Sensors"), 3, false, 0);
    sensors.observations.append({ QStringLiteral("MiniSVS"), 0, ObsSoundVelocity, unitSpeed });
    sensors.observations.append({ QStringLiteral("Draft (from Heave)"), 0, ObsDraft, unitMetres });
    return { position, motion, multibeam, singlebeam, sensors };
}

int OrvixDrv_GeoSwath::getDeviceType() const
{
    return DeviceTypeFlags::AdvancedSettings | DeviceTypeFlags::DecodesPortData
        | DeviceTypeFlags::OffersSerialTcp;
}

DriverRuntime OrvixDrv_GeoSwath::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.packetizer = std::make_shared<Tvl::Decode::PacketizerGeoSwathRDF>();
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderGeoSwath>();
    return runtime;
}

ISetupWidget *OrvixDrv_GeoSwath::createSetupWidget(
    int deviceId, sDriverSettings *settings, const SurveyConfiguration &configuration) const
{
    auto widget = std::make_unique<GeoSwathSetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}
