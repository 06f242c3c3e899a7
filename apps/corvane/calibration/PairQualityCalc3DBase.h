#pragma once

#include "calibration/IPairQualityCalculator.h"

#include <vector>

// Collects the footprints of the two lines as flat x, y, z runs.
class PairQualityCalc3DBase : public IPairQualityCalculator
{
public:
    void reset(const CalCombi &combination, int angleType) override;
    void addPoint(bool onSecondLine, const Tvl::Math::Point3D &point) override;

protected:
    std::vector<double> m_first;
    std::vector<double> m_second;
};
