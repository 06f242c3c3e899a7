#pragma once

#include "areas/ValidationRules.h"
#include "math/PolyLine3D.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

class GridAreaStatistics;

namespace Tvl::Grid {
class Grid;
class HoleList;
} // namespace Tvl::Grid

// The texts of the statistics dialog: the survey summary and the hole listing, from the
// cell statistics, the hole search and the project's facts.
class StatisticsReport
{
public:
    static constexpr int MaxListedHoles = 200;

    struct TrackStatistics
    {
        double enabledLength = 0.0;
        double disabledLength = 0.0;
        double enabledTime = 0.0;
        double disabledTime = 0.0;
    };

    struct EmptyCells
    {
        bool calculated = false;
        bool estimated = false;
        uint64_t count = 0;
    };

    // One line of the summary; headings are shown bold.
    struct Line
    {
        bool heading = false;
        QString text;
    };

    // With a boundary: the cells met while reading, or the estimate from the boundary's area
    // when it is more than 5 % larger; without one: the hole search's count, when it ran.
    static EmptyCells emptyCells(uint64_t counted, uint64_t filled, bool hasBoundary,
        double boundaryArea, double cellSize, bool holesSearched, uint64_t holeEmptyCells);
    // Part of whole in per cent with two decimals; 0.00 when the whole is 0.
    static QString percent(double part, double whole);

    std::vector<Line> summary(const GridAreaStatistics &statistics, const Tvl::Grid::HoleList &holes) const;
    // "Hole-<id>-<cells>-cells", easting and northing; the list in its present order.
    static QStringList holeLines(const Tvl::Grid::HoleList &holes, const Tvl::Grid::Grid &grid,
        const QString &separator);
    // The table rows: ID, cells, E, N; at most 200, then the note line.
    static std::vector<QStringList> holeRows(const Tvl::Grid::HoleList &holes, const Tvl::Grid::Grid &grid);
    QStringList holesText(const Tvl::Grid::HoleList &holes) const;
    static Tvl::Math::Point3D holePosition(const std::vector<int32_t> &middle, const Tvl::Grid::Grid &grid);

    ValidationRules rules;
    bool hasReference = false;
    bool hasCorrectedConfidence = false;
    bool hasIntensity = false;
    QString gridReferenceText;
    double cellSize = 1.0;
    QString boundaryName;
    Tvl::Math::PolyLine3D boundary;
    TrackStatistics tracks;

private:
    QString boundaryLine() const;
};
