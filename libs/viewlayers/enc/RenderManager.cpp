/*
 * Schedules and runs the background drawing of chart cells. A request finds the cells in an
 * enlarged view and queues one job per cell; the timer starts the queued jobs on pool threads, and
 * each finished tile comes back through a slot that closes its job and emits it. A cell that
 * finishes loading repeats the last request, which brings its tile in. The job map, keyed by cell
 * index, ties these steps together, while a worker gets its own copy of the job's input.
 */
#include "viewlayers/enc/RenderManager.h"

#include "viewlayers/enc/S57CellManager.h"
#include "viewlayers/enc/S57Portrayal.h"

#include <QFutureWatcher>
#include <QtConcurrent>

#include <cmath>

namespace Tvl::Enc {

namespace {

// Needs at least one point, as the first one seeds the rectangle.
Math::Rect2D boundsOf(const std::vector<Math::Point3D> &points)
{
    Math::Rect2D r(points.front().x, points.front().y, points.front().x, points.front().y);
    for (const auto &p : points)
        r.extendTo(p.x, p.y);
    return r;
}

// All four corners are needed, not two: a transform may turn or skew the rectangle, and the box
// around the moved corners is then taken with boundsOf.
std::vector<Math::Point3D> cornersOf(const Math::Rect2D &r)
{
    return {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
}

} // namespace

RenderManager::RenderManager(const QString &presentationFolder, double dotsPerMetre, QObject *parent, S57CellManager *cells)
    : QObject(parent)
    , m_tables(std::make_shared<LookupTables>())
{
    // Lets the tile vector travel through queued signal connections.
    qRegisterMetaType<std::vector<Util::Tile_Ptr>>();
    m_tables->load(presentationFolder);
    // Symbols are drawn with the loaded tables, so this has to follow load and come before the
    // timer can start a job.
    m_tables->prepareSymbols(dotsPerMetre);
    connect(&m_timer, &QTimer::timeout, this, &RenderManager::onTimer);
    m_timer.start(200);
    m_cells = cells ? cells : S57CellManager::instance();
    connect(m_cells, &S57CellManager::cellLoaded, this, &RenderManager::onCellLoaded);
}

RenderManager::~RenderManager()
{
    m_timer.stop();
}

std::vector<int> RenderManager::requestTiles(
    const EncDisplaySettings &settings, const Util::ViewPortInfo &viewPort, double displayScale)
{
    std::vector<int> indexes;
    if (!geoTransform || !m_cells || viewPort.area().isNull() || viewPort.screenSize().width() < 1
        || viewPort.screenSize().height() < 1)
        return indexes;
    m_tables->setColorScheme(settings.colorScheme);
    // Both views are kept: the plain one to repeat the request, as this method enlarges it again,
    // and the enlarged one to test whether a newly loaded cell matters.
    m_lastViewPort = viewPort;
    m_enlargedViewPort = viewPort;
    m_enlargedViewPort.scaleBy(areaFactor);
    m_lastScale = displayScale;
    m_lastSettings = settings;

    const Math::Rect2D area = viewRectToGeo(m_enlargedViewPort.area().boundingRect());
    // The second argument also starts loading cells that are not loaded yet.
    for (const S57Cell_Ptr &cell : m_cells->cellsInRect(area, true)) {
        // A cell that cannot be read never delivers: listing it would keep a blocking render
        // waiting for it until the user cancels.
        if (cell->loadState == S57Cell::Failed)
            continue;
        indexes.push_back(cell->index);
        // Loading cells follow their cellLoaded.
        if (cell->loadState != S57Cell::Loading)
            renderCell(cell, settings, m_enlargedViewPort, displayScale);
    }
    return indexes;
}

Math::Rect2D RenderManager::catalogBounds() const
{
    return m_cells ? m_cells->catalog().bounds() : Math::Rect2D();
}

void RenderManager::renderCell(const S57Cell_Ptr &cell, const EncDisplaySettings &settings,
    const Util::ViewPortInfo &viewPort, double displayScale)
{
    // Computed once per cell and then reused. A failed transform leaves it null, so the next
    // request tries again.
    if (cell->viewBounds.isNull()) {
        const Math::Rect2D bounds = geoRectToView(cell->bounds);
        if (!bounds.isNull())
            cell->viewBounds = bounds;
    }
    if (cell->viewBounds.isNull() || !cell->viewBounds.intersects(viewPort.area().boundingRect()))
        return;
    queueJob({settings, viewPort, displayScale, cell, geoTransform, m_tables, cell->viewBounds});
}

void RenderManager::queueJob(const sInput &input)
{
    const int key = input.cell->index;
    // A cell has at most one entry. If its job is already running, the new input waits here and
    // the count makes jobFinished put the job up for another run.
    auto it = m_jobs.find(key);
    if (it == m_jobs.end()) {
        m_jobs[key] = Job{input, 0, false};
        return;
    }
    it->second.input = input;
    ++it->second.refreshCount;
}

void RenderManager::onTimer()
{
    for (auto &[index, job] : m_jobs) {
        if (job.started)
            continue;
        // The entry stays in the map while its job runs; this mark keeps later ticks from starting
        // it twice.
        job.started = true;
        auto *watcher = new QFutureWatcher<Util::Tile_Ptr>();
        // Connected before the future is set, so even a job that ends at once is reported.
        connect(watcher, &QFutureWatcher<Util::Tile_Ptr>::finished, this, &RenderManager::onTileRendered);
        // The input is copied for the worker, so queueJob may replace the stored one meanwhile.
        watcher->setFuture(QtConcurrent::run(&RenderManager::renderJob, job.input));
    }
}

Util::Tile_Ptr RenderManager::renderJob(sInput in)
{
    // The tile covers just the part of the view that the cell's bounds reach.
    const Math::Rect2D area = in.viewPort.area().boundingRect().intersected(in.viewBounds);
    auto tile = std::make_shared<Util::Tile>(in.cell->index, 0, 0, area);
    tile->opacity = 1.0;
    tile->value = in.cell->index;
    tile->drawOrder = 0;
    // A tile is returned even with nothing to draw, because onTileRendered needs it to close the
    // job.
    if (area.isNull())
        return tile;
    tile->drawOrder = in.cell->usageBand;
    double w = in.viewPort.pixelsPerUnitX() * (area.right - area.left);
    double h = in.viewPort.pixelsPerUnitY() * (area.top - area.bottom);
    // When the image cannot be allocated, the next try has three quarters of the width and height:
    // 4000 by 2000, then 3000 by 1500. It gives up once the height is 1 or less, and the tile then
    // goes back undrawn.
    while (h > 1.0) {
        const bool made = tile->allocateImage(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)),
            QImage::Format_ARGB32_Premultiplied);
        w *= 0.75;
        h *= 0.75;
        if (made) {
            S57Portrayal portrayal(in.geoTransform, in.tables, in.settings, in.displayScale, in.viewPort.pixelsPerMeter());
            portrayal.renderCell(*tile, *in.cell, 360.0 - in.viewPort.rotation());
            break;
        }
    }
    return tile;
}

void RenderManager::onTileRendered()
{
    auto *watcher = static_cast<QFutureWatcher<Util::Tile_Ptr> *>(sender());
    const Util::Tile_Ptr tile = watcher->result();
    watcher->deleteLater();
    if (!tile)
        return;
    // The value holds the cell index set in renderJob, which is the job's key. Closing the job
    // before the signal lets a receiver see an up-to-date pendingJobs.
    jobFinished(static_cast<int>(tile->value));
    std::vector<Util::Tile_Ptr> tiles;
    if (!tile->image.isNull())
        tiles.push_back(tile);
    // Emitted with an empty list too, so receivers hear of jobs that drew nothing.
    emit tilesReady(tiles);
}

void RenderManager::jobFinished(int index)
{
    const auto it = m_jobs.find(index);
    if (it == m_jobs.end())
        return;
    // Newer input arrived since the job was queued: the entry stays and the next tick renders it.
    // Several requests collapse into one more run.
    if (it->second.refreshCount != 0) {
        it->second.refreshCount = 0;
        it->second.started = false;
        return;
    }
    m_jobs.erase(it);
}

void RenderManager::onCellLoaded(const QString &, int, const Math::Rect2D &bounds)
{
    if (!geoTransform)
        return;
    auto corners = cornersOf(bounds);
    for (auto &p : corners)
        geoTransform->transform(p);
    // Repeating the whole request also gives cells held back by the parallel load limit another
    // chance to load.
    if (boundsOf(corners).intersects(m_enlargedViewPort.area().boundingRect()))
        requestTiles(m_lastSettings, m_lastViewPort, m_lastScale);
}

Math::Rect2D RenderManager::viewRectToGeo(const Math::Rect2D &rect) const
{
    if (!geoTransform)
        return {};
    auto corners = cornersOf(rect);
    for (auto &p : corners)
        geoTransform->inverseTransform(p);
    return boundsOf(corners);
}

Math::Rect2D RenderManager::geoRectToView(const Math::Rect2D &rect) const
{
    if (!geoTransform)
        return {};
    auto corners = cornersOf(rect);
    // One corner that cannot be transformed voids the result; renderCell takes null as "no bounds
    // yet" and queues nothing.
    for (auto &p : corners)
        if (!geoTransform->transform(p))
            return {};
    return boundsOf(corners);
}

} // namespace Tvl::Enc
