#pragma once

#include "surveyconfig/PortProperties.h"

#include <memory>

namespace Tvl::IO {

class IPacketizer;
class PortControl;
class QPort;

// One port for a thread handler to run. The shared parts may be null: a
// pass-through packetizer and a default port control stand in, and the I/O
// thread makes the port from the definition.
struct sPortEntry
{
    SurveyConfig::Devices::sPortProperties properties;
    std::shared_ptr<IPacketizer> packetizer;
    std::shared_ptr<PortControl> portControl;
    std::shared_ptr<QPort> port;
};

} // namespace Tvl::IO
