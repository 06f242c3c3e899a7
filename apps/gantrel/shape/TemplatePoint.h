#pragma once

#include <cstdint>

namespace Tvl::Gantrel {

// One point of the block's surface in the block frame (x Fwd, y Stbd, z Down),
// each coordinate rounded to millimetres.
struct TemplatePoint
{
    int32_t facetId = 0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

} // namespace Tvl::Gantrel
