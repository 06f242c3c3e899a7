#include "OrvixDriverResonSeabat8K.h"

#include "drivers/profile/DriverParts.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "decode/decoders/DecoderResonSeabat8K.h"

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 processorPort = 2000;

QList<DriverSystemDef> systems(const sDriverSettings &)
{
    DriverSystemDef multibeam;
    multibeam.name = QStringLiteral("Seabat 8K");
    multibeam.systemKind = 4;
    multibeam.primary = true;
    return { multibeam };
}

DriverRuntime makeRuntime(const sDriverSettings &)
{
    DriverRuntime runtime;
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderResonSeabat8K>();
    return runtime;
}

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDriverResonSeabat8K";
    p.name = QT_TRANSLATE_NOOP("OrvixDriverResonSeabat8K", "Reson Seabat 8000 Multibeam Series");
    p.description = QT_TRANSLATE_NOOP("OrvixDriverResonSeabat8K",
        "This driver reads rho-theta bathymetry from a legacy Reson Seabat 8K series (e.g. "
        "8101/8111/8125 etc.). Setup a udp connection in the SeaBat Processor.");
    p.port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    p.port.networkPorts = { processorPort };
    p.deviceType = DeviceTypeFlags::DecodesPortData;
    p.systems = &systems;
    p.runtime = &makeRuntime;
    return p;
}

} // namespace

OrvixDriverResonSeabat8K::OrvixDriverResonSeabat8K()
    : ProfiledDriver(profile())
{ }
