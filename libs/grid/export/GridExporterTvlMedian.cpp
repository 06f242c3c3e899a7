#include "grid/export/GridExporterTvlMedian.h"

#include "grid/Partition.h"
#include "grid/export/PartitionSoundings.h"
#include "grid/tools/PartitionIteratorArea.h"
#include "math/Rect2D.h"

#include <algorithm>

namespace Tvl::Grid::Export {

bool GridExporterTvlMedian::writeCells(Grid &grid, Util::IProgress *progress)
{
    m_writer.setXyzFormat(' ', m_settings.DecimalPrecision);
    const Math::Rect2D area = m_polygons.isEmpty() ? Math::Rect2D() : selectionBounds();
    PartitionIteratorArea partitions(area, grid, m_settings.LayerID);
    int last = -1;
    for (Partition *partition = partitions.next(); partition != nullptr;
         partition = partitions.next()) {
        PartitionSoundings soundings(grid, *partition, PartitionSoundings::Kind::List);
        soundings.collect(m_provider, m_polygons);
        for (std::vector<Math::Point3D> list : soundings.lists()) {
            if (list.empty()) {
                continue;
            }
            std::stable_sort(list.begin(), list.end(),
                [](const Math::Point3D &a, const Math::Point3D &b) { return a.z < b.z; });
            const Math::Point3D &median = list[list.size() / 2];
            m_writer.writeXyz(device(), median.x, median.y, median.z);
        }
        if (reportProgress(progress, partitions.progress(), last)) {
            return false;
        }
    }
    return true;
}

} // namespace Tvl::Grid::Export
