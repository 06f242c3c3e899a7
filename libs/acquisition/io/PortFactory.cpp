#include "acquisition/io/PortFactory.h"

#include "acquisition/io/PortMultiUdpClient.h"
#include "acquisition/io/PortSerial.h"
#include "acquisition/io/PortTcpClient.h"
#include "acquisition/io/PortTcpServer.h"
#include "acquisition/io/PortUdpClient.h"
#include "surveyconfig/PortProperties.h"

namespace Tvl::IO {

using namespace SurveyConfig::Devices;

std::unique_ptr<QPort> createPort(const sPortProperties &properties)
{
    switch (properties.connectionType) {
    case ConnectionSerial:
        return std::make_unique<PortSerial>();
    case ConnectionUdpClient:
        return std::make_unique<PortUdpClient>();
    case ConnectionTcpClient:
        return std::make_unique<PortTcpClient>();
    case ConnectionTcpServer:
        return std::make_unique<PortTcpServer>();
    case ConnectionUdpMultiClient:
        return std::make_unique<PortMultiUdpClient>();
    default:
        return nullptr;
    }
}

std::shared_ptr<QPort> createSharedPort(const sPortProperties &properties)
{
    std::unique_ptr<QPort> port = createPort(properties);
    if (!port) {
        return nullptr;
    }
    return std::shared_ptr<QPort>(port.release(), [](QPort *p) { p->deleteLater(); });
}

} // namespace Tvl::IO
