#include "OrvixDriverOdomMB1.h"

#include "OdomMB1Resources.h"
#include "SetupWidget.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/packetizers/PacketizerOdomMB1.h"
#include "decode/decoders/DecoderTeledyneOdomMB1.h"

#include <memory>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 sonarPort = 56002;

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

QString OrvixDriverOdomMB1::getDescription() const
{
    return tr("This driver reads bathymetry/pos/motion from a Teledyne Odom MB1.");
}

QString OrvixDriverOdomMB1::getName() const
{
    return tr("Teledyne Odom MB1");
}

QIcon OrvixDriverOdomMB1::getIcon() const
{
    registerOdomMB1Resources();
    return QIcon(QStringLiteral(":/Resources/Teledyne.png"));
}

sDriverSettings OrvixDriverOdomMB1::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.timeTagMethod = 2;
    settings.framingMethod = 0;
    settings.useCheckSum = 0;
    settings.recordAllRawData = false;
    return settings;
}

sPortProperties OrvixDriverOdomMB1::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    port.networkIp = QStringLiteral("0.0.0.0");
    port.networkPorts = { sonarPort };
    return port;
}

QList<DriverSystemDef> OrvixDriverOdomMB1::getSystemDefinitions(const sDriverSettings &) const
{
    DriverSystemDef motion = system(QStringLiteral("MB1-Motion"), 2, false, 0x02);
    motion.setChannels(false, { 101, 100 }, { QStringLiteral("Heading"), QStringLiteral("PRHv") });
    DriverSystemDef multibeam = system(QStringLiteral("MB1"), 4, true, 0);
    multibeam.setChannels(false, { 1, 2 }, { QStringLiteral("Head 1"), QStringLiteral("Head 2") });
    return { system(QStringLiteral("MB1-Pos"), 1, false, 0), motion, multibeam };
}

int OrvixDriverOdomMB1::getDeviceType() const
{
    return DeviceTypeFlags::AdvancedSettings | DeviceTypeFlags::DecodesPortData
        | DeviceTypeFlags::OffersSerialTcp;
}

DriverRuntime OrvixDriverOdomMB1::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.packetizer = std::make_shared<Tvl::IO::PacketizerOdomMB1>();
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderTeledyneOdomMB1>();
    return runtime;
}

ISetupWidget *OrvixDriverOdomMB1::createSetupWidget(
    int deviceId, sDriverSettings *settings, const SurveyConfiguration &configuration) const
{
    auto widget = std::make_unique<SetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}
