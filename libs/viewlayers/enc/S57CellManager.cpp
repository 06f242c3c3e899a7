/*
 * Holds the chart cells of the current catalogue and loads their contents in the background. A
 * query by rectangle picks and orders the cells and may start loads; each load fills a separate
 * cell record on a pool thread, and the finishing slot swaps that record in for the registered one
 * or marks the cell as failed. A counter of running loads limits how many go at once, and the
 * cell's load state keeps it from being loaded twice.
 */
#include "viewlayers/enc/S57CellManager.h"

#include "util/ProgressDummy.h"
#include "viewlayers/enc/S57CellReader.h"

#include <QDebug>
#include <QFutureWatcher>
#include <QtConcurrent>

#include <algorithm>

namespace Tvl::Enc {

S57CellManager::S57CellManager(QObject *parent)
    : QObject(parent)
{
    // Before any load thread exists: the driver reads its options process-wide.
    S57CellReader::setDriverOptions();
}

S57CellManager *S57CellManager::instance()
{
    // Made on the first call and kept for the life of the process.
    static S57CellManager *manager = new S57CellManager(nullptr);
    return manager;
}

bool S57CellManager::setCatalog(const EncCatalog &catalog, bool force)
{
    // An unchanged catalogue keeps the cells and what they have loaded, unless a rebuild is
    // forced.
    if (catalog == m_catalog && !force)
        return false;
    m_catalog = catalog;
    m_cells.clear();
    for (const auto &[key, entry] : catalog.cells) {
        auto cell = std::make_shared<S57Cell>();
        cell->name = entry.id;
        cell->fileName = entry.fileName;
        cell->modificationTime = entry.modificationTime;
        cell->usageBand = entry.usageBand;
        cell->bounds = entry.bounds;
        m_cells.push_back(cell);
    }
    // Indexes must be in place before the signal, as receivers may query cells at once.
    renumberCells();
    emit hasInitialized();
    return true;
}

std::vector<S57Cell_Ptr> S57CellManager::cellsInRect(const Math::Rect2D &area, bool load)
{
    std::vector<S57Cell_Ptr> chosen;
    for (const auto &cell : m_cells)
        if (cell->bounds.intersects(area))
            chosen.push_back(cell);
    const Math::Point3D centre = area.center();
    auto distance = [&centre](const S57Cell_Ptr &c) {
        const Math::Point3D m = c->bounds.center();
        return (m.x - centre.x) * (m.x - centre.x) + (m.y - centre.y) * (m.y - centre.y);
    };
    // Lower usage bands come first, then the cells nearest the centre; squared distance is enough
    // for comparing. Bands 3, 1, 3 at distances 2, 9, 1 give the band 1 cell, then the one at 1,
    // then the one at 2. As loads are limited, this order also decides which cells load first.
    std::stable_sort(chosen.begin(), chosen.end(), [&](const S57Cell_Ptr &a, const S57Cell_Ptr &b) {
        if (a->usageBand != b->usageBand)
            return a->usageBand < b->usageBand;
        return distance(a) < distance(b);
    });
    if (load)
        for (const auto &cell : chosen)
            if (cell->loadState == S57Cell::NotLoaded)
                loadCellAsync(cell);
    return chosen;
}

S57Cell_Ptr S57CellManager::cellByIndex(int index) const
{
    for (const auto &cell : m_cells)
        if (cell->index == index)
            return cell;
    return {};
}

// An index is the position in the list, so it is valid only until the next catalogue.
void S57CellManager::renumberCells()
{
    for (size_t i = 0; i < m_cells.size(); ++i)
        m_cells[i]->index = static_cast<int>(i);
}

void S57CellManager::loadCellAsync(const S57Cell_Ptr &cell)
{
    // The cell stays NotLoaded, so a later cellsInRect with loading on tries it again.
    if (m_loadsInFlight >= MaxParallelLoads)
        return;
    // Set before the load starts, so that further queries skip this cell.
    cell->loadState = S57Cell::Loading;
    auto *watcher = new QFutureWatcher<LoadResult>();
    connect(watcher, &QFutureWatcher<LoadResult>::finished, this, &S57CellManager::onCellLoaded);
    watcher->setFuture(QtConcurrent::run(&S57CellManager::loadCell, cell->fileName));
    ++m_loadsInFlight;
}

S57CellManager::LoadResult S57CellManager::loadCell(const QString &fileName)
{
    LoadResult result;
    // The worker fills a record of its own; the registered cell is left alone until the swap in
    // onCellLoaded.
    result.cell = std::make_shared<S57Cell>();
    result.fileName = fileName;
    Util::ProgressDummy progress;
    S57CellReader reader(*result.cell, fileName, false);
    reader.read(progress);
    result.opened = reader.opened();
    return result;
}

void S57CellManager::onCellLoaded()
{
    // Counted down ahead of both outcomes, so a failure frees its place too, and a receiver of the
    // signals below can already start the next load.
    --m_loadsInFlight;
    auto *watcher = static_cast<QFutureWatcher<LoadResult> *>(sender());
    const LoadResult result = watcher->result();
    watcher->deleteLater();
    const S57Cell_Ptr &loaded = result.cell;

    if (!result.opened) {
        // The registered cell would otherwise wait in the loading state for ever, the chart
        // silently lacking it.
        for (const auto &cell : m_cells)
            if (cell->fileName == result.fileName && cell->loadState == S57Cell::Loading)
                cell->loadState = S57Cell::Failed;
        // The insert succeeds once per file name, so a repeated failure is not reported again.
        if (m_reportedFailures.insert(result.fileName).second) {
            const QString message = tr("The chart cell %1 cannot be read.").arg(result.fileName);
            qWarning().noquote() << message;
            emit cellFailed(result.fileName, message);
        }
        // Sent after a failure as well, so receivers learn that this load has ended.
        emit cellLoaded(loaded->fileName, 0, loaded->bounds);
        return;
    }

    for (auto &cell : m_cells) {
        // Matched by file name, since the catalogue may have been replaced and the cells
        // renumbered during the load.
        if (cell->fileName != loaded->fileName)
            continue;
        // The fresh record must take over the index before the swap, because render jobs and
        // cellByIndex identify the cell by it.
        loaded->index = cell->index;
        loaded->loadState = S57Cell::Loaded;
        // A new record goes in whole: render jobs still reading the old one keep it, so no
        // reader ever sees a half-copied cell.
        cell = loaded;
        break;
    }
    emit cellLoaded(loaded->fileName, loaded->index, loaded->bounds);
}

} // namespace Tvl::Enc
