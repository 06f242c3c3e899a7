#include "OrvixDriverImagenex.h"

#include "ImagenexResources.h"
#include "ImagenexSetupWidget.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "data/ObservationTypes.h"
#include "decode/decoders/DecoderImagenex.h"

#include <memory>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 softwarePort = 4040;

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

QString OrvixDriverImagenex::getDescription() const
{
    return tr("This driver reads raw sensor (D1P only) and Beam data from the Imagenex Software, "
              "formats supported: 83P and D1P.\nAlso support ODOM ES3 (83P).");
}

QString OrvixDriverImagenex::getName() const
{
    return tr("Imagenex Multibeam");
}

QIcon OrvixDriverImagenex::getIcon() const
{
    registerImagenexResources();
    return QIcon(QStringLiteral(":/Resources/ImagenexLogo.png"));
}

sDriverSettings OrvixDriverImagenex::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.timeTagMethod = 2;
    settings.framingMethod = 0;
    settings.useCheckSum = 0;
    settings.recordAllRawData = false;
    settings.detailedSettings = { { QStringLiteral("UseMessageTimeTags"), true } };
    return settings;
}

sPortProperties OrvixDriverImagenex::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    port.networkIp = QStringLiteral("0.0.0.0");
    port.networkPorts = { softwarePort };
    return port;
}

QList<DriverSystemDef> OrvixDriverImagenex::getSystemDefinitions(const sDriverSettings &) const
{
    DriverSystemDef multibeam = system(QStringLiteral("Imagenex Multibeam"), 4, true, 0);
    multibeam.observations.append(
        { QStringLiteral("Imagenex"), 0, Tvl::SurveyConfig::ObsMbeBathymetry, 0 });
    DriverSystemDef motion = system(QStringLiteral("Imagenex Motion"), 2, false, 0x02);
    motion.setChannels(false, { 100, 0 }, { QStringLiteral("Gyro Only"), QStringLiteral("MRU") });
    return { multibeam, system(QStringLiteral("Imagenex Position"), 1, false, 0x01), motion };
}

int OrvixDriverImagenex::getDeviceType() const
{
    return DeviceTypeFlags::AdvancedSettings | DeviceTypeFlags::DecodesPortData;
}

DriverRuntime OrvixDriverImagenex::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderImagenex>();
    return runtime;
}

ISetupWidget *OrvixDriverImagenex::createSetupWidget(
    int deviceId, sDriverSettings *settings, const SurveyConfiguration &configuration) const
{
    auto widget = std::make_unique<ImagenexSetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}
