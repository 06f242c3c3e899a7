#pragma once

#include "math/OrientedBox2D.h"
#include "math/Point3D.h"
#include "math/Rect2D.h"
#include "mbecalc/ping/BeamEntry.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Tvl::MbeCalc {

// The working record of one ping (multibeam, single-beam or laser) while its
// footprints are computed. A new record is all zero, has no beams and is
// valid.
struct PingRecord
{
    static constexpr std::uint16_t RollCompensated = 0x0010;
    static constexpr std::uint16_t PitchCompensated = 0x0020;
    // Laser pings carry the speed of light, so travel time x velocity is
    // the range.
    static constexpr double LaserVelocity = 299792458.0;

    // Forward, starboard, down of the offset locations, metres.
    std::array<double, 3> txLeverArm {};
    std::array<double, 3> rxLeverArm {};
    std::uint16_t flags = 0;
    std::int32_t observationId = 0;
    Math::OrientedBox2D swathBox;
    double soundVelocity = 0.0;
    std::vector<BeamEntry> beams;
    std::uint32_t pingNumber = 0;
    std::uint32_t txFrequency = 0;
    std::uint8_t valid = 1;
    float transducerDepth = 0.0f;

    // Every field but the beams and transducerDepth, which end empty and 0.
    void copyWithoutBeams(const PingRecord &other);
    void reset();
    // Also gives the beam storage back.
    void clearBeams();
    void resizeBeams(int count);
    void zeroBeams();
    void setVerticalCorrection(float value);
    void clearIntensity();
    void clearBeamFlags(std::uint16_t mask);
    bool hasValidBeam() const;

    int beamCount() const { return static_cast<int>(beams.size()); }
    // The beam at count / 2, whose transmit time and position stand for the
    // ping; none for a ping without beams.
    const BeamEntry *middleBeam() const;
    // Middle beam's txTime - txTimeOffset; 0 without beams.
    double pingTime() const;

    static Math::Point3D footprintPosition(const BeamEntry &beam);

    // Statistics over the beams without rejection marks.
    double meanFootprintDepth() const;
    Math::Rect2D footprintBounds() const;
    double meanDepth() const;
    double depthRoughness() const;
    double swathWidth() const;
    // Degrees; 90 when the outer quarters lie on one vertical.
    double acrossSlope() const;

    // A flat-bottom fan with an odd beam count, symmetric about nadir.
    void makeTestFan(int beamCount, double swathAngle, double velocity, double depth);
};

} // namespace Tvl::MbeCalc
