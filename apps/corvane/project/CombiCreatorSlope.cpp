#include "project/CombiCreatorSlope.h"

double CombiCreatorSlope::pairScore(const sLinePair &pair)
{
    return overlapPercent(pair);
}

int32_t CombiCreatorSlope::classifyPair(const sLinePair &pair)
{
    const double h = pair.dHeadingDiff;
    const double o = pair.dOverlap;
    if (o <= 0.0)
        return PairNone;
    if (pair.dSpeedDiff > m_settings.SpeedMargin && sameDirection(h) && o >= m_settings.MinRPOverlap)
        return PairLatency;
    if (sameDirection(h))
        return m_settings.MinHdgOverlap < o && o < m_settings.MaxHdgOverlap ? PairHeading : PairNone;
    if (reciprocal(h) && o >= m_settings.MinRPOverlap)
        return PairRollPitch;
    if (reciprocal(h) && 25.0 < o && o < m_settings.MaxHdgOverlap)
        return PairSoundVelo;
    return PairNone;
}

std::vector<CalCombi> CombiCreatorSlope::combinePairs(const std::vector<const sLinePair *> &pairs)
{
    return crossCombinations(pairs, PairRollPitch, PairHeading, false);
}

void CombiCreatorSlope::buildAreas(CalCombi &combination)
{
    buildSlopeAreas(combination, combination.rollPair, combination.headingPair, false);
}
