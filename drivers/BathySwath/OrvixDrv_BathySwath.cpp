#include "OrvixDrv_BathySwath.h"

#include "BathySwathResources.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/packetizers/PacketizerBathySwath.h"
#include "data/ObservationTypes.h"
#include "decode/decoders/DecoderBathySwath.h"

#include <memory>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 systemPort = 5001;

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

QString OrvixDrv_BathySwath::getDescription() const
{
    return tr("This driver reads Bathymetry, Position, Attitude packets from a BathySwath "
              "System.\nIt can not be used for control.");
}

QString OrvixDrv_BathySwath::getName() const
{
    return QStringLiteral("BathySwath");
}

QIcon OrvixDrv_BathySwath::getIcon() const
{
    registerBathySwathResources();
    return QIcon(QStringLiteral(":/Resources/BathySwath.png"));
}

sDriverSettings OrvixDrv_BathySwath::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.timeTagMethod = 2;
    settings.framingMethod = 0;
    settings.useCheckSum = 0;
    settings.recordAllRawData = false;
    return settings;
}

sPortProperties OrvixDrv_BathySwath::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionTcpClient;
    port.networkIp = QStringLiteral("127.0.0.1");
    port.networkPorts = { systemPort };
    return port;
}

QList<DriverSystemDef> OrvixDrv_BathySwath::getSystemDefinitions(const sDriverSettings &) const
{
    DriverSystemDef swath = system(QStringLiteral("BathySwath"), 4, true, 0);
    swath.setChannels(false, { 1, 2, 3 },
        { QStringLiteral("Port"), QStringLiteral("Starboard"), QStringLiteral("Forward") });
    swath.observations.append({ QStringLiteral("Bathy"), 0, Tvl::SurveyConfig::ObsMbeBathymetry, 0 });
    return { system(QStringLiteral("Pos"), 1, false, 0), system(QStringLiteral("Motion"), 2, false, 0x0a),
        swath };
}

int OrvixDrv_BathySwath::getDeviceType() const
{
    return DeviceTypeFlags::DecodesPortData | DeviceTypeFlags::OffersSerialTcp;
}

DriverRuntime OrvixDrv_BathySwath::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.packetizer = std::make_shared<Tvl::IO::PacketizerBathySwath>();
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderBathySwath>();
    return runtime;
}
