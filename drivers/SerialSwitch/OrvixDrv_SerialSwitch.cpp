#include "drivers/SerialSwitch/OrvixDrv_SerialSwitch.h"

#include "drivers/profile/DriverParts.h"

#include "drivers/SerialSwitch/SerialSwitchPort.h"

#include "decode/decoders/DecoderTvlManualInput.h"
#include "decode/decoders/ObservationItemGroups.h"

using Tvl::OrvixShared::DriverRuntime;
using Tvl::OrvixShared::DriverSystemDef;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 deviceTypeFlags = 64;

} // namespace

// Outside any namespace: the resource initialiser is declared where this is used.
static void registerResources()
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(SerialSwitch);
}

namespace {

QList<DriverSystemDef> systems(const sDriverSettings &)
{
    DriverSystemDef switches;
    switches.systemKind = 3;
    switches.name = QStringLiteral("Switches");
    switches.primary = true;
    const std::pair<const char *, qint32> lines[] = { { "CTS", 23 }, { "DSR", 39 }, { "DCD", 40 } };
    for (const auto &[name, type] : lines)
        switches.observations.append(
            { QString::fromLatin1(name), 0, type, Tvl::Decode::unitGroupOfItemType(type) });
    return { switches };
}

DriverRuntime makeRuntime(const sDriverSettings &)
{
    DriverRuntime runtime;
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderTvlManualInput>();
    runtime.port = std::make_shared<SerialSwitchPort>();
    return runtime;
}

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDrv_SerialSwitch";
    p.name = "Serial Switch";
    p.description = QT_TRANSLATE_NOOP("OrvixDrv_SerialSwitch",
        "This driver reads the handshake lines from a serial port, you can connect switches "
        "to them.");
    p.icon = ":/Resources/Switch.png";
    p.registerResources = &registerResources;
    p.timeTagMethod = 1;
    p.port.connectionType = Tvl::SurveyConfig::Devices::ConnectionSerial;
    p.port.serialPortNumber = 1;
    p.deviceType = deviceTypeFlags;
    p.supportedPortTypes = Tvl::SurveyConfig::Devices::ConnectionSerial;
    p.systems = &systems;
    p.runtime = &makeRuntime;
    return p;
}

} // namespace

OrvixDrv_SerialSwitch::OrvixDrv_SerialSwitch()
    : ProfiledDriver(profile())
{ }
