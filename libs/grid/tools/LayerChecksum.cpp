/*
 * Folds the layer into one 64-bit number, byte by byte, so the order in which partitions are
 * visited affects the result.
 */
#include "grid/tools/LayerChecksum.h"

#include "grid/LayerCells.h"

#include <cstddef>

namespace Tvl::Grid {

uint64_t layerChecksum(const LayerCells &layer)
{
    uint64_t hash = 1469598103934665603ULL;
    auto mix = [&hash](const void *data, size_t size) {
        const auto *bytes = static_cast<const unsigned char *>(data);
        for (size_t i = 0; i < size; ++i) {
            hash ^= bytes[i];
            hash *= 1099511628211ULL;
        }
    };
    for (const auto &entry : layer.partitions()) {
        // Mixing the index in makes equal bytes at another place count as a difference; a
        // partition with empty storage adds only its index.
        const int32_t index[2] = { entry.first.column, entry.first.row };
        mix(index, sizeof index);
        mix(entry.second->storage().data(), entry.second->storage().size());
    }
    return hash;
}

} // namespace Tvl::Grid
