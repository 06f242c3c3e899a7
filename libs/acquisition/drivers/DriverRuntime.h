#pragma once

#include "acquisition/drivers/DriverWorkerBase.h"

#include <memory>

namespace Tvl::IO {
class IPacketizer;
class PortControl;
class QPort;
} // namespace Tvl::IO

// Decoders are only passed through here; their library is the drivers' business.
namespace Tvl::SurveyConfig::Devices {
class IDecoder;
}

namespace Tvl::OrvixShared {

// The run-time objects of one device, fresh from its driver. Any of them may be
// empty: the host then supplies its defaults (a pass-through packetizer, the plain
// port control, a port made from the device's port definition) or does without.
struct DriverRuntime
{
    std::shared_ptr<IO::IPacketizer> packetizer;
    std::shared_ptr<SurveyConfig::Devices::IDecoder> decoder;
    std::shared_ptr<IO::PortControl> portControl;
    // Moved to a thread of its own by the host, which then lets go of it.
    std::unique_ptr<DriverWorkerBase> worker;
    std::shared_ptr<IO::QPort> port;
};

} // namespace Tvl::OrvixShared
