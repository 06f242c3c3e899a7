#include "OrvixDriverImagenex.h"

#include "drivers/profile/DriverParts.h"

#include "ImagenexResources.h"
#include "ImagenexSetupWidget.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "data/ObservationTypes.h"
#include "decode/decoders/DecoderImagenex.h"

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

constexpr qint32 softwarePort = 4040;

using DriverParts::system;

QVariantMap detailedSettings()
{
    return { { QStringLiteral("UseMessageTimeTags"), true } };
}

QList<DriverSystemDef> systems(const sDriverSettings &)
{
    DriverSystemDef multibeam = system(QStringLiteral("Imagenex Multibeam"), 4, true, 0);
    multibeam.observations.append(
        { QStringLiteral("Imagenex"), 0, Tvl::SurveyConfig::ObsMbeBathymetry, 0 });
    DriverSystemDef motion = system(QStringLiteral("Imagenex Motion"), 2, false, 0x02);
    motion.setChannels(false, { 100, 0 }, { QStringLiteral("Gyro Only"), QStringLiteral("MRU") });
    return { multibeam, system(QStringLiteral("Imagenex Position"), 1, false, 0x01), motion };
}

DriverRuntime makeRuntime(const sDriverSettings &)
{
    DriverRuntime runtime;
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderImagenex>();
    return runtime;
}

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDriverImagenex";
    p.name = QT_TRANSLATE_NOOP("OrvixDriverImagenex", "Imagenex Multibeam");
    p.description = QT_TRANSLATE_NOOP("OrvixDriverImagenex",
        "This driver reads raw sensor (D1P only) and Beam data from the Imagenex Software, "
        "formats supported: 83P and D1P.\nAlso support ODOM ES3 (83P).");
    p.icon = ":/Resources/ImagenexLogo.png";
    p.registerResources = &registerImagenexResources;
    p.detailedSettings = &detailedSettings;
    p.port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    p.port.networkIp = QStringLiteral("0.0.0.0");
    p.port.networkPorts = { softwarePort };
    p.deviceType = DeviceTypeFlags::AdvancedSettings | DeviceTypeFlags::DecodesPortData;
    p.systems = &systems;
    p.runtime = &makeRuntime;
    p.setupWidget = &DriverParts::setupWidget<ImagenexSetupWidget>;
    return p;
}

} // namespace

OrvixDriverImagenex::OrvixDriverImagenex()
    : ProfiledDriver(profile())
{ }
