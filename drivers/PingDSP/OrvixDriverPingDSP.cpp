#include "OrvixDriverPingDSP.h"

#include "PingDSPResources.h"
#include "SetupWidget.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/packetizers/PacketizerPingDSP.h"
#include "decode/decoders/DecoderPingDSP.h"

#include <memory>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 sonarPort = 23848;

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

QString OrvixDriverPingDSP::getDescription() const
{
    return tr("This driver reads 3D Sidescan bathymetry/pos/motion from a PingDSP 3DSS Sonar via "
              "TCP. ");
}

QString OrvixDriverPingDSP::getName() const
{
    return QStringLiteral("PingDSP 3DSS");
}

QIcon OrvixDriverPingDSP::getIcon() const
{
    registerPingDSPResources();
    return QIcon(QStringLiteral(":/Resources/PingDSP.png"));
}

sDriverSettings OrvixDriverPingDSP::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = 2;
    settings.framingMethod = 0;
    settings.useCheckSum = 0;
    settings.recordAllRawData = false;
    return settings;
}

sPortProperties OrvixDriverPingDSP::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionTcpClient;
    port.networkIp = QStringLiteral("127.0.0.1");
    port.networkPorts = { sonarPort };
    return port;
}

QList<DriverSystemDef> OrvixDriverPingDSP::getSystemDefinitions(const sDriverSettings &) const
{
    DriverSystemDef motion = system(QStringLiteral("PingDSP-Motion"), 2, false, 0x02);
    motion.setChannels(false, { 3, 4 }, { QStringLiteral("Attitude"), QStringLiteral("Gyro") });
    DriverSystemDef sidescan = system(QStringLiteral("PingDSP"), 4, true, 0);
    sidescan.setChannels(
        false, { 1, 2 }, { QStringLiteral("Port Side"), QStringLiteral("Starboard Side") });
    return { system(QStringLiteral("PingDSP-Pos"), 1, false, 0x01), motion, sidescan };
}

int OrvixDriverPingDSP::getDeviceType() const
{
    return DeviceTypeFlags::AdvancedSettings | DeviceTypeFlags::DecodesPortData
        | DeviceTypeFlags::OffersSerialTcp;
}

DriverRuntime OrvixDriverPingDSP::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.packetizer = std::make_shared<Tvl::Decode::PacketizerPingDSP>();
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderPingDSP>();
    return runtime;
}

ISetupWidget *OrvixDriverPingDSP::createSetupWidget(
    int deviceId, sDriverSettings *settings, const SurveyConfiguration &configuration) const
{
    auto widget = std::make_unique<SetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}
