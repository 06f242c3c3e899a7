#include "OrvixDriverWASSP3250.h"

#include "drivers/profile/DriverParts.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/packetizers/PacketizerWASSP.h"
#include "data/ObservationTypes.h"
#include "decode/decoders/DecoderWASSP.h"

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

constexpr qint32 sonarPort = 18007;
constexpr int motionPorts = 10;

DriverSystemDef system(const QString &name, qint32 kind, bool primary)
{
    DriverSystemDef definition;
    definition.name = name;
    definition.systemKind = kind;
    definition.primary = primary;
    return definition;
}

QList<DriverSystemDef> systems(const sDriverSettings &)
{
    DriverSystemDef multibeam = system(QStringLiteral("WASSP WMB-3250"), 4, true);
    multibeam.observations.append(
        { QStringLiteral("WASSP 3250"), 0, Tvl::SurveyConfig::ObsMbeBathymetry, 0 });
    DriverSystemDef motion = system(QStringLiteral("MRU"), 2, false);
    QList<qint32> ids;
    QStringList names;
    for (int id = 1; id <= motionPorts; ++id) {
        ids << id;
        names << QStringLiteral("Port ") + QString::number(id);
    }
    motion.setChannels(true, ids, names);
    return { multibeam, system(QStringLiteral("Position"), 1, false), motion };
}

DriverRuntime makeRuntime(const sDriverSettings &)
{
    DriverRuntime runtime;
    runtime.packetizer = std::make_shared<Tvl::IO::PacketizerWASSP>(false);
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderWASSP>();
    return runtime;
}

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDriverWASSP3250";
    p.name = QT_TRANSLATE_NOOP("OrvixDriverWASSP3250", "WASSP WMB-3250");
    p.description = QT_TRANSLATE_NOOP("OrvixDriverWASSP3250",
        "This driver reads Bathymetry and Raw Sensor data from an older type WASSP 3250. "
        "This driver can not be used to control the operation parameters of the WASSP, use "
        "WASSP software for this.");
    p.port = DriverParts::localPort(Tvl::SurveyConfig::Devices::ConnectionTcpClient, sonarPort);
    p.deviceType = DeviceTypeFlags::DecodesPortData | DeviceTypeFlags::OffersSerialTcp;
    p.systems = &systems;
    p.runtime = &makeRuntime;
    return p;
}

} // namespace

OrvixDriverWASSP3250::OrvixDriverWASSP3250()
    : ProfiledDriver(profile())
{ }
