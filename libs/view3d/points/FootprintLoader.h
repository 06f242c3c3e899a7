#pragma once

#include "math/Point3D.h"

#include <cstdint>

namespace Tvl::Data {
class IFootPrintIterator;
}

namespace Tvl::VTKWidgets {

class PointsWrapper;

// The point flag of a footprint status: 0 unless rejected (bit 0), else the rejection bits 0..3.
uint8_t footprintFlag(uint8_t status);

// Fills the store with one point per footprint, x and y relative to the origin, and connects
// its display chain. One pass first finds which optional attributes the footprints carry.
void loadFootprints(
    PointsWrapper &store, const Math::Point3D &origin, Data::IFootPrintIterator &footprints);

} // namespace Tvl::VTKWidgets
