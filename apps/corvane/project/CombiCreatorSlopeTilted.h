#pragma once

#include "project/CombiCreator.h"

// Tilted multibeam: roll and heading share a reciprocal pair, pitch takes a second one.
class CombiCreatorSlopeTilted : public CombiCreator
{
public:
    using CombiCreator::CombiCreator;

protected:
    double pairScore(const sLinePair &pair) override;
    void buildAreas(CalCombi &combination) override;
    std::vector<CalCombi> combinePairs(const std::vector<const sLinePair *> &pairs) override;
    int32_t classifyPair(const sLinePair &pair) override;
};
