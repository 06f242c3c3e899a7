#include "drivers/MGBMachineCtrl/OrvixDrv_MGBMachineCtrl.h"

#include "acquisition/packetizers/PacketizerNMEA.h"
#include "decode/decoders/DecoderMGBMachineCtrl.h"

#include <memory>

using Tvl::OrvixShared::DriverRuntime;
using Tvl::OrvixShared::DriverSystemDef;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

QString OrvixDrv_MGBMachineCtrl::getDescription() const
{
    return tr("This driver reads various angles from MGB-Tech Receivers for machine Control.");
}

QString OrvixDrv_MGBMachineCtrl::getName() const
{
    return tr("MGB-Tech Machine Control");
}

sDriverSettings OrvixDrv_MGBMachineCtrl::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = 1;
    settings.framingMethod = 0;
    settings.useCheckSum = 2;
    settings.recordAllRawData = false;
    return settings;
}

sPortProperties OrvixDrv_MGBMachineCtrl::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionSerial;
    port.networkPorts = { 1 };
    return port;
}

QList<DriverSystemDef> OrvixDrv_MGBMachineCtrl::getSystemDefinitions(const sDriverSettings &) const
{
    DriverSystemDef attitude;
    attitude.systemKind = 2;
    attitude.name = QStringLiteral("Attitude");
    attitude.channelMode = DriverSystemDef::OneChannel;
    attitude.flags = 2;
    attitude.primary = true;

    DriverSystemDef aux;
    aux.systemKind = 3;
    aux.name = QStringLiteral("Aux");
    aux.channelMode = DriverSystemDef::OneChannel;
    aux.observations = { { QStringLiteral("Range"), 0, 26, 100 },
        { QStringLiteral("Generic"), 0, 23, 0 }, { QStringLiteral("Delta Heading"), 0, 48, 300 },
        { QStringLiteral("Delta Pitch"), 0, 46, 300 },
        { QStringLiteral("Delta Roll"), 0, 47, 300 } };
    return { attitude, aux };
}

int OrvixDrv_MGBMachineCtrl::getDeviceType() const
{
    return 20;
}

DriverRuntime OrvixDrv_MGBMachineCtrl::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.packetizer = std::make_shared<Tvl::IO::PacketizerNMEA>(false);
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderMGBMachineCtrl>();
    return runtime;
}
