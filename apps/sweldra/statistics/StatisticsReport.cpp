/*
 * Words the survey summary and the hole listing from the cell statistics, the hole search and the
 * public fields of the report. The caller fills those fields first; nothing here changes them.
 * summary takes the number of empty cells from emptyCells and its shares from percent, so the two
 * decide together what the cell section says. holeLines and holeRows both locate a hole through
 * positionOf and holePosition, which keeps exported text and table rows at the same coordinates.
 */
#include "statistics/StatisticsReport.h"

#include "editing/operations/GridAreaStatistics.h"
#include "grid/Grid.h"
#include "grid/holes/HoleList.h"
#include "util/NumberText.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// Fixed notation, so large coordinates never switch to an exponent, and a decimal point whatever
// the locale: 15.5 becomes 15.50.
QString f2(double value)
{
    return QString::number(value, 'f', 2);
}

// Rounds to a whole number: a mean hit count of 3.98 is shown as 4.
QString f0(double value)
{
    return QString::number(value, 'f', 0);
}

} // namespace

// Chooses the source of the empty cell count. Without a boundary the cells counted while reading
// are ignored and only a hole search can supply the number; with one, the search result is
// ignored.
StatisticsReport::EmptyCells StatisticsReport::emptyCells(uint64_t counted, uint64_t filled,
    bool hasBoundary, double boundaryArea, double cellSize, bool holesSearched, uint64_t holeEmptyCells)
{
    EmptyCells result;
    if (!hasBoundary) {
        result.calculated = holesSearched;
        result.count = holesSearched ? holeEmptyCells : 0;
        return result;
    }
    result.calculated = true;
    const double cellArea = cellSize * cellSize;
    // The cells that fit into the boundary's area less the filled ones, cut to a whole number. An
    // area of 1100, cells of 1 m and 100 filled cells give 1000. More filled area than boundary
    // gives 0, and so does a cell size of 0, which would otherwise be a division by zero.
    const double estimate = cellArea > 0.0
        ? std::trunc(std::max(boundaryArea - cellArea * double(filled), 0.0) / cellArea)
        : 0.0;
    // A count of 0 stays 0 however large the estimate is. With 200 cells counted, an estimate of
    // 230 replaces the count and is marked as estimated, while 205 lies within the margin and the
    // 200 stays.
    if (counted != 0 && estimate > 1.05 * double(counted)) {
        result.estimated = true;
        result.count = uint64_t(estimate);
    } else {
        result.count = counted;
    }
    return result;
}

QString StatisticsReport::percent(double part, double whole)
{
    // A cancelled read leaves nothing to divide by.
    return f2(whole > 0.0 ? part * 100.0 / whole : 0.0);
}

QString StatisticsReport::boundaryLine() const
{
    // Fewer than three points enclose no area. summary applies the same limit to hasBoundary, and
    // the two must agree or this line would contradict the empty cell count.
    if (boundary.count() < 3)
        return QStringLiteral("Used Survey Boundary: NONE");
    return QStringLiteral("Used Survey Boundary: '") + boundaryName + QLatin1Char('\'');
}

// Returns the lines in display order, with a line of one space between the sections. Optional
// lines depend on the public fields, so the position of a line in the result is not fixed.
std::vector<StatisticsReport::Line> StatisticsReport::summary(
    const GridAreaStatistics &s, const Tvl::Grid::HoleList &holes) const
{
    std::vector<Line> lines;
    auto heading = [&lines](const QString &text) { lines.push_back({ true, text }); };
    auto line = [&lines](const QString &text) { lines.push_back({ false, text }); };
    using A = GridAreaStatistics;
    // Writes " - Mean: " after each label; the Difference lines further down search for exactly
    // this text.
    auto triple = [&s](const char *label, int attribute) {
        const A::Range r = s.range(attribute);
        return QString::fromLatin1(label) + QStringLiteral(" - Mean: ") + f2(s.mean(attribute))
            + QStringLiteral(", Minimum: ") + f2(r.min) + QStringLiteral(", Maximum: ") + f2(r.max);
    };
    // Extends the triple by the standard deviation, which gets three decimals where the other
    // values have two.
    auto difference = [&s, &triple](const char *label, int attribute) {
        return triple(label, attribute) + QStringLiteral(", SDEV: ")
            + QString::number(s.standardDeviation(attribute), 'f', 3);
    };

    heading(QStringLiteral("Summary:"));
    const bool hasBoundary = boundary.count() >= 3;
    line(boundaryLine());
    if (hasBoundary) {
        const Tvl::Math::Rect2D box = boundary.boundingRect();
        // Top minus bottom takes y as growing upwards, the reverse of QRect.
        line(QStringLiteral("Survey Boundary Area %1, Width: %2, Height: %3")
                 .arg(f2(boundary.area()), f2(box.right - box.left), f2(box.top - box.bottom)));
    }
    line(rules.describe());
    const double accepted = double(s.acceptedSoundings);
    const double rejected = double(s.rejectedSoundings);
    // The share refers to the accepted footprints alone; the rejected ones do not enter the
    // divisor.
    line(QStringLiteral("Footprints conform Survey Accuracy: %1 (%2%)")
             .arg(s.soundingsWithinTvu)
             .arg(percent(double(s.soundingsWithinTvu), accepted)));
    const QString rejectedShare = percent(rejected, accepted + rejected);
    // Derived from the rejected share as already rounded, so the two printed values add up to
    // 100.00: one rejected of three gives 33.33 and 66.67. With no footprints at all both are
    // 0.00, which is why the subtraction needs its own condition.
    line(QStringLiteral("Accepted Footprints: %1 (%2%)")
             .arg(s.acceptedSoundings)
             .arg(accepted + rejected > 0.0 ? f2(100.0 - rejectedShare.toDouble()) : f2(0.0)));
    line(QStringLiteral("Rejected Footprints: %1 (%2%)").arg(s.rejectedSoundings).arg(rejectedShare));
    line(QStringLiteral("Has Reference Layer: ")
        + (hasReference ? QStringLiteral("Yes [File:") + QFileInfo(gridReferenceText).fileName()
                    + QLatin1Char(']')
                        : QStringLiteral("No")));
    line(QStringLiteral("Has Corrected 95% Conf. Layer: ") + (hasCorrectedConfidence ? QStringLiteral("Yes") : QStringLiteral("No")));
    line(QStringLiteral(" "));
    heading(QStringLiteral("Cell Statistics:"));
    line(QStringLiteral("Cell Size: ") + f2(cellSize));
    line(QStringLiteral("Total Number of Filled Cells: %1").arg(s.cellsWithData));
    // A valid time on the hole list stands for a search that has run. The area of 0 passed without
    // a boundary is never looked at.
    const EmptyCells empty = emptyCells(s.emptyCells, s.cellsWithData, hasBoundary,
        hasBoundary ? boundary.area() : 0.0, cellSize, holes.time.isValid(), holes.emptyCellCount);
    // The divisor for the shares below. Empty cells join it only when their number is known;
    // otherwise the shares refer to the filled cells alone.
    const double all = double(s.cellsWithData) + double(empty.calculated ? empty.count : 0);
    if (!empty.calculated) {
        line(QStringLiteral("Total Number of Empty Cells: NOT CALCULATED"));
        line(QStringLiteral("<Show Holes or use a Survey Boundary>"));
    } else {
        line(QStringLiteral("Total Number of %1Empty Cells: %2 (%3%)")
                 .arg(empty.estimated ? QStringLiteral("Estimated ") : QString())
                 .arg(empty.count)
                 .arg(percent(double(empty.count), all)));
    }
    const int minimumHits = rules.ExcludeHitCount;
    if (minimumHits > 1) {
        // Everything short of the minimum is excluded, empty cells too. With 396 filled cells, 4
        // empty ones and 395 that reach the minimum, 400 - 395 = 5 cells or 1.25 %. The lower
        // bound of 0 keeps the conversion to an unsigned number below valid.
        const double excluded = std::max(0.0, all - double(s.cellsWithMinimumHits));
        line(QStringLiteral("Number of Excluded Cells (Hit Count < %1): %2 (%3%)")
                 .arg(minimumHits)
                 .arg(uint64_t(excluded))
                 .arg(percent(excluded, all)));
    }
    line(QStringLiteral("Number of Cells with Hit Count of at least %1: %2 (%3%)")
             .arg(minimumHits)
             .arg(s.cellsWithMinimumHits)
             .arg(percent(double(s.cellsWithMinimumHits), all)));
    line(QStringLiteral(" "));
    heading(QStringLiteral("Attribute Statistics:"));
    const A::Range mean = s.range(A::Mean);
    line(QStringLiteral("Height - Mean:%1, Minimum Mean: %2, Maximum Mean: %3 ")
             .arg(f2(s.mean(A::Mean)), f2(mean.min), f2(mean.max)));
    // The lowest of the cell minimums and the highest of the cell maximums, a wider range than
    // that of the cell means in the line above.
    line(QStringLiteral("Height - Overall Minimum: %1, Overall Maximum: %2")
             .arg(f2(s.range(A::Minimum).min), f2(s.range(A::Maximum).max)));
    line(triple("Span", A::Span));
    line(triple("95% Conf Level", A::Confidence95));
    if (hasCorrectedConfidence)
        line(triple("Corrected 95% Conf.", A::CorrectedConfidence95));
    line(triple("Survey Accuracy", A::SurveyAccuracy));
    const A::Range count = s.range(A::HitCount);
    line(QStringLiteral("Count - Mean: %1, Minimum: %2, Maximum: %3")
             .arg(f0(s.mean(A::HitCount)), f0(count.min), f0(count.max)));
    if (hasReference) {
        line(triple("Reference", A::Reference));
        // difference labels its first number "Mean", so that text is exchanged here. If the
        // wording in triple changes, the replacement finds nothing and three lines would read the
        // same. The number itself is still a mean, taken over the shallowest differences.
        line(difference("Difference", A::DiffShallowest).replace(QStringLiteral("Difference - Mean: "), QStringLiteral("Difference - Shallowest: ")));
        line(difference("Difference", A::DiffMean));
        line(difference("Difference", A::DiffDeepest).replace(QStringLiteral("Difference - Mean: "), QStringLiteral("Difference - Deepest: ")));
    }
    if (hasIntensity)
        line(triple("Intensity", A::Intensity));
    line(QStringLiteral(" "));
    heading(QStringLiteral("Track Statistics:"));
    // The totals are split only when disabled files contribute length or time; otherwise the
    // enabled totals are the whole survey.
    if (tracks.disabledLength != 0.0 || tracks.disabledTime != 0.0) {
        line(QStringLiteral("Total Track Length (Enabled Files): ") + f2(tracks.enabledLength));
        line(QStringLiteral("Total Track Length (Disabled Files): ") + f2(tracks.disabledLength));
        line(QStringLiteral("Total Survey Time (Enabled Files): ") + Tvl::Util::durationText(tracks.enabledTime, false));
        line(QStringLiteral("Total Survey Time (Disabled Files): ") + Tvl::Util::durationText(tracks.disabledTime, false));
    } else {
        line(QStringLiteral("Total Track Length: ") + f2(tracks.enabledLength));
        line(QStringLiteral("Total Survey Time: ") + Tvl::Util::durationText(tracks.enabledTime, false));
    }
    return lines;
}

// Both limits are taken from the rules as they stand now, so they fit the list only if it was
// searched with the same rules. The total covers every hole, also those the table leaves out.
QStringList StatisticsReport::holesText(const Tvl::Grid::HoleList &holes) const
{
    return { QStringLiteral("Total Number of Holes with %1 cells or more: %2")
                 .arg(rules.HoleMinimumHitCount)
                 .arg(holes.holes.size()),
        QStringLiteral("Holes consist of cells with Hit Count < %1").arg(rules.ExcludeHitCount),
        boundaryLine() };
}

// Expects four entries in m and does not check the size.
Tvl::Math::Point3D StatisticsReport::holePosition(const std::vector<int32_t> &m, const Tvl::Grid::Grid &grid)
{
    // m: partition column, partition row, cell column, cell row.
    const double w = grid.cellGeometry().cellWidth(0);
    const double h = grid.cellGeometry().cellHeight(0);
    // A partition spans 128 cells, and the half cell moves the result from the cell's corner to
    // its centre. Partition column 1, cell column 10 and a width of 1 give 128 + 10 + 0.5 = 138.5,
    // to which the origin is added. The height is left at 0.
    return Tvl::Math::Point3D((128.0 * m[0] + m[2] + 0.5) * w + grid.cellGeometry().originX(),
        (128.0 * m[1] + m[3] + 0.5) * h + grid.cellGeometry().originY(), 0.0);
}

namespace {

// Takes the middle entry of the cell list, not the geometric centre, so the point lies in a cell
// of the hole even when the hole is ring-shaped or bent. Four cells give index 2. A hole without
// cells gets a default point.
Tvl::Math::Point3D positionOf(const Tvl::Grid::HoleList::Hole &hole, const Tvl::Grid::Grid &grid)
{
    if (hole.cells.empty())
        return Tvl::Math::Point3D();
    const Tvl::Grid::HoleList::HoleCell &c = hole.cells[hole.cells.size() / 2];
    return StatisticsReport::holePosition(
        { c.partitionColumn, c.partitionRow, c.cellColumn, c.cellRow }, grid);
}

} // namespace

// Writes every hole, without the limit of holeRows, and adds no line ends.
QStringList StatisticsReport::holeLines(
    const Tvl::Grid::HoleList &holes, const Tvl::Grid::Grid &grid, const QString &separator)
{
    QStringList lines;
    for (const Tvl::Grid::HoleList::Hole &hole : holes.holes) {
        const Tvl::Math::Point3D p = positionOf(hole, grid);
        lines.append(QStringLiteral("Hole-%1-%2-cells").arg(hole.id).arg(hole.cells.size())
            + separator + f2(p.x) + separator + f2(p.y));
    }
    return lines;
}

std::vector<QStringList> StatisticsReport::holeRows(const Tvl::Grid::HoleList &holes, const Tvl::Grid::Grid &grid)
{
    std::vector<QStringList> rows;
    for (const Tvl::Grid::HoleList::Hole &hole : holes.holes) {
        // Tested before a row is added, so exactly 200 holes give 200 rows and no note, while 201
        // give 200 rows and the note. The note row has one column instead of four, which a reader
        // of the rows has to allow for.
        if (int(rows.size()) == MaxListedHoles) {
            rows.push_back({ QStringLiteral("--- Only first %1 holes are reported ---").arg(MaxListedHoles) });
            break;
        }
        const Tvl::Math::Point3D p = positionOf(hole, grid);
        rows.push_back({ QString::number(hole.id), QString::number(hole.cells.size()), f2(p.x), f2(p.y) });
    }
    return rows;
}
