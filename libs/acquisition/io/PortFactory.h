#pragma once

#include <memory>

namespace Tvl::SurveyConfig::Devices {
struct sPortProperties;
}

namespace Tvl::IO {

class QPort;

// A new, closed port for the definition's connection type; null for the
// types without a port of their own (unknown, shared, internal).
std::unique_ptr<QPort> createPort(const SurveyConfig::Devices::sPortProperties &properties);

// The same, deleted later in the thread it lives in once the last share goes.
std::shared_ptr<QPort> createSharedPort(const SurveyConfig::Devices::sPortProperties &properties);

} // namespace Tvl::IO
