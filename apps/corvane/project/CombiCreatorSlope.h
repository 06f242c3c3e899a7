#pragma once

#include "project/CombiCreator.h"

// Ordinary multibeam: roll and pitch share a reciprocal pair, heading takes a same-direction
// pair.
class CombiCreatorSlope : public CombiCreator
{
public:
    using CombiCreator::CombiCreator;

protected:
    double pairScore(const sLinePair &pair) override;
    void buildAreas(CalCombi &combination) override;
    std::vector<CalCombi> combinePairs(const std::vector<const sLinePair *> &pairs) override;
    int32_t classifyPair(const sLinePair &pair) override;
};
