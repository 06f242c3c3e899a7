#include "project/CombiCreatorSlopeTilted.h"

#include "project/CVFunctions.h"
#include "project/ProjectData.h"

double CombiCreatorSlopeTilted::pairScore(const sLinePair &pair)
{
    return overlapPercent(pair);
}

int32_t CombiCreatorSlopeTilted::classifyPair(const sLinePair &pair)
{
    const double h = pair.dHeadingDiff;
    const double o = pair.dOverlap;
    if (o <= 0.0)
        return PairNone;
    if (pair.dSpeedDiff > m_settings.SpeedMargin && sameDirection(h) && o >= m_settings.MinRPOverlap)
        return PairLatency;
    if (reciprocal(h)) {
        if (o >= m_settings.MinRPOverlap)
            return PairTiltedRoll;
        if (5.0 < o && o <= m_settings.MaxHdgOverlap
            && CVFunctions::meanOverlapLaunchAngle(pair.nObservationID, m_project, pair.nFileA, pair.nFileB) < 45.0)
            return PairTiltedPitch;
        return PairNone;
    }
    if (crossing(h))
        return PairNone;
    if (sameDirection(h) && 5.0 < o && o <= m_settings.MaxHdgOverlap
        && CVFunctions::meanOverlapLaunchAngle(pair.nObservationID, m_project, pair.nFileA, pair.nFileB) > 25.0)
        return PairSoundVelo;
    return PairNone;
}

std::vector<CalCombi> CombiCreatorSlopeTilted::combinePairs(
    const std::vector<const sLinePair *> &pairs)
{
    return crossCombinations(pairs, PairTiltedRoll, PairTiltedPitch, true);
}

void CombiCreatorSlopeTilted::buildAreas(CalCombi &combination)
{
    buildSlopeAreas(combination, combination.rollPair, combination.pitchPair, true);
}
