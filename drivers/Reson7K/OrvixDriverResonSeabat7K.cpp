#include "OrvixDriverResonSeabat7K.h"

#include "drivers/profile/DriverParts.h"

#include "Reson7KResources.h"
#include "SetupWidget.h"
#include "drivers/seabat7k/Seabat7KControl.h"
#include "drivers/seabat7k/Seabat7KSettings.h"
#include "drivers/seabat7k/Seabat7KSystems.h"

#include "acquisition/drivers/DeviceTypeFlags.h"

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

constexpr qint32 dataServerPort = 7000;

QVariantMap detailedSettings()
{
    return Seabat7KSettings().toMap();
}

QList<DriverSystemDef> systems(const sDriverSettings &)
{
    return Seabat7KSystems::systems(QStringLiteral("Reson"), QStringLiteral("Reson7K"));
}

DriverRuntime makeRuntime(const sDriverSettings &)
{
    DriverRuntime runtime = Seabat7KSystems::decoding();
    runtime.portControl = std::make_shared<Tvl::Decode::Seabat7KControl>();
    return runtime;
}

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDriverResonSeabat7K";
    p.name = QT_TRANSLATE_NOOP("OrvixDriverResonSeabat7K", "Teledyne Reson Seabat 7K Multibeam");
    p.description = QT_TRANSLATE_NOOP("OrvixDriverResonSeabat7K",
        "This driver reads bathymetry/pos/motion from a Reson Seabat 7K.");
    p.icon = ":/Resources/Teledyne.png";
    p.registerResources = &registerReson7KResources;
    p.detailedSettings = &detailedSettings;
    // The sonar's data server runs on the acquisition computer itself.
    p.port
        = DriverParts::localPort(Tvl::SurveyConfig::Devices::ConnectionTcpClient, dataServerPort);
    p.deviceType = DeviceTypeFlags::AdvancedSettings | DeviceTypeFlags::DecodesPortData
        | DeviceTypeFlags::OffersSerialTcp;
    p.systems = &systems;
    p.extraRawStreams = { { 2, { 10027 }, QStringLiteral("Snippets (7028)") },
        { 3, { 10028 }, QStringLiteral("Normalized Snippets (7058)") } };
    p.runtime = &makeRuntime;
    p.setupWidget = &DriverParts::setupWidget<SetupWidget>;
    return p;
}

} // namespace

OrvixDriverResonSeabat7K::OrvixDriverResonSeabat7K()
    : ProfiledDriver(profile())
{ }
