#pragma once

#include "data/IRawData.h"

#include <memory>

namespace Tvl::Data {

// An empty raw item of the kind, null for a kind that names no raw item.
std::unique_ptr<IRawData> createRawData(qint32 kind);

} // namespace Tvl::Data
