#include "grid/export/GridExporterTvlShoalest.h"

#include "grid/Partition.h"
#include "grid/export/PartitionSoundings.h"
#include "grid/tools/PartitionIteratorArea.h"
#include "math/Rect2D.h"
#include "math/ScalarMath.h"

#include <algorithm>
#include <cmath>

namespace Tvl::Grid::Export {

namespace {

// Scaled values that lie a rounding error off a whole number (1000.29 x 100 is
// 100028.99999999999) are taken as that number, so that a value that already has d decimals
// is neither cut nor raised by one step.
double scaledSnapped(double value, double factor)
{
    const double scaled = value * factor;
    const double nearest = std::round(scaled);
    return std::fabs(scaled - nearest) <= 1e-9 * std::max(1.0, std::fabs(scaled)) ? nearest : scaled;
}

double cutToDecimals(double value, int d)
{
    const double factor = std::pow(10.0, d);
    if (!std::isfinite(value * factor)) {
        return value;
    }
    return std::trunc(scaledSnapped(value, factor)) / factor;
}

// Half away from zero to d + 1 decimals, then up to d decimals, counted in whole steps.
double shoalestHeight(double value, int d)
{
    const double fine = std::pow(10.0, d + 1);
    if (!std::isfinite(value * fine)) {
        return value;
    }
    const double steps = Math::roundToDecimals(value, d + 1) * fine;
    return std::ceil(std::round(steps) / 10.0) / (fine / 10.0);
}

} // namespace

bool GridExporterTvlShoalest::writeCells(Grid &grid, Util::IProgress *progress)
{
    const int d = std::max(0, m_settings.DecimalPrecision);
    m_writer.setXyzFormat(' ', d);
    const Math::Rect2D area = m_polygons.isEmpty() ? Math::Rect2D() : selectionBounds();
    PartitionIteratorArea partitions(area, grid, m_settings.LayerID);
    int last = -1;
    for (Partition *partition = partitions.next(); partition != nullptr;
         partition = partitions.next()) {
        PartitionSoundings soundings(grid, *partition, PartitionSoundings::Kind::Shoalest);
        soundings.collect(m_provider, m_polygons);
        for (const Math::Point3D &p : soundings.shoalest()) {
            if (p.z == PartitionSoundings::NoHeight) {
                continue;
            }
            m_writer.writeXyz(device(), cutToDecimals(p.x, d), cutToDecimals(p.y, d),
                shoalestHeight(p.z * m_settings.Multiplier, d));
        }
        if (reportProgress(progress, partitions.progress(), last)) {
            return false;
        }
    }
    return true;
}

} // namespace Tvl::Grid::Export
