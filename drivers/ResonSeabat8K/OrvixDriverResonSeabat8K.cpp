#include "OrvixDriverResonSeabat8K.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "decode/decoders/DecoderResonSeabat8K.h"

#include <memory>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 processorPort = 2000;

} // namespace

QString OrvixDriverResonSeabat8K::getDescription() const
{
    return tr("This driver reads rho-theta bathymetry from a legacy Reson Seabat 8K series (e.g. "
              "8101/8111/8125 etc.). Setup a udp connection in the SeaBat Processor.");
}

QString OrvixDriverResonSeabat8K::getName() const
{
    return tr("Reson Seabat 8000 Multibeam Series");
}

sDriverSettings OrvixDriverResonSeabat8K::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.timeTagMethod = 2;
    settings.framingMethod = 0;
    settings.useCheckSum = 0;
    settings.recordAllRawData = false;
    return settings;
}

sPortProperties OrvixDriverResonSeabat8K::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    port.networkPorts = { processorPort };
    return port;
}

QList<DriverSystemDef> OrvixDriverResonSeabat8K::getSystemDefinitions(const sDriverSettings &) const
{
    DriverSystemDef multibeam;
    multibeam.name = QStringLiteral("Seabat 8K");
    multibeam.systemKind = 4;
    multibeam.primary = true;
    return { multibeam };
}

int OrvixDriverResonSeabat8K::getDeviceType() const
{
    return DeviceTypeFlags::DecodesPortData;
}

DriverRuntime OrvixDriverResonSeabat8K::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderResonSeabat8K>();
    return runtime;
}
