#include "OrvixDriverWASSP3250.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/packetizers/PacketizerWASSP.h"
#include "data/ObservationTypes.h"
#include "decode/decoders/DecoderWASSP.h"

#include <memory>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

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

} // namespace

QString OrvixDriverWASSP3250::getDescription() const
{
    return tr("This driver reads Bathymetry and Raw Sensor data from an older type WASSP 3250. "
              "This driver can not be used to control the operation parameters of the WASSP, use "
              "WASSP software for this.");
}

QString OrvixDriverWASSP3250::getName() const
{
    return tr("WASSP WMB-3250");
}

sDriverSettings OrvixDriverWASSP3250::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = 2;
    settings.framingMethod = 0;
    settings.useCheckSum = 0;
    settings.recordAllRawData = false;
    return settings;
}

sPortProperties OrvixDriverWASSP3250::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionTcpClient;
    port.networkIp = QStringLiteral("127.0.0.1");
    port.networkPorts = { sonarPort };
    return port;
}

QList<DriverSystemDef> OrvixDriverWASSP3250::getSystemDefinitions(const sDriverSettings &) const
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

int OrvixDriverWASSP3250::getDeviceType() const
{
    return DeviceTypeFlags::DecodesPortData | DeviceTypeFlags::OffersSerialTcp;
}

DriverRuntime OrvixDriverWASSP3250::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.packetizer = std::make_shared<Tvl::IO::PacketizerWASSP>(false);
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderWASSP>();
    return runtime;
}
