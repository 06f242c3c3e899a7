/*
 * Finds the outline around a clicked cell in two stages. The flood spreads from that cell over
 * filled side neighbours and records them in a byte mask, whose origin and size are kept in
 * members. The trace copies the mask into an in-memory GDAL raster, polygonizes it and converts
 * the chosen ring back to grid coordinates. It depends on the mask and geometry the flood has just
 * set, so the order is fixed. A region cut short by the memory limit is still traced.
 */
#include "areas/GridOutlineSearch.h"

#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "util/IProgress.h"
#include "util/widgets/SystemResources.h"

#include <gdal_alg.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <QString>

#include <cmath>
#include <map>
#include <memory>

namespace {

// The two conventions are opposite: setProgress returns true to cancel, whereas GDAL stops when
// its callback returns FALSE. The data pointer is the progress object and may be null, in which
// case the work runs on.
int CPL_STDCALL polygonizeProgress(double done, const char *, void *data)
{
    auto *progress = static_cast<Tvl::Util::IProgress *>(data);
    if (!progress)
        return TRUE;
    return progress->setProgress(int(std::lround(done * 100.0))) ? FALSE : TRUE;
}

// GDAL datasets are released through GDALClose. The bands and layers taken from them belong to the
// dataset and must not outlive it.
struct DatasetCloser
{
    void operator()(GDALDataset *dataset) const { GDALClose(GDALDataset::ToHandle(dataset)); }
};
using DatasetPtr = std::unique_ptr<GDALDataset, DatasetCloser>;

} // namespace

GridOutlineSearch::GridOutlineSearch(Tvl::Grid::Grid &grid, int32_t layerIndex)
    : m_grid(grid)
    , m_layer(layerIndex)
{
}

int GridOutlineSearch::run(double x, double y, Tvl::Util::IProgress *progress)
{
    m_outline.clear();
    const int flooded = flood(x, y, progress);
    if (flooded != Found && flooded != MemoryLimited)
        return flooded;
    const int traced = trace(progress);
    // A failed trace replaces the flood's result. Otherwise MemoryLimited is passed on, and the
    // caller has both a usable outline and the notice that it may be incomplete.
    return traced != Found ? traced : flooded;
}

int GridOutlineSearch::flood(double x, double y, Tvl::Util::IProgress *progress)
{
    if (progress) {
        progress->setProgress(0);
        progress->setText(QStringLiteral("Searching For Cells [1/2]"));
    }
    Tvl::Grid::ToolCellFinder finder(m_grid, m_layer);
    int32_t column = 0;
    int32_t row = 0;
    if (!m_grid.cellIndexAt(x, y, column, row))
        return EmptyCell;
    const Tvl::Grid::Cell *clicked = finder.cellAt(column, row);
    if (!clicked || clicked->count() == 0)
        return EmptyCell;

    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    m_grid.cellIndexRange(left, top, right, bottom);
    // The top index may be larger or smaller than the bottom one, so they are sorted before the
    // height is taken.
    const int32_t minRow = std::min(top, bottom);
    const int32_t maxRow = std::max(top, bottom);
    double width = double(right) - double(left) + 1.0;
    double height = double(maxRow) - double(minRow) + 1.0;
    const double memory = 0.75
        * double(m_memoryOverride > 0 ? m_memoryOverride : Tvl::AppUtil::availablePhysicalMemory());
    bool limited = false;
    // The mask needs one byte per cell. When that exceeds three quarters of the memory, both sides
    // shrink by the same factor and the window is centred on the clicked cell. For 10000 by 10000
    // cells and 25000000 usable bytes the scale is 0.5, giving 5000 by 5000 with the clicked cell
    // at mask column 2500.
    if (width * height > memory) {
        const double scale = std::sqrt(memory / (width * height));
        width = std::trunc(width * scale);
        height = std::trunc(height * scale);
        m_originColumn = column - int32_t(width) / 2;
        m_originRow = row - int32_t(height) / 2;
        limited = true;
    } else {
        m_originColumn = left;
        m_originRow = minRow;
    }
    m_width = int32_t(width);
    m_height = int32_t(height);
    m_mask.assign(size_t(m_width) * size_t(m_height), NotVisited);

    const double perSide = std::trunc(m_grid.partitionSize() / m_grid.cellSize());
    // A rough guess that serves the progress display. Partitions of size 32 with cells of 0.5 have
    // 64 cells per side, so each adds 64 * 64 * 0.7 = 2867.2. The lower bound of 1 keeps the later
    // division from being by zero.
    const double estimate = std::max(1.0, perSide * perSide * 0.7 * double(m_grid.layerPartitionCount(m_layer)));
    // An explicit stack replaces recursion, whose depth could grow with the number of cells in the
    // region.
    std::vector<std::pair<int32_t, int32_t>> stack { { column, row } };
    int64_t visited = 0;
    while (!stack.empty()) {
        const auto [c, r] = stack.back();
        stack.pop_back();
        const int64_t mc = int64_t(c) - m_originColumn;
        const int64_t mr = int64_t(r) - m_originRow;
        if (mc < 0 || mr < 0 || mc >= m_width || mr >= m_height)
            continue;
        char &mask = m_mask[size_t(mr) * size_t(m_width) + size_t(mc)];
        // A cell can be pushed by several neighbours before it is handled; the first visit marks
        // it and the later ones end here.
        if (mask != NotVisited)
            continue;
        const Tvl::Grid::Cell *cell = finder.cellAt(c, r);
        if (!cell)
            continue;
        if (cell->count() > 0) {
            mask = Filled;
            stack.emplace_back(c, r + 1);
            stack.emplace_back(c + 1, r);
            stack.emplace_back(c, r - 1);
            stack.emplace_back(c - 1, r);
        } else {
            // Empty cells are marked but push no neighbours, so they bound the region.
            mask = Empty;
        }
        // The guess can be too low, so the percentage wraps round: 300 visited cells against an
        // estimate of 200 show as 50.
        if (++visited % 100 == 0 && progress
            && progress->setProgress(int(int64_t(double(visited) * 100.0 / estimate) % 100)))
            return Cancelled;
    }
    return limited ? MemoryLimited : Found;
}

int GridOutlineSearch::trace(Tvl::Util::IProgress *progress)
{
    GDALAllRegister();
    GDALDriver *raster = GetGDALDriverManager()->GetDriverByName("MEM");
    if (!raster)
        return RasterFailed;
    DatasetPtr image(raster->Create("GridOutlineMask", m_width, m_height, 1, GDT_Byte, nullptr));
    if (!image)
        return RasterFailed;
    if (progress) {
        progress->setProgress(0);
        progress->setText(QStringLiteral("Detect outline [2/2]"));
    }
    GDALRasterBand *band = image->GetRasterBand(1);
    std::vector<GByte> line(static_cast<size_t>(m_width));
    for (int32_t i = 0; i < m_height; ++i) {
        // Empty and unvisited cells both become 0, which the mask band then excludes from
        // polygonizing.
        for (int32_t j = 0; j < m_width; ++j)
            line[size_t(j)] = m_mask[size_t(i) * size_t(m_width) + size_t(j)] == Filled ? 1 : 0;
        if (band->RasterIO(GF_Write, 0, i, m_width, 1, line.data(), m_width, 1, GDT_Byte, 0, 0) != CE_None)
            return RasterFailed;
    }
    GDALDriver *vector = GetGDALDriverManager()->GetDriverByName("Memory");
    if (!vector)
        return VectorFailed;
    DatasetPtr shapes(vector->Create("point_out", 0, 0, 0, GDT_Unknown, nullptr));
    if (!shapes)
        return VectorFailed;
    OGRLayer *layer = shapes->CreateLayer("point_out", nullptr, wkbPolygon, nullptr);
    if (!layer)
        return VectorFailed;
    char **options = CSLSetNameValue(nullptr, "8CONNECTED", "8");
    // The mask band masks itself, so only the region's pixels become polygons.
    const CPLErr error = GDALPolygonize(GDALRasterBand::ToHandle(band), GDALRasterBand::ToHandle(band),
        OGRLayer::ToHandle(layer), -1, options, polygonizeProgress, progress);
    CSLDestroy(options);
    // Stopping through the progress callback also makes GDAL return an error, so a cancel in this
    // stage is reported as PolygonizeFailed.
    if (error != CE_None)
        return PolygonizeFailed;

    // The last ring read of each vertex count; the largest count wins.
    std::map<int, Tvl::Math::PolyLine3D> byCount;
    layer->ResetReading();
    const double x0 = m_grid.cellGeometry().originX();
    const double y0 = m_grid.cellGeometry().originY();
    const double size = m_grid.cellSize();
    while (OGRFeature *feature = layer->GetNextFeature()) {
        const OGRGeometry *geometry = feature->GetGeometryRef();
        if (geometry && wkbFlatten(geometry->getGeometryType()) == wkbPolygon) {
            const OGRLinearRing *ring = geometry->toPolygon()->getExteriorRing();
            if (ring) {
                Tvl::Math::PolyLine3D points;
                // Ring coordinates are pixel corners counted from the mask's origin. With origin
                // column 10, pixel x 3, cell size 0.5 and x0 100, the result is (10 + 3) * 0.5 +
                // 100 = 106.5.
                for (int k = 0; k < ring->getNumPoints(); ++k)
                    points.addPoint(Tvl::Math::Point3D(
                        (m_originColumn + ring->getX(k)) * size + x0, (m_originRow + ring->getY(k)) * size + y0, 0.0));
                byCount[ring->getNumPoints()] = points;
            }
        }
        OGRFeature::DestroyFeature(feature);
    }
    if (!byCount.empty())
        m_outline = byCount.rbegin()->second;
    if (m_outline.count() > MaxVertices) {
        m_outline.smooth(MaxVertices);
        m_outline.removeCollinearPoints(1e-10);
    }
    return Found;
}

Tvl::Math::PolyLine3D GridOutlineSearch::reduced(const Tvl::Math::PolyLine3D &outline, int percent)
{
    Tvl::Math::PolyLine3D result = outline;
    if (percent <= 0)
        return result;
    const int64_t n = outline.count();
    // Integer division rounds down: 200 vertices reduced by 25 percent aim at 150, while 3 reduced
    // by 70 percent give 0 and stay unchanged. A percent of 100 or more also leaves the outline as
    // it is.
    const int64_t m = (100 - percent) * n / 100;
    if (m >= 1 && n >= m)
        result.smooth(uint32_t(m));
    return result;
}
