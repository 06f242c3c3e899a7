#include "mbecalc/tpu/TpuCalculator.h"

#include "math/ScalarMath.h"
#include "mbecalc/ping/PingRecord.h"
#include "mbecalc/tpu/ConfidenceLevel.h"
#include "mbecalc/tpu/SystemTpuTable.h"
#include "surveyconfig/settings/TpuSetup.h"

#include <algorithm>
#include <cmath>

namespace Tvl::MbeCalc {

namespace {

using Math::sqr;

// Horizontal variance of the transducer position that the attitude and the
// lever arm (X forward, Y starboard, Z down) bring: for each angle, the
// squared horizontal displacement of the rotated lever arm per unit change of
// that angle, times the angle's variance; plus the lever arm's own accuracy
// on each of the three axes.
double leverArmVariance(const SystemTpuParameters &p, double cP, double sP, double cR, double sR)
{
    const double x = p.leverArm[0];
    const double y = p.leverArm[1];
    const double z = p.leverArm[2];
    const double pitch = sqr(y * sR * cP + x * sP + z * cR * cP) * p.pitchAccuracy2;
    const double location = p.locationAccuracy2
        * (cP * cP + (cR * cR + sR * sR * sP * sP) + (sR * sR + sP * sP * cR * cR));
    const double heading = p.headingAccuracy2
        * (cP * cP * x * x + y * y * (cR * cR + sR * sR * sP * sP)
            + z * z * (sR * sR + sP * sP * cR * cR) - 2.0 * x * y * cP * sP * sR
            - 2.0 * x * z * sP * cP * cR - 2.0 * y * z * cP * cP * sR * cR);
    const double roll = p.rollAccuracy2
        * (z * z * (cR * cR + sR * sR * sP * sP) + y * y * (sR * sR + sP * sP * cR * cR)
            + 2.0 * y * z * cP * cP * sR * cR);
    return pitch + location + heading + roll;
}

// Angular variance of the bottom detection across track: the smaller of the
// phase-detection estimate and a twelfth of the beam width. Where the phase
// estimate has no meaning (at nadir, or without a phase resolution) only the
// width bound is left.
double detectionVariance(double beamWidth, double range, double tanTheta, double phaseResolution)
{
    const double amplitude = beamWidth / 12.0;
    if (!(phaseResolution > 0.0))
        return sqr(amplitude);
    const double samples = beamWidth * range * tanTheta / phaseResolution;
    if (!(samples > 0.0))
        return sqr(amplitude);
    return sqr(std::min(0.2 * beamWidth / std::sqrt(samples), amplitude));
}

} // namespace

TpuCalculator::TpuCalculator(const SystemTpuTable &table, std::int32_t calcMode)
    : m_table(table)
    , m_calcMode(calcMode)
{ }

bool TpuCalculator::compute(std::int32_t systemId, const PingRecord &ping, int level)
{
    m_results.clear();
    const SystemTpuParameters *p = m_table.find(systemId);
    if (!p || ping.beams.empty())
        return false;
    m_results.assign(ping.beams.size(), BeamTpu());

    switch (m_calcMode) {
    case SurveyConfig::TpuSetup::CalcPseudoQuality:
        // The variances hold the quality indicator squared: no scaling.
        for (BeamTpu &result : m_results) {
            result.thu = std::sqrt(p->positionXYAccuracy2);
            result.tvu = std::sqrt(p->positionZAccuracy2);
        }
        break;
    case SurveyConfig::TpuSetup::CalcPseudoErrors:
        for (BeamTpu &result : m_results) {
            result.thu = std::sqrt(p->positionXYAccuracy2) * m_table.unitScale();
            result.tvu = std::sqrt(p->positionZAccuracy2) * m_table.unitScale();
        }
        break;
    case SurveyConfig::TpuSetup::CalcFull:
        computeFull(*p, ping, level);
        break;
    default:
        break;
    }
    return true;
}

void TpuCalculator::computeFull(const SystemTpuParameters &p, const PingRecord &ping, int level)
{
    const double u = m_table.unitScale();
    const double c = ping.soundVelocity;

    const BeamEntry &middle = ping.beams[ping.beams.size() / 2];
    const double pitch = middle.txPitch * Math::DegToRad;
    const double roll = middle.rxRoll * Math::DegToRad;
    const double cP = std::cos(pitch);
    const double sP = std::sin(pitch);
    const double cR = std::cos(roll);
    const double sR = std::sin(roll);

    const double leverArm = leverArmVariance(p, cP, sP, cR, sR);
    const double pulse = sqr(p.pulseWidth * c / 4.0);
    const double sampling = sqr(p.rangeResolution / 2.0);

    for (size_t i = 0; i < ping.beams.size(); ++i) {
        const BeamEntry &beam = ping.beams[i];
        BeamTpu &result = m_results[i];
        result.acrossAngle = beam.beamAngle;
        const double r = (beam.travelTimeCorrection + beam.oneWayTravelTime) * c;
        if (r == 0.0)
            continue;

        const double angle = beam.beamAngle * Math::DegToRad;
        const double theta = std::abs(angle);
        const double cT = std::cos(theta);
        const double sT = std::sin(theta);
        const double tT = std::tan(theta);
        const double thetaMounted = std::abs(angle + p.mountingAngles[1]);
        const double tM = std::tan(thetaMounted);
        const double cM = std::cos(thetaMounted);
        const double tau2 = sqr(r / c);
        const double kSsv = sqr(tM / c);
        const double kSvp = sqr(tT / (2.0 * c));
        const double across = sT * r;
        const double detection = detectionVariance(p.beamWidthAcross, r, tT, p.phaseResolution);

        const double rangeVariance = pulse + sampling + tau2 * p.ssvAccuracy2;
        const double verticalShare = sqr(cT * cP);
        const double soundVelocity = kSvp * p.svpAccuracy2 + kSsv * p.ssvAccuracy2;
        const double acrossLevelled2 = sqr(across * cP);

        const double thu2 = sqr(0.3 * p.beamWidthAlong * r)
            + (p.headingOffsetAccuracy2 + p.headingAccuracy2) * r * r * (1.0 - verticalShare)
            + (soundVelocity + p.rollAccuracy2 + p.rollOffsetAccuracy2) * r * r
                * (1.0 - sqr(sT * cP))
            + sqr(cT * r * cP) * (p.pitchOffsetAccuracy2 + p.pitchAccuracy2)
            + rangeVariance * (1.0 - verticalShare) + leverArm + p.positionXYAccuracy2;
        const double tvu2 = acrossLevelled2
                * (detection + soundVelocity + 2.0 * p.rollAccuracy2 + 2.0 * p.rollOffsetAccuracy2)
            + verticalShare * rangeVariance
            + sqr(cT * r * sT) * (p.pitchOffsetAccuracy2 + p.pitchAccuracy2)
            + sqr(1.0 - std::cos(p.beamWidthAlong / 2.0)) * sqr(cM * r * cP) + p.positionZAccuracy2;

        result.range = r;
        result.acrossDistance = beam.beamAngle < 0.0f ? across : -across;
        result.thu = scaleUncertainty(std::sqrt(thu2), level) * u;
        result.tvu = scaleUncertainty1D(std::sqrt(tvu2), level) * u;
        result.refraction
            = scaleUncertainty1D(std::sqrt(acrossLevelled2 * soundVelocity), level) * u;
    }
}

bool TpuCalculator::computeForPing(std::int32_t systemId, PingRecord &ping, int level)
{
    if (!compute(systemId, ping, level))
        return false;
    for (size_t i = 0; i < ping.beams.size(); ++i) {
        ping.beams[i].thu = static_cast<float>(m_results[i].thu);
        ping.beams[i].tvu = static_cast<float>(m_results[i].tvu);
    }
    return true;
}

std::vector<BeamTpu> TpuCalculator::computeResults(
    std::int32_t systemId, const PingRecord &ping, int level)
{
    compute(systemId, ping, level);
    return m_results;
}

std::vector<BeamTpu> TpuCalculator::computeTestFan(std::int32_t systemId, int beamCount,
    double swathAngle, double soundVelocity, double depth, int level)
{
    PingRecord fan;
    fan.makeTestFan(beamCount, swathAngle, soundVelocity, depth);
    return computeResults(systemId, fan, level);
}

} // namespace Tvl::MbeCalc
