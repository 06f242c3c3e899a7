#include "editing/operations/FilterProviderInspectionArea.h"

#include "editing/operations/FilterRunInfoOfGrid.h"
#include "editing/operations/PatchCellPlacer.h"
#include "filter/FilterArea.h"
#include "filter/Patch.h"
#include "filter/PatchCellGrid.h"
#include "grid/Grid.h"

#include <set>

FilterProviderInspectionArea::FilterProviderInspectionArea(Tvl::Grid::Grid &grid,
    double referenceValue, const Tvl::Math::OrientedBox2D &inspectionArea, PingSource pings)
    : m_grid(grid)
    , m_referenceValue(referenceValue)
    , m_inspectionArea(inspectionArea)
    , m_pings(std::move(pings))
{ }

FilterProviderInspectionArea::~FilterProviderInspectionArea() = default;

void FilterProviderInspectionArea::prepare(Tvl::Filter::sFilterRunInfo &info)
{
    fillFilterRunInfo(info, m_grid, m_referenceValue);
}

bool FilterProviderInspectionArea::isInside(const Tvl::Data::PingBeam &beam) const
{
    return m_inspectionArea.contains(beam.easting, beam.northing);
}

void FilterProviderInspectionArea::start(Tvl::Filter::sFilterStartResult &result,
    const Tvl::Filter::FilterArea &area, const Tvl::Filter::sFilterOptions &options)
{
    m_options = options;
    m_files.clear();
    if (options.perFile) {
        std::set<qint32> ids;
        for (const Tvl::Data::PingResult &ping : m_pings()) {
            for (const Tvl::Data::PingBeam &beam : ping.beams) {
                if (isInside(beam))
                    ids.insert(beam.fileId);
            }
        }
        m_files.assign(ids.begin(), ids.end());
    } else {
        m_files.push_back(-1);
    }
    const Tvl::Math::Rect2D rect
        = area.isUnbounded() ? m_inspectionArea.boundingRect() : area.rect;
    result = Tvl::Filter::sFilterStartResult();
    result.left = rect.left;
    result.top = rect.top;
    result.right = rect.right;
    result.bottom = rect.bottom;
    PatchCellPlacer(m_grid, false)
        .cellRange(rect, m_firstColumn, m_firstRow, m_lastColumn, m_lastRow);
    result.firstColumn = m_firstColumn;
    result.firstRow = m_firstRow;
    result.lastColumn = m_lastColumn;
    result.lastRow = m_lastRow;
    result.patchCount = qint32(m_files.size());
    reset();
}

void FilterProviderInspectionArea::reset()
{
    m_cursor = 0;
    m_pingIndex = -1;
}

void FilterProviderInspectionArea::nextPatch(std::shared_ptr<Tvl::Filter::sPatch> &patch)
{
    if (m_cursor >= m_files.size()) {
        patch = std::make_shared<Tvl::Filter::sPatch>();
        return;
    }
    const qint32 file = m_files[m_cursor];
    PatchCellPlacer placer(m_grid, m_options.needsGridReference);
    patch = placer.makePatch(m_firstColumn, m_firstRow, m_lastColumn, m_lastRow,
        m_options.borderCells, m_options.cellSize);
    patch->number = qint32(m_cursor);
    ++m_cursor;

    std::vector<Tvl::Data::PingResult> &pings = m_pings();
    if (m_options.needsBeamAngles) {
        for (Tvl::Data::PingResult &ping : pings)
            ping.computeBeamAngles(false);
    }
    for (const bool inner : { true, false }) {
        for (Tvl::Data::PingResult &ping : pings) {
            for (Tvl::Data::PingBeam &beam : ping.beams) {
                if ((file != -1 && beam.fileId != file) || isInside(beam) != inner)
                    continue;
                Tvl::Filter::sPatchCell *cell = placer.cellOf(*patch, beam);
                if (!cell)
                    continue;
                if (inner) {
                    if (cell->footprints.empty())
                        placer.claim(*cell, Tvl::Filter::sPatchCell::KindPatch);
                    ++patch->footprintCount;
                } else if (cell->kind == Tvl::Filter::sPatchCell::KindEmpty) {
                    placer.claim(*cell, Tvl::Filter::sPatchCell::KindBorder);
                } else if (cell->kind == Tvl::Filter::sPatchCell::KindPatch) {
                    ++patch->footprintCount;
                }
                cell->footprints.push_back(&beam);
            }
        }
    }
}

void FilterProviderInspectionArea::copyBack()
{
    std::vector<Tvl::Data::PingResult> &pings = m_pings();
    if (m_pingIndex < 0 || size_t(m_pingIndex) >= pings.size())
        return;
    Tvl::Data::PingResult &source = pings[size_t(m_pingIndex)];
    const size_t count = std::min(source.beams.size(), m_working.beams.size());
    for (size_t i = 0; i < count; ++i) {
        if (!isInside(m_working.beams[i]))
            continue;
        Tvl::Data::PingResult *owner = source.beams[i].ping;
        source.beams[i] = m_working.beams[i];
        source.beams[i].ping = owner;
    }
}

Tvl::Data::PingResult *FilterProviderInspectionArea::nextPing()
{
    copyBack();
    m_working.clear();
    std::vector<Tvl::Data::PingResult> &pings = m_pings();
    for (++m_pingIndex; size_t(m_pingIndex) < pings.size(); ++m_pingIndex) {
        if (!pings[size_t(m_pingIndex)].beams.empty())
            break;
    }
    if (size_t(m_pingIndex) >= pings.size())
        return nullptr;
    m_working = pings[size_t(m_pingIndex)];
    if (m_options.needsBeamAngles)
        m_working.computeBeamAngles(false);
    return &m_working;
}
