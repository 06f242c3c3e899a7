#include "drivers/MGBMachineCtrl/OrvixDrv_MGBMachineCtrl.h"

#include "drivers/profile/DriverParts.h"

#include "acquisition/packetizers/PacketizerNMEA.h"
#include "decode/decoders/DecoderMGBMachineCtrl.h"

using Tvl::OrvixShared::DriverSystemDef;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

QList<DriverSystemDef> systems(const sDriverSettings &)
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

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDrv_MGBMachineCtrl";
    p.name = QT_TRANSLATE_NOOP("OrvixDrv_MGBMachineCtrl", "MGB-Tech Machine Control");
    p.description = QT_TRANSLATE_NOOP("OrvixDrv_MGBMachineCtrl",
        "This driver reads various angles from MGB-Tech Receivers for machine Control.");
    p.timeTagMethod = 1;
    p.useCheckSum = 2;
    p.port.connectionType = Tvl::SurveyConfig::Devices::ConnectionSerial;
    p.port.networkPorts = { 1 };
    p.deviceType = 20;
    p.systems = &systems;
    // Sentences that begin with their start marker.
    p.runtime = &DriverParts::decoding<Tvl::IO::PacketizerNMEA, Tvl::Decode::DecoderMGBMachineCtrl, false>;
    return p;
}

} // namespace

OrvixDrv_MGBMachineCtrl::OrvixDrv_MGBMachineCtrl()
    : ProfiledDriver(profile())
{ }
