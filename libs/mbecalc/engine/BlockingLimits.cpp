#include "mbecalc/engine/BlockingLimits.h"

#include "math/ScalarMath.h"
#include "mbecalc/ping/PingRecord.h"
#include "surveyconfig/settings/EsProcessingSettings.h"

#include <cmath>

namespace Tvl::MbeCalc {

namespace {

// NaN compares false both ways, so a value that is not a number never violates.
bool violates(const SurveyConfig::BlockingGate &gate, double value)
{
    return value < gate.min || value > gate.max;
}

bool isBlocked(const BeamEntry &beam)
{
    return (beam.flags & BeamEntry::BlockedByLimit) != 0;
}

void block(BeamEntry &beam)
{
    beam.flags |= BeamEntry::BlockedByLimit;
}

// Applies one enabled limit to the beams not yet blocked by another.
template <typename Value>
void applyGate(const SurveyConfig::BlockingGate &gate, BeamEntry *beams, int count, Value valueOf)
{
    if (!gate.enabled)
        return;
    for (int i = 0; i < count; ++i) {
        BeamEntry &beam = beams[i];
        if (!isBlocked(beam) && violates(gate, valueOf(beam)))
            block(beam);
    }
}

} // namespace

bool applyBlockingLimits(const SurveyConfig::EsProcessingSettings *settings, BeamEntry *beams,
    int count, const PingRecord *ping)
{
    if (count <= 0 || !settings || !beams || !ping)
        return false;
    const SurveyConfig::EsProcessingSettings &s = *settings;

    if (s.BlockRawInvalid) {
        for (int i = 0; i < count; ++i) {
            if (beams[i].flags & BeamEntry::SonarInvalid)
                beams[i].flags |= BeamEntry::BlockedRawInvalid;
        }
    }

    if (s.absHeightGate.enabled) {
        for (int i = 0; i < count; ++i) {
            if (violates(s.absHeightGate, beams[i].footprintPosition().z))
                block(beams[i]);
        }
    }

    const double transmitZ = beams[count / 2].txPosition.z;
    applyGate(s.depthGate, beams, count,
        [transmitZ](const BeamEntry &b) { return transmitZ - b.footprintPosition().z; });
    applyGate(s.rangeGate, beams, count, [](const BeamEntry &b) {
        const double e = b.offsetE;
        const double n = b.offsetN;
        const double u = b.offsetU;
        return std::sqrt(e * e + n * n + u * u);
    });
    applyGate(s.horRangeGate, beams, count, [](const BeamEntry &b) {
        const double e = b.offsetE;
        const double n = b.offsetN;
        const double side = Math::normalizeAngle180(double(b.azimuth) - double(b.txHeading));
        // Positive to starboard of the transmit heading.
        return std::sqrt(e * e + n * n) * std::sin(side * Math::DegToRad);
    });
    applyGate(s.sectorGate, beams, count, [](const BeamEntry &b) {
        return b.portSide ? -double(b.launchAngle) : double(b.launchAngle);
    });
    applyGate(s.intensityGate, beams, count, [](const BeamEntry &b) { return b.intensity; });
    applyGate(s.qualityGate, beams, count, [](const BeamEntry &b) { return b.quality; });

    const double frequency = ping->txFrequency;
    if (s.txFrequencyGate.enabled && violates(s.txFrequencyGate, frequency)) {
        for (int i = 0; i < count; ++i)
            block(beams[i]);
    }

    if (s.UseExcludedBeams) {
        for (int i = 0; i < count; ++i) {
            BeamEntry &beam = beams[i];
            if (isBlocked(beam))
                continue;
            // Beam 0 is no beam number and so never a sounding.
            if (beam.beamNumber == 0 || s.ExcludedBeams.count(beam.beamNumber) != 0)
                block(beam);
        }
    }

    if (s.UseExcludedClasses) {
        for (int i = 0; i < count; ++i) {
            BeamEntry &beam = beams[i];
            if (!isBlocked(beam) && s.ExcludedClasses.count(beam.detectionClass) != 0)
                block(beam);
        }
    }
    return true;
}

bool applyBlockingLimits(const SurveyConfig::EsProcessingSettings &settings, PingRecord &ping)
{
    return applyBlockingLimits(&settings, ping.beams.data(), ping.beamCount(), &ping);
}

} // namespace Tvl::MbeCalc
