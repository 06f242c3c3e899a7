#pragma once

#include "platform/qpd_sdk/IQpdFileCollection.h"

#include <memory>

namespace Tvl::Platform {

// The environment variable that picks the simulated kit: "simulated" serves fixture files
// (QpdKitSimulated), anything else the real kit.
constexpr const char *qpdKitVariable = "TVL_QPD_SDK";

// A new file collection of the kit that the environment picks.
std::unique_ptr<IQpdFileCollection> createQpdFileCollection();

} // namespace Tvl::Platform
