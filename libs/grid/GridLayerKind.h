#pragma once

#include <cstdint>

namespace Tvl::Grid {

// What a layer's cells hold.
enum GridLayerKind : int32_t
{
    LayerDefault = 0,
    LayerReference = 1,
    LayerCorrectedConfidence = 2,
    LayerIntensity = 3,
    LayerUserDefined = 4,
};

inline bool isGridLayerKind(int32_t kind)
{
    return kind >= LayerDefault && kind <= LayerUserDefined;
}

} // namespace Tvl::Grid
