#pragma once

#include "math/Point3D.h"

#include <memory>
#include <utility>

namespace Tvl::Data {
class IRawData;
class PingResult;
}

namespace Tvl::Sbe {

// One single-beam ping with its sample trace and raw sounding, and where the trace lies.
struct TraceRecord
{
    std::shared_ptr<Data::PingResult> ping;
    // A sample trace (kind 6); empty when the ping has none.
    std::shared_ptr<Data::IRawData> trace;
    // A raw sounding (kind 5); may be empty.
    std::shared_ptr<Data::IRawData> sounding;
    double x0 = 0.0;
    double x1 = 0.0;

    Math::Point3D referencePosition() const;
    Math::Point3D lastBeamPosition() const;
    double pingTime() const;
    // Mode 0 x0, 1 x1, 2 the ping time, else 0.
    double xPosition(int mode) const;
    // Cosine of the beam's angle from the vertical; 1 for a vertical beam.
    double verticalFactor() const;
    // Vertical distance from the reference to the first stored sample; 0 uses the trace's
    // own sound velocity.
    double firstSampleOffset(double soundVelocity) const;
    // (lowest, highest) vertical value the samples cover.
    std::pair<double, double> verticalExtent(double soundVelocity) const;
    // The sound velocity that makes the trace agree with the processed depth; 0 when unknown.
    double effectiveSoundVelocity() const;
    // Number of samples; 0 without a trace.
    int sampleCount() const;
    // The samples, null without a trace.
    const float *samples() const;
};

} // namespace Tvl::Sbe
