#include "mbecalc/ping/PingRecord.h"

#include "math/Bearings.h"
#include "math/ScalarMath.h"

#include <cmath>

namespace Tvl::MbeCalc {

namespace {

// Mean footprint of the valid beams in [first, last); the origin when there
// is none.
Math::Point3D meanFootprint(const std::vector<BeamEntry> &beams, size_t first, size_t last)
{
    Math::Point3D sum;
    int count = 0;
    for (size_t i = first; i < last && i < beams.size(); ++i) {
        if (!beams[i].isValidSounding())
            continue;
        const Math::Point3D p = beams[i].footprintPosition();
        sum = sum + p;
        ++count;
    }
    return count > 0 ? sum / count : Math::Point3D();
}

bool hasOffsets(const BeamEntry &beam)
{
    return beam.offsetE != 0.0f || beam.offsetN != 0.0f || beam.offsetU != 0.0f;
}

} // namespace

void PingRecord::copyWithoutBeams(const PingRecord &other)
{
    txLeverArm = other.txLeverArm;
    rxLeverArm = other.rxLeverArm;
    flags = other.flags;
    observationId = other.observationId;
    swathBox = other.swathBox;
    soundVelocity = other.soundVelocity;
    beams.clear();
    pingNumber = other.pingNumber;
    txFrequency = other.txFrequency;
    valid = other.valid;
    transducerDepth = 0.0f;
}

void PingRecord::reset()
{
    *this = PingRecord();
}

void PingRecord::clearBeams()
{
    std::vector<BeamEntry>().swap(beams);
}

void PingRecord::resizeBeams(int count)
{
    beams.resize(count > 0 ? static_cast<size_t>(count) : 0);
}

void PingRecord::zeroBeams()
{
    for (BeamEntry &beam : beams)
        beam = BeamEntry();
}

void PingRecord::setVerticalCorrection(float value)
{
    for (BeamEntry &beam : beams)
        beam.verticalCorrection = value;
}

void PingRecord::clearIntensity()
{
    for (BeamEntry &beam : beams)
        beam.intensity = 0.0f;
}

void PingRecord::clearBeamFlags(std::uint16_t mask)
{
    for (BeamEntry &beam : beams)
        beam.flags = static_cast<std::uint16_t>(beam.flags & ~mask);
}

bool PingRecord::hasValidBeam() const
{
    for (const BeamEntry &beam : beams) {
        if (beam.isValidSounding())
            return true;
    }
    return false;
}

const BeamEntry *PingRecord::middleBeam() const
{
    return beams.empty() ? nullptr : &beams[beams.size() / 2];
}

double PingRecord::pingTime() const
{
    const BeamEntry *middle = middleBeam();
    return middle ? middle->pingTime() : 0.0;
}

Math::Point3D PingRecord::footprintPosition(const BeamEntry &beam)
{
    return beam.footprintPosition();
}

double PingRecord::meanFootprintDepth() const
{
    double sum = 0.0;
    int count = 0;
    for (const BeamEntry &beam : beams) {
        if (beam.isValidSounding()) {
            sum += beam.footprintPosition().z;
            ++count;
        }
    }
    return count > 0 ? sum / count : 0.0;
}

Math::Rect2D PingRecord::footprintBounds() const
{
    Math::Rect2D bounds;
    for (const BeamEntry &beam : beams) {
        if (beam.isValidSounding()) {
            const Math::Point3D p = beam.footprintPosition();
            bounds.extendTo(p.x, p.y);
        }
    }
    return bounds;
}

double PingRecord::meanDepth() const
{
    double sum = 0.0;
    int count = 0;
    for (const BeamEntry &beam : beams) {
        if (beam.isValidSounding()) {
            sum -= beam.offsetU;
            ++count;
        }
    }
    return count > 0 ? sum / count : 0.0;
}

double PingRecord::depthRoughness() const
{
    double sum = 0.0;
    double sumSq = 0.0;
    int count = 0;
    const BeamEntry *previous = nullptr;
    for (const BeamEntry &beam : beams) {
        if (!beam.isValidSounding())
            continue;
        if (previous) {
            const double d = static_cast<double>(beam.offsetU) - previous->offsetU;
            sum += d;
            sumSq += d * d;
            ++count;
        }
        previous = &beam;
    }
    double mean = 0.0;
    double stdDev = 0.0;
    Math::meanAndStdDevFromSums(mean, stdDev, sum, sumSq, count);
    return stdDev;
}

double PingRecord::swathWidth() const
{
    const BeamEntry *first = nullptr;
    const BeamEntry *last = nullptr;
    for (const BeamEntry &beam : beams) {
        if (beam.isValidSounding() && hasOffsets(beam)) {
            if (!first)
                first = &beam;
            last = &beam;
        }
    }
    if (!first)
        return 0.0;
    return Math::hypot2D(static_cast<double>(last->offsetE) - first->offsetE,
        static_cast<double>(last->offsetN) - first->offsetN);
}

double PingRecord::acrossSlope() const
{
    const size_t quarter = beams.size() / 4;
    const Math::Point3D a = meanFootprint(beams, 0, quarter);
    const Math::Point3D b = meanFootprint(beams, 3 * quarter, beams.size());
    const Math::Point3D d = b - a;
    const double horizontal = Math::hypot2D(d.x, d.y);
    if (horizontal == 0.0)
        return 90.0;
    return std::atan(d.z / horizontal) * Math::RadToDeg;
}

void PingRecord::makeTestFan(int beamCount, double swathAngle, double velocity, double depth)
{
    reset();
    soundVelocity = velocity;
    const bool even = beamCount % 2 == 0;
    const int count = even ? beamCount + 1 : beamCount;
    const int divisor = even ? beamCount : beamCount - 1;
    resizeBeams(count);
    for (int i = 0; i < count; ++i) {
        BeamEntry &beam = beams[static_cast<size_t>(i)];
        // A single beam (divisor 0) looks straight down.
        const double angle = divisor > 0 ? swathAngle / divisor * i - swathAngle / 2.0 : 0.0;
        beam.beamAngle = static_cast<float>(angle);
        beam.tiltAngle = 0.0f;
        beam.cartesian = 0;
        beam.oneWayTravelTime = depth / std::cos(angle * Math::DegToRad) / velocity;
    }
}

} // namespace Tvl::MbeCalc
