#pragma once

#include <cstdint>

namespace Tvl::Grid {

class LayerCells;

// FNV-1a over every partition's index and cell bytes in map order: two layers with the same
// sum hold the same cells to the last bit. For benchmarks that compare one updater with another.
uint64_t layerChecksum(const LayerCells &layer);

} // namespace Tvl::Grid
