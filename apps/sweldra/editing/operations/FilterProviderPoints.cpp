#include "editing/operations/FilterProviderPoints.h"

#include "data/results/PingBeam.h"
#include "editing/operations/FilterRunInfoOfGrid.h"
#include "editing/operations/PatchCellPlacer.h"
#include "filter/Patch.h"
#include "filter/PatchCellGrid.h"

FilterProviderPoints::FilterProviderPoints(Tvl::Grid::Grid &grid, double referenceValue,
    const std::vector<Tvl::Data::PingBeam *> &footprints, const std::vector<int> &indices)
    : m_grid(grid)
    , m_referenceValue(referenceValue)
    , m_footprints(footprints)
{
    for (const int index : indices) {
        Tvl::Data::PingBeam *beam = footprints.at(size_t(index));
        m_selection.push_back(beam);
        m_rect.extendTo(beam->easting, beam->northing);
    }
}

FilterProviderPoints::~FilterProviderPoints() = default;

void FilterProviderPoints::prepare(Tvl::Filter::sFilterRunInfo &info)
{
    fillFilterRunInfo(info, m_grid, m_referenceValue);
}

void FilterProviderPoints::start(Tvl::Filter::sFilterStartResult &result,
    const Tvl::Filter::FilterArea &, const Tvl::Filter::sFilterOptions &options)
{
    m_options = options;
    result = Tvl::Filter::sFilterStartResult();
    result.left = m_rect.left;
    result.top = m_rect.top;
    result.right = m_rect.right;
    result.bottom = m_rect.bottom;
    PatchCellPlacer(m_grid, false)
        .cellRange(m_rect, m_firstColumn, m_firstRow, m_lastColumn, m_lastRow);
    result.firstColumn = m_firstColumn;
    result.firstRow = m_firstRow;
    result.lastColumn = m_lastColumn;
    result.lastRow = m_lastRow;
    result.patchCount = 1;
    reset();
}

void FilterProviderPoints::nextPatch(std::shared_ptr<Tvl::Filter::sPatch> &patch)
{
    if (m_served++ > 0) {
        patch = std::make_shared<Tvl::Filter::sPatch>();
        return;
    }
    PatchCellPlacer placer(m_grid, m_options.needsGridReference);
    patch = placer.makePatch(m_firstColumn, m_firstRow, m_lastColumn, m_lastRow,
        m_options.borderCells, m_options.cellSize);
    for (Tvl::Data::PingBeam *beam : m_selection) {
        Tvl::Filter::sPatchCell *cell = placer.cellOf(*patch, *beam);
        if (!cell)
            continue;
        if (cell->footprints.empty())
            placer.claim(*cell, Tvl::Filter::sPatchCell::KindPatch);
        cell->footprints.push_back(beam);
        ++patch->footprintCount;
    }
    for (Tvl::Data::PingBeam *beam : m_footprints) {
        Tvl::Filter::sPatchCell *cell = placer.cellOf(*patch, *beam);
        if (!cell || cell->kind != Tvl::Filter::sPatchCell::KindEmpty)
            continue;
        placer.claim(*cell, Tvl::Filter::sPatchCell::KindBorder);
        cell->footprints.push_back(beam);
    }
}
