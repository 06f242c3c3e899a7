#pragma once

#include <QtGlobal>

#include <array>
#include <vector>

namespace Tvl::Data {

// The backscatter samples of one beam.
struct BsBeam
{
    static constexpr qint32 NoSample = -1;

    qint32 beamNumber = 0;
    std::array<qint32, 3> words {}; // set and read by the decoders
    std::vector<float> samples;

    // Sample number of samples[0].
    qint32 firstSample() const { return words[0]; }
    // Sample number of the bottom detection (or the series' centre), NoSample without one.
    qint32 detectionSample() const { return words[1]; }

    // Mean level (dB, averaged as amplitudes) of the samples inside the beam's footprint
    // on the seabed. The window is centred on the detection, else on centreSample
    // (NoSample: the middle of the series), and reaches from the near to the far edge
    // of a beam of openingAngleDeg hitting the seabed at grazingAngleDeg; a grazing
    // angle of exactly 0 takes the whole series. Samples of 0, NaN or outside
    // [minLevel, maxLevel] are left out; 0 when none is left.
    double averageInFootprint(double openingAngleDeg, double grazingAngleDeg, double minLevel,
        double maxLevel, qint32 centreSample) const;
};

} // namespace Tvl::Data
