/*
 * Shows chart cells as tiles that a render manager produces and the tile base class draws. A
 * changed view leads to a tile request at the computed display scale; finished tiles come back by
 * signal, go into the level set and trigger a repaint of their area. Blocking output uses the same
 * request but waits for the tiles. The layer and the manager share one geographic transform, which
 * is dropped on a change of coordinate system and rebuilt on the next view update or render.
 */
#include "viewlayers/EncLayer.h"

#include "geodesy/CrsText.h"
#include "geodesy/GeoTransform.h"
#include "math/Ellipsoid.h"
#include "util/FilePaths.h"
#include "util/IProgress.h"
#include "view/LayerKindRegistry.h"
#include "viewlayers/ViewLayerResources.h"
#include "viewlayers/enc/EncCatalog.h"
#include "viewlayers/enc/RenderManager.h"
#include "viewlayers/enc/S57CellManager.h"

#include <QDebug>
#include <QMutex>
#include <QThread>

#include <algorithm>

namespace Tvl::ViewLayers {

namespace {

bool sameArea(const Util::ViewPortInfo &a, const Util::ViewPortInfo &b)
{
    return a.area() == b.area() && a.screenSize() == b.screenSize();
}

} // namespace

// The base class gets the address of m_tileLevels before that member is constructed, so its
// constructor must not read through the pointer.
EncLayer::EncLayer(QObject *parent)
    : TileLayer(&m_tileLevels, parent)
{
    registerViewLayerResources();
    View::LayerSettings record;
    record.Type = View::LayerKindS57Enc;
    record.ID = 0;
    record.Visible = true;
    record.ReadOnly = false;
    setLayerSettings(record);
    m_tileLevels.name.clear();
    m_tileLevels.extent = {0.0, 0.0, 0.0, 0.0};
    m_tileLevels.tileSize = 0;
    m_tileLevels.flag = 1;
    m_tileLevels.resolution = 0.0;
}

EncLayer::~EncLayer() = default;

void EncLayer::ensureRenderManager()
{
    if (m_renderManager)
        return;
    const QString folder = Util::appDataFolder(false) + QStringLiteral("/EncPresLib");
    m_renderManager = std::make_shared<Enc::RenderManager>(folder, m_viewPort.pixelsPerMeter(), this);
    // With an automatic connection, tiles emitted from another thread are queued and stored in the
    // layer's own thread.
    connect(m_renderManager.get(), &Enc::RenderManager::tilesReady, this, &EncLayer::takeTiles, Qt::AutoConnection);
}

// Needs the render manager to exist, so ensureRenderManager() has to be called first. Without a
// coordinate system no transform is made, and displayScale() then returns 0.
void EncLayer::ensureGeoTransform()
{
    if (m_crs.kind == Math::CRSDef::KindNone || m_geoTransform)
        return;
    m_geoTransform = std::make_shared<GDALWrapper::GeoTransform>(Math::CRSDef(4326), GDALWrapper::normalizedCrs(m_crs), 1);
    m_renderManager->geoTransform = m_geoTransform;
    // Empties the bounds held by the cells, so that none remain from an earlier coordinate system.
    for (const auto &cell : m_renderManager->cellManager()->cells())
        cell->viewBounds = Math::Rect2D();
}

double EncLayer::displayScale(const Util::ViewPortInfo &vp) const
{
    if (!m_geoTransform)
        return 0.0;
    const int width = vp.screenSize().width();
    const int height = vp.screenSize().height();
    const int x = width / 2;
    // The distance is measured down the middle column, from the first to the last pixel row, after
    // both ends are turned back into longitude and latitude.
    const QPointF top = vp.screenToWorld().map(QPointF(x, 0));
    const QPointF bottom = vp.screenToWorld().map(QPointF(x, height - 1));
    Math::Point3D a(top.x(), top.y(), 0.0);
    Math::Point3D b(bottom.x(), bottom.y(), 0.0);
    m_geoTransform->inverseTransform(a);
    m_geoTransform->inverseTransform(b);
    const double d = Math::ellipsoidDistance(a.y, a.x, b.y, b.x, 6378137.0, 298.257223563);
    if (height <= 0 || vp.pixelsPerMeter() <= 0.0)
        return 0.0;
    // Ground length divided by the physical height of the view: 1000 pixels at 4000 pixels per
    // metre are 0.25 m, so 2500 m of ground give a scale of 10000.
    return d / (height / vp.pixelsPerMeter());
}

bool EncLayer::updateViewPort(const Util::ViewPortInfo &viewPort)
{
    ensureRenderManager();
    ensureGeoTransform();
    // The comparison with the previous view comes before the base class receives the new one.
    if (!sameArea(viewPort, m_viewPort))
        m_renderManager->requestTiles(m_displaySettings, viewPort, displayScale(viewPort));
    TileLayer::updateViewPort(viewPort);
    return true;
}

void EncLayer::putTiles(const std::vector<Util::Tile_Ptr> &tiles, Math::Rect2D &dirty)
{
    for (const auto &tile : tiles) {
        if (tile->level >= 0 && tile->level < static_cast<int>(m_tileLevels.levels.size()))
            m_tileLevels.levels[tile->level].putTile(tile);
        // A tile whose level is outside the level set is not stored, yet its area still counts as
        // changed.
        dirty.unite(tile->viewPort.area().boundingRect());
    }
}

void EncLayer::takeTiles(const std::vector<Util::Tile_Ptr> &tiles)
{
    Math::Rect2D dirty;
    putTiles(tiles, dirty);
    if (dirty.isNull())
        return;
    m_level = -1;
    TileLayer::updateViewPort(m_viewPort);
    emit HasUpdate(dirty);
}

bool EncLayer::render(const Util::ViewPortInfo &viewPort, QPainter *painter, Util::IProgress *progress)
{
    clear();
    m_viewPort = viewPort;
    ensureRenderManager();
    ensureGeoTransform();
    const double scale = displayScale(viewPort);

    // This thread sleeps in the loop below and would not process queued deliveries, so the normal
    // slot is replaced by a direct connection that runs in the emitting thread.
    disconnect(m_renderManager.get(), &Enc::RenderManager::tilesReady, this, &EncLayer::takeTiles);
    auto outstanding = std::make_shared<std::vector<int>>();
    auto lock = std::make_shared<QMutex>();
    connect(
        m_renderManager.get(), &Enc::RenderManager::tilesReady, this,
        [this, outstanding, lock](std::vector<Util::Tile_Ptr> tiles) {
            Math::Rect2D dirty;
            putTiles(tiles, dirty);
            QMutexLocker locker(lock.get());
            for (const auto &tile : tiles) {
                const int value = static_cast<int>(tile->value);
                outstanding->erase(std::remove(outstanding->begin(), outstanding->end(), value), outstanding->end());
                qDebug() << "tile ready" << tile->value;
            }
        },
        Qt::DirectConnection);
    m_renderManager->areaFactor = 1;
    {
        // Holding the lock across the request makes a tile that finishes early wait until the list
        // is filled; otherwise its number would be erased before it was entered and the loop would
        // wait for it forever.
        QMutexLocker locker(lock.get());
        *outstanding = m_renderManager->requestTiles(m_displaySettings, viewPort, scale);
    }
    const int total = static_cast<int>(outstanding->size());
    for (;;) {
        int left = 0;
        {
            QMutexLocker locker(lock.get());
            left = static_cast<int>(outstanding->size());
        }
        if (left == 0)
            break;
        QThread::msleep(1);
        // The division cannot meet a total of 0, because a remaining cell means that the request
        // listed at least one.
        if (progress && progress->setProgress(left * 100 / total))
            break;
    }
    m_renderManager->disconnect();
    TileLayer::updateViewPort(viewPort);
    paint(painter);
    return true;
}

void EncLayer::paint(QPainter *painter)
{
    TileLayer::paint(painter);
}

Math::Rect2D EncLayer::boundingRect() const
{
    if (!m_renderManager || !m_geoTransform)
        return {};
    const Math::Rect2D geo = m_renderManager->catalogBounds();
    if (geo.isNull())
        return {};
    Math::Rect2D result;
    bool first = true;
    // The result is the upright rectangle around the four transformed corners. The first corner
    // sets it, so the origin is not drawn into the bounds by accident.
    for (Math::Point3D p : {geo.topLeft(), geo.topRight(), geo.bottomRight(), geo.bottomLeft()}) {
        m_geoTransform->transform(p);
        if (first)
            result.set(p.x, p.y, p.x, p.y);
        else
            result.extendTo(p.x, p.y);
        first = false;
    }
    return result;
}

void EncLayer::refresh()
{
    clear();
    TileLayer::refresh();
}

void EncLayer::clear()
{
    m_tileLevels.clearTiles();
    TileLayer::clear();
}

// Ignores the press, so no base class handling runs for it.
void EncLayer::mousePressEvent(QMouseEvent *) { }

void EncLayer::setCrs(const Math::CRSDef &crs)
{
    if (crs.kind == m_crs.kind && crs.definition == m_crs.definition)
        return;
    TvlPlotLayer::setCrs(crs);
    clear();
    // Both holders let go of the old transform, since ensureGeoTransform() builds a new one only
    // while the layer has none.
    m_geoTransform.reset();
    if (m_renderManager)
        m_renderManager->geoTransform.reset();
}

void EncLayer::applySettings(const QVariantMap &settings)
{
    m_displaySettings.fromVariantMap(settings);
    const Enc::EncCatalog catalog(true);
    const bool rebuilt = Enc::S57CellManager::instance()->setCatalog(catalog, settings.isEmpty());
    // An empty map discards the tiles in every case; otherwise they go only when the catalogue
    // call reports a rebuild.
    if (rebuilt || settings.isEmpty())
        clear();
}

QVariantMap EncLayer::settings() const
{
    return m_displaySettings.toVariantMap();
}

} // namespace Tvl::ViewLayers
