#include "acquisition/drivers/OutputDriverDefaults.h"

namespace Tvl::OrvixShared::OutputDriverDefaults {

SurveyConfig::Devices::sDriverSettings deviceSettings()
{
    SurveyConfig::Devices::sDriverSettings settings;
    settings.timeTagMethod = 0;
    settings.framingMethod = 0;
    settings.useCheckSum = 1;
    settings.recordAllRawData = false;
    return settings;
}

SurveyConfig::Devices::sPortProperties udpPort(int32_t portNumber)
{
    SurveyConfig::Devices::sPortProperties port;
    port.connectionType = SurveyConfig::Devices::ConnectionUdpClient;
    port.networkFlags |= SurveyConfig::Devices::NetworkFlagAnyAddress;
    port.networkPorts = { portNumber };
    return port;
}

} // namespace Tvl::OrvixShared::OutputDriverDefaults
