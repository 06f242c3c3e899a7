#pragma once

#include <QtGlobal>

#include <array>
#include <vector>

namespace Tvl::Data {

// The backscatter samples of one beam.
struct BsBeam
{
    qint32 beamNumber = 0;
    std::array<qint32, 3> words {}; // set and read by the decoders
    std::vector<float> samples;
};

} // namespace Tvl::Data
