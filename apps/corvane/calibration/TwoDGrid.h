#pragma once

#include "calibration/IPairQualityCalculator.h"

#include "math/StationedLine.h"

#include <vector>

// Profile-based pair quality: heights binned every half metre along the combination's line of
// the angle; the spread of both lines together against the larger of the lines' own spreads.
class TwoDGrid : public IPairQualityCalculator
{
public:
    static constexpr double NoAgreement = 9999999999.0;

    void reset(const CalCombi &combination, int angleType) override;
    void addPoint(bool onSecondLine, const Tvl::Math::Point3D &point) override;
    PairQualityResult calculate() override;

private:
    struct Side
    {
        int count = 0;
        double sum = 0.0;
        double sumSquares = 0.0;
    };
    struct Bin
    {
        Side first;
        Side second;
    };

    Tvl::Math::StationedLine m_line;
    std::vector<Bin> m_bins;
};
