#pragma once

#include "writers/WriterTypes.h"

#include "math/Point3D.h"

#include <vector>

namespace Tvl::Data {
class PingResult;
} // namespace Tvl::Data

namespace Tvl::MbeProc::SWShared {

// The smallest rectangle around the ping's beams, computed by the first writer that needs it
// and kept in the write info for the others. Without beams the default box (centre 0,0, half
// sizes 1); when no rectangle can be found, the default box on the last beam.
const Math::OrientedBox2D &pingFootprint(
    PingWriteInfo &info, const Data::PingResult &ping, std::vector<Math::Point3D> &scratch);

// Centre 0,0, axes (1,0) and (0,1), half sizes 1.
Math::OrientedBox2D defaultFootprint();

} // namespace Tvl::MbeProc::SWShared
