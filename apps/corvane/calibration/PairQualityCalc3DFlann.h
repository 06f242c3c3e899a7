#pragma once

#include "calibration/PairQualityCalc3DBase.h"

// One hundred times the mean squared distance from each point of the denser line to the
// nearest point of the other (exact nearest neighbours).
class PairQualityCalc3DFlann : public PairQualityCalc3DBase
{
public:
    PairQualityResult calculate() override;
};
