#pragma once

#include "math/Point3D.h"
#include "mbecalc/nav/RunningMean.h"

#include <vector>

namespace Tvl::MbeCalc {

struct AttitudeRecord;

// Takes out of the measured heave what the motion sensor's lever arm adds
// when the vehicle pitches and rolls about its reference point, relative to
// the mean attitude and mean heave of the last 20 s.
class InducedHeaveFilter
{
public:
    static constexpr double WindowSeconds = 20.0;

    InducedHeaveFilter();

    // The sensor's lever arm (forward, starboard, down) in the projection's
    // units; an arm of all zeros switches the filter off.
    void setLeverArm(const Math::Point3D &arm);
    bool isActive() const { return m_active; }

    // Running form, one record after the other in time order.
    void apply(AttitudeRecord &record);
    // Whole-buffer form: the means are those of the whole buffer. Records
    // already corrected are left alone.
    void applyToAll(std::vector<AttitudeRecord> &records) const;
    void clear();

    // Height change of the lever arm's end for pitch and roll in degrees.
    static double armHeight(const Math::Point3D &arm, double pitch, double roll);

private:
    void correct(AttitudeRecord &record, double meanPitch, double meanRoll, double meanHeave) const;

    Math::Point3D m_arm;
    bool m_active = false;
    RunningMean m_pitch;
    RunningMean m_roll;
    RunningMean m_heave;
};

} // namespace Tvl::MbeCalc
