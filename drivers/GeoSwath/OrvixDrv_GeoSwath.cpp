#include "OrvixDrv_GeoSwath.h"

#include "drivers/profile/DriverParts.h"

#include "GeoSwathResources.h"
#include "GeoSwathSetupWidget.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/packetizers/PacketizerGeoSwathRDF.h"
#include "data/ObservationTypes.h"
#include "decode/decoders/DecoderGeoSwath.h"

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

constexpr qint32 dataPort = 5001;
constexpr qint32 unitMetres = 100;
constexpr qint32 unitSpeed = 200;

using DriverParts::system;

QVariantMap detailedSettings()
{
    return {
        { QStringLiteral("ModelFrequency"), 250000 },
        { QStringLiteral("DecodePosTimeFromGPS"), true },
        { QStringLiteral("DecodeHeave"), true },
        { QStringLiteral("WaitForFirstSV"), true },
    };
}

QList<DriverSystemDef> systems(const sDriverSettings &)
{
    using namespace Tvl::SurveyConfig;
    DriverSystemDef position = system(QStringLiteral("GS-Pos"), 1, false, 0);
    DriverSystemDef motion = system(QStringLiteral("GS-Motion"), 2, false, 2);
    motion.setChannels(
        false, { 1, 0 }, { QStringLiteral("Gyro"), QStringLiteral("Pitch/Roll/Heave") });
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

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDrv_GeoSwath";
    p.name = "GeoSwath";
    p.description = QT_TRANSLATE_NOOP("OrvixDrv_GeoSwath",
        "This driver reads Bathymetry, Position, Attitude packets from a GeoAcoustics GeoSwath "
        "System.\nIt can not be used for control currently.");
    p.icon = ":/Resources/geoacoustics.png";
    p.registerResources = &registerGeoSwathResources;
    p.detailedSettings = &detailedSettings;
    p.port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    p.port.networkIp = QStringLiteral("0.0.0.0");
    p.port.networkPorts = { dataPort };
    p.deviceType = DeviceTypeFlags::AdvancedSettings | DeviceTypeFlags::DecodesPortData
        | DeviceTypeFlags::OffersSerialTcp;
    p.systems = &systems;
    p.runtime
        = &DriverParts::decoding<Tvl::Decode::PacketizerGeoSwathRDF, Tvl::Decode::DecoderGeoSwath>;
    p.setupWidget = &DriverParts::setupWidget<GeoSwathSetupWidget>;
    return p;
}

} // namespace

OrvixDrv_GeoSwath::OrvixDrv_GeoSwath()
    : ProfiledDriver(profile())
{ }
