/*
 * Describes a device without hardware and builds the parts that run it. The default settings carry
 * the prefix that createInstance hands to the worker, and the default port is a pseudo port, in
 * line with the device type flags.
 */
#include "TestEchoDriver.h"

#include "TestEchoWorker.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/packetizers/PacketizerDummy.h"

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

QString TestEchoDriver::getDescription() const
{
    return QStringLiteral("Driver For Echo Tests");
}

QString TestEchoDriver::getName() const
{
    return QStringLiteral("Test Echo Driver");
}

// The trailing space of the prefix separates it from the number the worker appends, giving "kind
// 7" for kind 7.
sDriverSettings TestEchoDriver::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.timeTagMethod = 1;
    settings.detailedSettings.insert(QStringLiteral("EchoPrefix"), QStringLiteral("kind "));
    return settings;
}

sPortProperties TestEchoDriver::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionPseudo;
    return port;
}

// The settings are ignored, so every configuration offers the same two systems; only the auxiliary
// one is marked as primary here.
QList<DriverSystemDef> TestEchoDriver::getSystemDefinitions(const sDriverSettings &) const
{
    DriverSystemDef position;
    position.systemKind = 1;
    position.name = QStringLiteral("Echo Position");

    DriverSystemDef auxiliary;
    auxiliary.systemKind = 3;
    auxiliary.primary = true;
    auxiliary.name = QStringLiteral("Echo Auxiliary");
    auxiliary.observations.append({ QStringLiteral("Echo Depth"), 1, 46, 100 });
    return { position, auxiliary };
}

int TestEchoDriver::getDeviceType() const
{
    return DeviceTypeFlags::DecodesPortData | DeviceTypeFlags::UsesPseudoPort;
}

// Each call builds a new packetizer and worker, so instances share nothing. Without an EchoPrefix
// entry the worker answers with the bare number.
DriverRuntime TestEchoDriver::createInstance(const sDriverSettings &settings) const
{
    DriverRuntime runtime;
    runtime.packetizer = std::make_shared<Tvl::IO::PacketizerDummy>();
    runtime.worker = std::make_unique<TestEchoWorker>(
        settings.detailedSettings.value(QStringLiteral("EchoPrefix")).toString());
    return runtime;
}
