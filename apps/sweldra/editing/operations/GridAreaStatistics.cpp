#include "editing/operations/GridAreaStatistics.h"

#include "grid/Grid.h"
#include "grid/Partition.h"
#include "grid/cells/Cell.h"
#include "grid/tools/PartitionIteratorArea.h"
#include "grid/tools/ToolCellFinder.h"
#include "math/PointInPolygon.h"
#include "math/ScalarMath.h"
#include "util/IProgress.h"

#include <cmath>

namespace {

constexpr int AttributeCount = 14;

} // namespace

double GridAreaStatistics::binWidth(int attribute)
{
    switch (attribute) {
    case Span:
    case Confidence95:
    case SurveyAccuracy:
    case DiffMean:
    case CorrectedConfidence95:
    case DiffShallowest:
    case DiffDeepest:
        return 0.01;
    case HitCount:
    case Intensity:
        return 1.0;
    default:
        return 0.1;
    }
}

QString GridAreaStatistics::label(int attribute)
{
    static const char *const labels[] = { "Mean", "Minimum", "Maximum", "Span", "95% Confidence",
        "Hit Count", "Reject Count", "Survey Accuracy", "Reference", "Diff Mean",
        "Corrected 95% Conf.", "Intensity", "Diff Shallowest", "Diff Deepest" };
    if (attribute < 1 || attribute > AttributeCount)
        return QString();
    return QString::fromLatin1(labels[attribute - 1]);
}

void GridAreaStatistics::reset()
{
    acceptedSoundings = cellsWithData = emptyCells = soundingsWithinTvu = rejectedSoundings
        = cellsWithMinimumHits = 0;
    m_attributes.clear();
    for (int id = 1; id <= AttributeCount; ++id)
        m_attributes.emplace(id, Tvl::Math::Histogram(binWidth(id)));
}

void GridAreaStatistics::addValue(int attribute, double value)
{
    auto found = m_attributes.find(attribute);
    if (found == m_attributes.end())
        found = m_attributes.emplace(attribute, Tvl::Math::Histogram(binWidth(attribute))).first;
    found->second.addValue(value);
}

bool GridAreaStatistics::read(Tvl::Util::IProgress &progress, Tvl::Grid::Grid &grid)
{
    reset();
    const bool whole = m_area.count() == 0;
    Tvl::Math::PointInPolygon inside;
    if (!whole)
        inside.setPolygon(m_area, false);
    Tvl::Grid::ToolCellFinder reference(grid, 1);
    Tvl::Grid::ToolCellFinder corrected(grid, 2);
    Tvl::Grid::ToolCellFinder intensity(grid, 3);
    const bool hasReference = grid.layerCount() > 1;
    const bool hasCorrected = grid.layerCount() > 2;
    const bool hasIntensity = grid.layerCount() > 3;
    // The bounding rectangle: the polygon form would pass over partitions wholly inside.
    Tvl::Grid::PartitionIteratorArea partitions(
        whole ? Tvl::Math::Rect2D() : m_area.boundingRect(), grid, 0);
    const int32_t side = Tvl::Grid::Grid::CellsPerPartition;
    int lastPercent = -1;
    while (Tvl::Grid::Partition *partition = partitions.next()) {
        if (partition->hasStorage()) {
            const bool testCells = !whole && !inside.containsRect(partition->extent());
            for (int32_t r = 0; r < side; ++r) {
                for (int32_t c = 0; c < side; ++c) {
                    const int32_t column = partition->column() * side + c;
                    const int32_t row = partition->row() * side + r;
                    if (testCells) {
                        const auto centre = grid.cellCentre(column, row);
                        if (!inside.contains(centre.x, centre.y))
                            continue;
                    }
                    const auto cell = partition->cell(c + side * r);
                    if (!cell)
                        continue;
                    const uint32_t n = cell->count();
                    const bool hasData = n > 0;
                    const double m = hasData ? cell->mean() : 0.0;
                    const double lo = hasData ? cell->minimum() : 0.0;
                    const double hi = hasData ? cell->maximum() : 0.0;
                    if (hasData) {
                        const double depth = std::max(0.0, m_transducerHeight - m);
                        const double tvu
                            = std::sqrt(m_tvuA * m_tvuA + (m_tvuB * depth) * (m_tvuB * depth));
                        const double confidence = 1.96 * cell->standardDeviation();
                        ++cellsWithData;
                        addValue(Mean, m);
                        addValue(Minimum, lo);
                        addValue(Maximum, hi);
                        addValue(Span, hi - lo);
                        addValue(HitCount, n);
                        if (n > 1) {
                            addValue(Confidence95, confidence);
                            addValue(SurveyAccuracy, confidence - tvu);
                        }
                        if (tvu > confidence)
                            soundingsWithinTvu += n;
                        acceptedSoundings += n;
                        rejectedSoundings += cell->rejectedCount();
                        if (int64_t(n) >= m_minimumHits)
                            ++cellsWithMinimumHits;
                    } else {
                        rejectedSoundings += cell->rejectedCount();
                        ++emptyCells;
                    }
                    if (hasReference) {
                        const Tvl::Grid::Cell *ref = reference.cellAt(column, row);
                        if (ref && ref->count() > 0) {
                            const double rm = ref->mean();
                            addValue(Reference, rm);
                            if (hasData) {
                                addValue(DiffMean, m - rm);
                                addValue(DiffShallowest, hi - rm);
                                addValue(DiffDeepest, lo - rm);
                            }
                        }
                    }
                    if (hasCorrected) {
                        const Tvl::Grid::Cell *cc = corrected.cellAt(column, row);
                        if (cc && cc->count() > 1)
                            addValue(CorrectedConfidence95, 1.96 * cc->standardDeviation());
                    }
                    if (hasIntensity) {
                        const Tvl::Grid::Cell *ic = intensity.cellAt(column, row);
                        if (ic && ic->count() > 0)
                            addValue(Intensity, ic->mean());
                    }
                }
            }
        }
        const int percent = partitions.progress();
        if (percent != lastPercent) {
            lastPercent = percent;
            if (progress.setProgress(percent))
                return false;
        }
    }
    return true;
}

GridAreaStatistics::Range GridAreaStatistics::range(int attribute) const
{
    const auto found = m_attributes.find(attribute);
    if (found == m_attributes.end())
        return {};
    return { true, found->second.minimum(), found->second.maximum() };
}

double GridAreaStatistics::mean(int attribute) const
{
    const auto found = m_attributes.find(attribute);
    return found == m_attributes.end() || found->second.count() == 0 ? 0.0 : found->second.mean();
}

double GridAreaStatistics::standardDeviation(int attribute) const
{
    const auto found = m_attributes.find(attribute);
    return found == m_attributes.end() ? 0.0 : found->second.standardDeviation();
}

GridAreaStatistics::HistogramHit GridAreaStatistics::histogramAt(int attribute, double x) const
{
    HistogramHit hit;
    const auto found = m_attributes.find(attribute);
    if (found == m_attributes.end())
        return hit;
    const Tvl::Math::Histogram &h = found->second;
    const double bin = Tvl::Math::roundToStep(x, h.binWidth()) + 0.0;
    const auto it = h.bins().constFind(bin);
    if (it == h.bins().cend())
        return hit;
    hit.found = true;
    hit.binValue = bin;
    hit.binCount = it.value();
    const int below = h.countBelow(bin);
    hit.percentBelow = h.count() > 0 && below > 0 ? below * 100.0 / double(h.count()) : 0.0;
    return hit;
}
