#include "grid/export/GridExporterTvlRwsBBH.h"

#include "grid/Grid.h"
#include "grid/Partition.h"
#include "grid/export/BbhExportTask.h"
#include "grid/export/PartitionSoundings.h"
#include "grid/tools/PartitionIteratorArea.h"
#include "math/Rect2D.h"
#include "util/IOAccess.h"
#include "util/IProgress.h"
#include "util/WorkerBoss.h"

#include <QIODevice>
#include <QMutexLocker>

#include <algorithm>

namespace Tvl::Grid::Export {

namespace {

// Waits for the pool, dropping finished tasks and reporting; false when the user cancelled.
bool drainTasks(Util::WorkerBoss &pool, Util::IProgress *progress, int percent, bool final)
{
    for (;;) {
        pool.takeFinishedResults();
        if (progress != nullptr && progress->setProgress(percent)) {
            return false;
        }
        if (final ? !pool.hasUnfinished() : !pool.isSaturated()) {
            return true;
        }
        Util::WorkerBoss::processEventsAndSleep(5);
    }
}

// Cancels every task and waits until none runs, so that no task writes once the file is closed.
void stopAll(Util::WorkerBoss &pool)
{
    pool.cancelAll();
    while (pool.hasUnfinished()) {
        pool.takeFinishedResults();
        Util::WorkerBoss::processEventsAndSleep(5);
    }
}

} // namespace

bool GridExporterTvlRwsBBH::writeCells(Grid &grid, Util::IProgress *progress)
{
    device().write(BbhExportTask::Header);
    Util::WorkerBoss pool;
    const Math::Rect2D area = m_polygons.isEmpty() ? Math::Rect2D() : selectionBounds();
    PartitionIteratorArea partitions(area, grid, 0);
    int percent = 0;
    bool cancelled = false;
    for (Partition *partition = partitions.next(); partition != nullptr && !cancelled;
         partition = partitions.next()) {
        std::shared_ptr<BbhExportTask> task;
        {
            const QMutexLocker lock(pool.ioAccess());
            PartitionSoundings soundings(
                grid, *partition, PartitionSoundings::Kind::List, m_settings.Multiplier);
            soundings.collect(m_provider, m_polygons);
            BbhExportTask::Geometry geometry;
            geometry.originX = grid.cellGeometry().originX();
            geometry.originY = grid.cellGeometry().originY();
            geometry.cellSize = grid.cellSize();
            geometry.partitionColumn = partition->column();
            geometry.partitionRow = partition->row();
            task = std::make_shared<BbhExportTask>(
                soundings.lists(), geometry, m_settings.DecimalPrecision, device());
        }
        pool.addTask(task, true);
        cancelled = !drainTasks(pool, progress, percent, false);
        percent = std::max(0, partitions.progress() - 1);
        if (!cancelled && progress != nullptr && progress->setProgress(percent)) {
            cancelled = true;
        }
    }
    if (cancelled || !drainTasks(pool, progress, 100, true)) {
        stopAll(pool);
        return false;
    }
    return true;
}

} // namespace Tvl::Grid::Export
