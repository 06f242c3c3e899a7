#include "drivers/SerialSwitch/OrvixDrv_SerialSwitch.h"

#include "drivers/SerialSwitch/SerialSwitchPort.h"

#include "decode/decoders/DecoderTvlManualInput.h"
#include "decode/decoders/ObservationItemGroups.h"

#include <memory>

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

QString OrvixDrv_SerialSwitch::getDescription() const
{
    return tr("This driver reads the handshake lines from a serial port, you can connect switches "
              "to them.");
}

QString OrvixDrv_SerialSwitch::getName() const
{
    return QStringLiteral("Serial Switch");
}

QIcon OrvixDrv_SerialSwitch::getIcon() const
{
    registerResources();
    return QIcon(QStringLiteral(":/Resources/Switch.png"));
}

sDriverSettings OrvixDrv_SerialSwitch::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = 1;
    settings.framingMethod = 0;
    settings.useCheckSum = 0;
    settings.recordAllRawData = false;
    return settings;
}

sPortProperties OrvixDrv_SerialSwitch::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionSerial;
    port.serialPortNumber = 1;
    return port;
}

QList<DriverSystemDef> OrvixDrv_SerialSwitch::getSystemDefinitions(const sDriverSettings &) const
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

int OrvixDrv_SerialSwitch::getSupportedPortTypes() const
{
    return Tvl::SurveyConfig::Devices::ConnectionSerial;
}

int OrvixDrv_SerialSwitch::getDeviceType() const
{
    return deviceTypeFlags;
}

DriverRuntime OrvixDrv_SerialSwitch::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderTvlManualInput>();
    runtime.port = std::make_shared<SerialSwitchPort>();
    return runtime;
}
