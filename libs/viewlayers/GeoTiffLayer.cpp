#include "viewlayers/GeoTiffLayer.h"

#include "geodesy/GeoTransform.h"
#include "geodesy/OgrConversions.h"
#include "geodesy/RasterTileReader.h"
#include "math/PolyLine3D.h"
#include "util/FilePaths.h"
#include "util/IProgress.h"
#include "view/LayerKindRegistry.h"

#include <QFutureWatcher>
#include <QThread>
#include <QtConcurrent>

#include <cmath>

namespace Tvl::ViewLayers {

namespace {

const QString kFileName = QStringLiteral("FileName");
const QString kMaskColor = QStringLiteral("MaskColor");
const QString kOpacity = QStringLiteral("Opacity");
const QString kUseMaskColor = QStringLiteral("UseMaskColor");
const QString kIgnoreCrs = QStringLiteral("IgnoreGTiffCRS");

// Alpha 0 with a blue of 19: transparent, and told apart from pixels that were black.
constexpr QRgb kMaskedPixel = 19u;

double distance(const Math::Point3D &a, const Math::Point3D &b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

double gridBearing(const Math::Point3D &from, const Math::Point3D &to)
{
    double degrees = std::atan2(to.x - from.x, to.y - from.y) * 180.0 / M_PI;
    if (degrees < 0.0)
        degrees += 360.0;
    return degrees;
}

// The tile's footprint carried into the target system as an oriented rectangle.
bool reproject(Util::Tile &tile, Math::IGeoTransform &transform)
{
    const Math::PolyLine3D ring = tile.viewPort.area().toPolyLine();
    if (ring.count() < 4)
        return false;
    Math::Point3D c[4] = { ring[0], ring[1], ring[2], ring[3] };
    Math::Point3D centre = tile.viewPort.area().center();
    bool ok = transform.transform(centre);
    for (Math::Point3D &p : c)
        ok = transform.transform(p) && ok;
    if (!ok)
        return false;
    const double width = (distance(c[0], c[1]) + distance(c[2], c[3])) / 2.0;
    const double length = (distance(c[1], c[2]) + distance(c[0], c[3])) / 2.0;
    tile.viewPort.setAreaAndSize(
        Math::OrientedBox2D(centre, width, length, gridBearing(c[0], c[3])), tile.image.size());
    return true;
}

} // namespace

GeoTiffLayer::GeoTiffLayer(QObject *parent)
    : TileLayer(&m_tileLevels, parent)
{
    View::LayerSettings record;
    record.Type = View::LayerKindGeoTiff;
    record.properties = settings();
    setLayerSettings(record);
}

GeoTiffLayer::~GeoTiffLayer() = default;

bool GeoTiffLayer::load(const QString &fileName, const QColor &maskColor, bool useMaskColor,
    bool ignoreFileCrs, int opacity, bool force)
{
    const double fileTime = Util::fileLatestTime(fileName, false);
    if (!force && fileName == m_fileName && maskColor == m_maskColor
        && useMaskColor == m_useMaskColor && ignoreFileCrs == m_ignoreFileCrs
        && opacity == m_opacity && fileTime == m_fileTime && !m_tileLevels.isEmpty())
        return false;

    m_tileLevels.clearTiles();
    m_fileName = fileName;
    m_fileTime = fileTime;
    m_maskColor = maskColor;
    m_useMaskColor = useMaskColor;
    m_ignoreFileCrs = ignoreFileCrs;
    m_opacity = opacity;
    m_loading = true;

    // Each read has its own watcher; the one that finishes last wins.
    // Owned by the layer, so a layer deleted during a read takes its watcher along.
    auto *watcher = new QFutureWatcher<Util::TileCollection>(this);
    connect(watcher, &QFutureWatcher<Util::TileCollection>::finished, this,
        &GeoTiffLayer::onReadFinished);
    watcher->setFuture(QtConcurrent::run(
        &GeoTiffLayer::readTiles, m_fileName, m_maskColor, m_useMaskColor, m_opacity));
    m_pendingRead = watcher;
    return true;
}

Util::TileCollection GeoTiffLayer::readTiles(
    const QString &fileName, QColor maskColor, bool useMaskColor, int opacity)
{
    GDALWrapper::RasterTileReader reader(fileName);
    Util::TileCollection collection = reader.load(TileSize);
    collection.crs = Math::CRSDef::fromProj4(GDALWrapper::wktToProj4(reader.projection()));
    if (!useMaskColor && opacity == 100)
        return collection;

    const QRgb mask = maskColor.rgba();
    const int alpha = static_cast<int>(opacity / 100.0 * 255.0);
    for (const auto &entry : collection.tiles()) {
        QImage &image = entry.second->image;
        if (image.isNull())
            continue;
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (useMaskColor && line[x] == mask)
                    line[x] = kMaskedPixel;
                else if (opacity != 100 && qAlpha(line[x]) != 0)
                    line[x] = (line[x] & 0x00ffffffu) | (static_cast<QRgb>(alpha & 0xff) << 24);
            }
        }
    }
    return collection;
}

void GeoTiffLayer::onReadFinished()
{
    if (auto *watcher = dynamic_cast<QFutureWatcher<Util::TileCollection> *>(sender()))
        takeTiles(watcher);
}

void GeoTiffLayer::takeTiles(QFutureWatcher<Util::TileCollection> *watcher)
{
    // Taken once: by its finished signal or by a render that found it done.
    disconnect(watcher, nullptr, this, nullptr);
    if (watcher == m_pendingRead)
        m_pendingRead = nullptr;
    const Util::TileCollection collection = watcher->result();

    m_tileLevels.clearTiles();
    m_tileLevels.flag = 1;

    std::unique_ptr<GDALWrapper::GeoTransform> transform;
    if (!m_ignoreFileCrs && collection.crs.kind != Math::CRSDef::KindNone
        && m_crs.kind != Math::CRSDef::KindNone)
        transform = std::make_unique<GDALWrapper::GeoTransform>(collection.crs, m_crs, 1);

    Math::Rect2D dirty;
    bool first = true;
    for (const auto &entry : collection.tiles()) {
        const Util::Tile_Ptr &tile = entry.second;
        if (transform && !reproject(*tile, *transform))
            qDebug() << "GeoTiffLayer: a tile of" << m_fileName << "could not be reprojected";
        if (tile->level >= 0 && tile->level < static_cast<int>(m_tileLevels.levels.size()))
            m_tileLevels.levels[tile->level].putTile(tile);
        const Math::Rect2D r = tile->viewPort.area().boundingRect();
        if (first)
            dirty = r;
        else
            dirty.set(std::min(dirty.left, r.left), std::max(dirty.top, r.top),
                std::max(dirty.right, r.right), std::min(dirty.bottom, r.bottom));
        first = false;
    }

    m_loading = false;
    watcher->deleteLater();

    if (!first && !dirty.isNull() && dirty.left <= dirty.right && dirty.bottom <= dirty.top) {
        m_level = -1;
        if (parent()) {
            TileLayer::updateViewPort(m_viewPort);
            emit HasUpdate(dirty);
        }
    }
}

void GeoTiffLayer::setCrs(const Math::CRSDef &crs)
{
    if (crs.kind == m_crs.kind && crs.definition == m_crs.definition)
        return;
    TvlPlotLayer::setCrs(crs);
    if (!m_ignoreFileCrs && !m_fileName.isEmpty())
        load(m_fileName, m_maskColor, m_useMaskColor, m_ignoreFileCrs, m_opacity, true);
}

bool GeoTiffLayer::render(
    const Util::ViewPortInfo &viewPort, QPainter *painter, Util::IProgress *progress)
{
    while (m_loading) {
        // A finished read is taken here, so a reporter that processes no events cannot keep
        // this waiting for a finished signal that is never delivered.
        if (m_pendingRead && m_pendingRead->future().isFinished()) {
            takeTiles(m_pendingRead);
            break;
        }
        const bool cancelled = progress && progress->setProgress(50);
        QThread::msleep(1);
        if (cancelled)
            return false;
    }
    // The tile layer stores the view port itself; storing it first would hide the change.
    updateViewPort(viewPort);
    paint(painter);
    return true;
}

void GeoTiffLayer::refresh()
{
    updateViewPort(m_viewPort);
}

void GeoTiffLayer::applySettings(const QVariantMap &map)
{
    load(map.value(kFileName).toString(), map.value(kMaskColor).value<QColor>(),
        map.value(kUseMaskColor).toBool(), map.value(kIgnoreCrs).toBool(),
        map.value(kOpacity).toInt(), false);
}

QVariantMap GeoTiffLayer::settings() const
{
    return { { kFileName, m_fileName }, { kMaskColor, m_maskColor }, { kOpacity, m_opacity },
        { kUseMaskColor, m_useMaskColor }, { kIgnoreCrs, m_ignoreFileCrs } };
}

} // namespace Tvl::ViewLayers
