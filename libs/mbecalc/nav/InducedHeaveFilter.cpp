#include "mbecalc/nav/InducedHeaveFilter.h"

#include "math/ScalarMath.h"
#include "mbecalc/nav/AttitudeRecord.h"

#include <cmath>

namespace Tvl::MbeCalc {

InducedHeaveFilter::InducedHeaveFilter()
    : m_pitch(WindowSeconds)
    , m_roll(WindowSeconds)
    , m_heave(WindowSeconds)
{ }

void InducedHeaveFilter::setLeverArm(const Math::Point3D &arm)
{
    m_arm = arm;
    m_active = arm.x != 0.0 || arm.y != 0.0 || arm.z != 0.0;
}

double InducedHeaveFilter::armHeight(const Math::Point3D &arm, double pitch, double roll)
{
    const double p = pitch * Math::DegToRad;
    const double r = roll * Math::DegToRad;
    return arm.x * std::sin(p) - std::cos(p) * (arm.y * std::sin(r) + arm.z * std::cos(r)) + arm.z;
}

void InducedHeaveFilter::correct(
    AttitudeRecord &record, double meanPitch, double meanRoll, double meanHeave) const
{
    record.heave = record.heave
        - (armHeight(m_arm, record.pitch, record.roll) - armHeight(m_arm, meanPitch, meanRoll))
        - meanHeave;
    record.state |= AttitudeRecord::HeaveCorrected;
}

void InducedHeaveFilter::apply(AttitudeRecord &record)
{
    if (!m_active)
        return;
    m_pitch.add(record.pitch, record.time);
    m_roll.add(record.roll, record.time);
    m_heave.add(record.heave, record.time);
    correct(record, m_pitch.mean(), m_roll.mean(), m_heave.mean());
}

void InducedHeaveFilter::applyToAll(std::vector<AttitudeRecord> &records) const
{
    if (!m_active || records.empty())
        return;
    double pitch = 0.0;
    double roll = 0.0;
    double heave = 0.0;
    for (const AttitudeRecord &record : records) {
        pitch += record.pitch;
        roll += record.roll;
        heave += record.heave;
    }
    const double n = double(records.size());
    for (AttitudeRecord &record : records) {
        if ((record.state & AttitudeRecord::HeaveCorrected) == 0)
            correct(record, pitch / n, roll / n, heave / n);
    }
}

void InducedHeaveFilter::clear()
{
    m_pitch.clear();
    m_roll.clear();
    m_heave.clear();
}

} // namespace Tvl::MbeCalc
