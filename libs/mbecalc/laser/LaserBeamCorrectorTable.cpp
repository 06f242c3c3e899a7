#include "mbecalc/laser/LaserBeamCorrectorTable.h"

#include "mbecalc/ping/BeamEntry.h"

namespace Tvl::MbeCalc {

LaserBeamCorrectorTable::LaserBeamCorrectorTable(bool replaceAlong)
    : m_replaceAlong(replaceAlong)
{ }

int32_t LaserBeamCorrectorTable::largestBeamId(
    const SurveyConfig::LaserBeamCorrections &corrections)
{
    return corrections.entries.empty() ? 0 : corrections.entries.rbegin()->first;
}

bool LaserBeamCorrectorTable::hasUsableSize(const SurveyConfig::LaserBeamCorrections &corrections)
{
    const int32_t size = largestBeamId(corrections);
    return size >= 1 && size <= MaxTableSize;
}

void LaserBeamCorrectorTable::configure(const SurveyConfig::LaserBeamCorrections &corrections)
{
    if (!hasUsableSize(corrections)) {
        m_table.clear();
        return;
    }
    const int32_t size = largestBeamId(corrections);
    // Beams without an entry of their own take the lowest id's correction.
    const SurveyConfig::LaserBeamCorrection &first = corrections.entries.begin()->second;
    m_table.assign(static_cast<size_t>(size), first);
    for (int32_t i = 0; i < size; ++i)
        m_table[static_cast<size_t>(i)].beamId = i;
    for (const auto &entry : corrections.entries) {
        // A negative id names no beam number.
        if (entry.second.beamId < 0)
            continue;
        m_table[static_cast<size_t>(entry.second.beamId % size)] = entry.second;
    }
}

bool LaserBeamCorrectorTable::correct(
    double &across, double &along, double &range, const BeamEntry &beam, double velocity) const
{
    range = beam.oneWayTravelTime * velocity;
    if (m_table.empty()) {
        across = beam.beamAngle;
        along = beam.tiltAngle;
        return true;
    }
    const SurveyConfig::LaserBeamCorrection &q = m_table[beam.beamNumber % m_table.size()];
    across = beam.beamAngle + q.beamAngleCor;
    along = m_replaceAlong ? q.tiltAngleCor : beam.tiltAngle + q.tiltAngleCor;
    range += q.rangeCor;
    return true;
}

} // namespace Tvl::MbeCalc
