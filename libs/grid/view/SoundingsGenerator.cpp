#include "grid/view/SoundingsGenerator.h"

#include "grid/Grid.h"
#include "grid/Partition.h"
#include "grid/tools/CellIteratorByAttribute.h"
#include "grid/tools/GridCellAttribute.h"
#include "grid/tools/PartitionIteratorAll.h"
#include "util/IProgress.h"
#include "util/ProgressStepRelay.h"

#include <nanoflann.hpp>

#include <algorithm>
#include <QFile>

namespace Tvl::Grid {

namespace {

struct SoundingCloud
{
    const SoundingList *list = nullptr;

    size_t kdtree_get_point_count() const { return list->size(); }
    double kdtree_get_pt(size_t i, size_t dim) const
    {
        return dim == 0 ? (*list)[i].x : (*list)[i].y;
    }
    template <class Box> bool kdtree_get_bbox(Box &) const { return false; }
};

using SoundingTree = nanoflann::KDTreeSingleIndexAdaptor<
    nanoflann::L2_Simple_Adaptor<double, SoundingCloud>, SoundingCloud, 2, size_t>;

} // namespace

SoundingsGenerator::SoundingsGenerator(
    ISoundingsProvider *provider, const SoundingsGeneratorOptions &options)
    : m_provider(provider)
    , m_options(options)
{
}

SoundingsGenerator::~SoundingsGenerator() = default;

SoundingsRequest SoundingsGenerator::requestFor(const SoundingsGeneratorOptions &options)
{
    SoundingsRequest request;
    request.reduction = options.selectMode == 1 ? 1 : options.selectMode == 2 ? 2 : 0;
    request.squareSize = options.selectDistance / 10.0;
    request.includeInterpolated = options.includeInterpolated;
    return request;
}

bool SoundingsGenerator::generate(
    Grid &grid, const Math::OrientedBox2D &area, Util::IProgress *progress)
{
    m_result.clear();
    m_grid = &grid;
    return m_options.selectMode == 10 ? generateGridded(area, progress)
                                      : generateThinned(area, progress);
}

bool SoundingsGenerator::generateGridded(const Math::OrientedBox2D &area, Util::IProgress *progress)
{
    const double cellSize = m_grid->cellSize();
    int64_t step = cellSize > 0.0 ? int64_t(m_options.selectDistance / cellSize) : 1;
    if (step <= 0)
        step = 1;
    CellIteratorByAttribute cells(*m_grid, area.boundingRect(), m_options.gridCellAttribute);
    bool done = false;
    while (true) {
        const double value = cells.nextValue(done);
        if (done)
            break;
        int32_t column = 0;
        int32_t row = 0;
        cells.cells().cellIndex(column, row);
        if (value != NoAttributeValue && column % step == 0 && row % step == 0) {
            const Math::Point3D c = cells.cells().cellCentre();
            sSounding s;
            s.x = c.x;
            s.y = c.y;
            s.z = value;
            m_result.push_back(s);
        }
        if (progress && progress->setProgress(cells.progress()))
            break;
    }
    return !m_result.empty();
}

bool SoundingsGenerator::generateThinned(const Math::OrientedBox2D &area, Util::IProgress *progress)
{
    if (!m_provider)
        return false;
    const double d = m_options.selectDistance;
    const double d2 = d * d;
    const double margin = 1.025 * d;
    const SoundingsRequest request = requestFor(m_options);
    PartitionIteratorAll partitions(*m_grid, 0);
    Util::ProgressStepRelay relay(progress, std::max(1, partitions.selectedCount()));
    std::vector<std::pair<size_t, double>> found;
    nanoflann::SearchParams params;
    params.sorted = false;
    while (Partition *partition = partitions.next()) {
        const Math::Rect2D own = partition->extent();
        if (area.isNull() || area.intersectsRect(own)) {
            const Math::Rect2D grown(
                own.left - margin, own.top + margin, own.right + margin, own.bottom - margin);
            std::shared_ptr<SoundingList> list
                = m_provider->soundings(Math::OrientedBox2D(grown), &relay, request);
            if (list && !list->empty()) {
                for (sSounding &s : *list) {
                    s.flags = 0;
                    if (!own.containsXY(s.x, s.y))
                        s.flags |= sSounding::OutsidePartition;
                }
                if (m_options.selectMode == 2) {
                    std::sort(list->begin(), list->end(),
                        [](const sSounding &a, const sSounding &b) { return a.z < b.z; });
                } else {
                    std::sort(list->begin(), list->end(),
                        [](const sSounding &a, const sSounding &b) { return a.z > b.z; });
                }
                SoundingCloud cloud{list.get()};
                SoundingTree tree(2, cloud, nanoflann::KDTreeSingleIndexAdaptorParams(10));
                tree.buildIndex();
                // Soundings chosen in earlier partitions keep theirs out across the border.
                for (const sSounding &earlier : m_result) {
                    if (earlier.x + margin > own.left && earlier.x - margin < own.right
                        && earlier.y + margin > own.bottom && earlier.y - margin < own.top) {
                        const double q[2] = {earlier.x, earlier.y};
                        tree.radiusSearch(q, d2, found, params);
                        for (const auto &f : found)
                            (*list)[f.first].flags |= sSounding::Suppressed;
                    }
                }
                for (size_t i = 0; i < list->size(); ++i) {
                    sSounding &s = (*list)[i];
                    if (s.flags & (sSounding::Suppressed | sSounding::Chosen))
                        continue;
                    const double q[2] = {s.x, s.y};
                    tree.radiusSearch(q, d2, found, params);
                    if (found.size() < 2) {
                        s.flags |= sSounding::Chosen;
                        continue;
                    }
                    bool nearChosen = false;
                    for (const auto &f : found) {
                        if (f.first != i && ((*list)[f.first].flags & sSounding::Chosen))
                            nearChosen = true;
                    }
                    if (nearChosen) {
                        s.flags |= sSounding::Suppressed;
                        continue;
                    }
                    s.flags |= sSounding::Chosen;
                    for (const auto &f : found) {
                        if (f.first != i)
                            (*list)[f.first].flags |= sSounding::Suppressed;
                    }
                }
                for (const sSounding &s : *list) {
                    if ((s.flags & (sSounding::Chosen | sSounding::OutsidePartition))
                        == sSounding::Chosen)
                        m_result.push_back(s);
                }
            }
        }
        ++relay.nStep;
        if (progress && progress->isCancelled())
            return false;
    }
    return true;
}

bool SoundingsGenerator::writeToFile(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // asprintf formats in the C locale whatever the user's.
    for (const sSounding &s : m_result) {
        if (file.write(QString::asprintf("%d,%d,%d,%.3f,%.3f,%.3f\n", s.id1, s.id2, s.id3, s.x,
                           s.y, s.z)
                           .toLatin1())
            < 0)
            return false;
    }
    return file.flush();
}

} // namespace Tvl::Grid
