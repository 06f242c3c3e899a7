#pragma once

#include "math/Histogram.h"
#include "math/PolyLine3D.h"

#include <cstdint>
#include <map>

namespace Tvl::Grid {
class Grid;
}
namespace Tvl::Util {
class IProgress;
}

// Statistics of the project grid over an area (or the whole grid): one histogram per cell
// attribute, counts of soundings and cells, and the soundings whose cells meet the allowed
// vertical uncertainty.
class GridAreaStatistics
{
public:
    enum Attribute
    {
        Mean = 1,
        Minimum = 2,
        Maximum = 3,
        Span = 4,
        Confidence95 = 5,
        HitCount = 6,
        RejectCount = 7,
        SurveyAccuracy = 8,
        Reference = 9,
        DiffMean = 10,
        CorrectedConfidence95 = 11,
        Intensity = 12,
        DiffShallowest = 13,
        DiffDeepest = 14
    };

    struct HistogramHit
    {
        bool found = false;
        double binValue = 0.0;
        int32_t binCount = 0;
        double percentBelow = 0.0;
    };

    struct Range
    {
        bool found = false;
        double min = 0.0;
        double max = 0.0;
    };

    void setArea(const Tvl::Math::PolyLine3D &area) { m_area = area; }
    void setTransducerHeight(double height) { m_transducerHeight = height; }
    void setTvuCoefficients(double a, double b)
    {
        m_tvuA = a;
        m_tvuB = b;
    }
    void setMinimumHitCount(int32_t count) { m_minimumHits = count; }

    // False when the user cancelled; the counts are then partial.
    bool read(Tvl::Util::IProgress &progress, Tvl::Grid::Grid &grid);

    Range range(int attribute) const;
    double mean(int attribute) const;
    double standardDeviation(int attribute) const;
    HistogramHit histogramAt(int attribute, double x) const;
    static double binWidth(int attribute);
    static QString label(int attribute);
    // Adds a value to an attribute's histogram, made on first use.
    void addValue(int attribute, double value);

    uint64_t acceptedSoundings = 0;
    uint64_t cellsWithData = 0;
    uint64_t emptyCells = 0;
    uint64_t soundingsWithinTvu = 0;
    uint64_t rejectedSoundings = 0;
    uint64_t cellsWithMinimumHits = 0;

private:
    void reset();

    Tvl::Math::PolyLine3D m_area;
    double m_transducerHeight = 0.0;
    double m_tvuA = 0.0;
    double m_tvuB = 0.0;
    int32_t m_minimumHits = 1;
    std::map<int, Tvl::Math::Histogram> m_attributes;
};
