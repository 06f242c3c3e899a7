/*
 * Describes a Teledyne BlueView profiler to the host as a table of values and function pointers,
 * which the constructor hands to ProfiledDriver. The systems and the decoding come from the shared
 * Seabat7K code; what is particular here are the texts, the icon, the port and the decode options
 * a new device starts with.
 */
#include "OrvixDriverBlueView.h"

#include "drivers/profile/DriverParts.h"

#include "BlueViewResources.h"
#include "drivers/seabat7k/Seabat7KSystems.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "decode/decoders/Seabat7KDecodeOptions.h"

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

constexpr qint32 recordPort = 7050;

QVariantMap detailedSettings()
{
    // The one false argument ends up as ASSIGN_SLOTIDS; the older records and the network frame
    // are both switched on.
    QVariantMap map;
    // The profiler sends the older bathymetry records, each behind a network frame.
    Tvl::Decode::Seabat7KDecodeOptions(true, false, true).write(map);
    return map;
}

QList<DriverSystemDef> systems(const sDriverSettings &)
{
    return Seabat7KSystems::systems(QStringLiteral("Blueview"), QStringLiteral("Blueview"));
}

DriverRuntime makeRuntime(const sDriverSettings &)
{
    return Seabat7KSystems::decoding();
}

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDriverBlueView";
    // QT_TRANSLATE_NOOP marks the text for translation and yields it unchanged; its context is the
    // same string as p.context.
    p.name = QT_TRANSLATE_NOOP("OrvixDriverBlueView", "Teledyne Blueview");
    p.description = QT_TRANSLATE_NOOP("OrvixDriverBlueView",
        "This driver reads bathymetry/position/motion from a Teledyne Blueview Profiler "
        "system via 7K protocol.");
    p.icon = ":/Resources/Teledyne.png";
    p.registerResources = &registerBlueViewResources;
    p.detailedSettings = &detailedSettings;
    p.port = DriverParts::localPort(Tvl::SurveyConfig::Devices::ConnectionUdpClient, recordPort);
    p.deviceType = DeviceTypeFlags::DecodesPortData | DeviceTypeFlags::OffersSerialTcp;
    p.systems = &systems;
    p.runtime = &makeRuntime;
    return p;
}

} // namespace

OrvixDriverBlueView::OrvixDriverBlueView()
    : ProfiledDriver(profile())
{ }
