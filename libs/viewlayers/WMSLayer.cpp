/*
 * Fetches one map image for the view on a worker thread and shows it as the only tile of the
 * layer's level set. updateViewPort stores the view and starts a delay; startBuild then runs
 * m_build with copies of the settings, and finishBuild replaces the tile and emits HasUpdate.
 * m_buildRunning keeps it to one build at a time. render takes the same path without the delay and
 * blocks until the worker is done or the progress sink cancels.
 */
#include "viewlayers/WMSLayer.h"

#include "geodesy/CrsText.h"
#include "util/IProgress.h"
#include "view/LayerKindRegistry.h"

#include <QFutureWatcher>
#include <QThread>
#include <QtConcurrent>

#include <algorithm>
#include <cmath>

namespace Tvl::ViewLayers {

namespace {

const QString kMapSource = QStringLiteral("MapSource");
const QString kOpacity = QStringLiteral("Opacity");

// Ignores everything and never cancels.
class SilentProgress : public Util::IProgress
{
public:
    bool setProgress(int) override { return false; }
    bool isCancelled() override { return false; }
};

} // namespace

// The base is constructed before m_tileLevels, so its constructor may store this address but not
// read through it.
WMSLayer::WMSLayer(QObject *parent)
    : TileLayer(&m_tileLevels, parent)
    , m_build(&WMSLayer::buildImage)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(BuildDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &WMSLayer::startBuild);
    View::LayerSettings record;
    record.Type = View::LayerKindMapService;
    record.properties = settings();
    setLayerSettings(record);
}

WMSLayer::~WMSLayer() = default;

// Turns a percentage into 0 to 255, rounding up: 50 gives 128. In floating point 100 * 2.55 falls
// just short of 255, so truncating would leave full opacity at 254.
int WMSLayer::alphaFor(int opacity)
{
    return std::clamp(static_cast<int>(std::ceil(opacity * 2.55)), 0, 255);
}

void WMSLayer::setCrs(const Math::CRSDef &crs)
{
    TvlPlotLayer::setCrs(GDALWrapper::normalizedCrs(crs));
}

bool WMSLayer::updateViewPort(const Util::ViewPortInfo &viewPort)
{
    const Math::Rect2D oldArea = m_viewPort.area().boundingRect();
    const Math::Rect2D newArea = viewPort.area().boundingRect();
    if (oldArea == newArea && m_levels->levelFor(viewPort) == m_level)
        return true;
    // The old image stays, drawn with the new view, until the new one arrives.
    m_viewPort = viewPort;
    // While no image is shown a running timer is left alone, so steady movement cannot put off the
    // first image. Once there is one, each change of view starts the delay again.
    if (!(m_shownTiles.empty() && m_timer.isActive()))
        m_timer.start();
    return true;
}

void WMSLayer::startBuild()
{
    // Tries again after another delay, with whatever view port is current by then.
    if (m_buildRunning) {
        m_timer.start();
        return;
    }
    if (m_crs.kind == Math::CRSDef::KindNone) {
        m_shownTiles.clear();
        return;
    }
    m_buildRunning = true;
    ++m_buildsStarted;
    // The layer's own: a layer that goes before the worker ends takes its watcher (and the
    // image the worker leaves in it) along.
    auto *watcher = new QFutureWatcher<Result_Ptr>(this);
    m_watcher = watcher;
    // Connected before the future is set, so that a build that ends at once is not missed.
    connect(watcher, &QFutureWatcher<Result_Ptr>::finished, this, &WMSLayer::onFinishBuildTask);
    // Everything is captured by value: the worker never touches the layer and may outlast it.
    watcher->setFuture(QtConcurrent::run(
        [build = m_build, source = m_mapSource, alpha = alphaFor(m_opacity), crs = m_crs,
            vp = m_viewPort]() { return build(source, alpha, crs, vp, nullptr); }));
}

WMSLayer::Result_Ptr WMSLayer::buildImage(
    int mapSource, int alpha, Math::CRSDef crs, Util::ViewPortInfo viewPort, Math::Rect2D *)
{
    GDALWrapper::WMSImageCreator creator(viewPort.screenSize(), crs, QString());
    creator.serviceId = mapSource;
    creator.alpha = std::clamp(alpha, 0, 255);
    creator.reportProgress = false;
    SilentProgress progress;
    return creator.createImage(viewPort.area().boundingRect(), &progress);
}

// World y grows upwards while image rows run down, so the height is subtracted. From top left
// (1000, 5000), an 800 by 600 image with pixels of 0.5 reaches right to 1400 and down to 4700. A
// pixel size of zero gives a rectangle without extent at the corner.
Math::Rect2D WMSLayer::worldRectOf(const Result &result)
{
    Math::Rect2D r(result.topLeft.x, result.topLeft.y, result.topLeft.x, result.topLeft.y);
    if (result.pixelSizeX != 0.0 && result.pixelSizeY != 0.0) {
        r.right = result.topLeft.x + result.image.width() * result.pixelSizeX;
        r.bottom = result.topLeft.y - result.image.height() * result.pixelSizeY;
    }
    return r;
}

void WMSLayer::onFinishBuildTask()
{
    finishBuild(dynamic_cast<QFutureWatcher<Result_Ptr> *>(sender()));
}

void WMSLayer::finishBuild(QFutureWatcher<Result_Ptr> *watcher)
{
    if (watcher) {
        // render calls this method directly, possibly before the finished signal has come; without
        // the disconnect that signal would finish the same build twice.
        disconnect(watcher, nullptr, this, nullptr);
        const Result_Ptr result = watcher->result();
        // The old image goes even when the build brought none, so a failed build leaves the layer
        // empty.
        m_shownTiles.clear();
        m_tileLevels.clearTiles();
        const Math::Rect2D area = result ? worldRectOf(*result) : Math::Rect2D();
        if (result && !result->image.isNull()) {
            auto tile = std::make_shared<Util::Tile>(0, 0, 0, area);
            tile->image = result->image;
            tile->viewPort.setScreenSize(tile->image.size(), false);
            m_tileLevels.levels[0].putTile(tile);
        }
        // The call below compares m_viewPort with itself and sees no change of area; only a level
        // that differs makes it select the new tile. The base version is called because this
        // class's own would return early or start another build.
        m_level = -99;
        TileLayer::updateViewPort(m_viewPort);
        emit HasUpdate(area);
        // Deletion is deferred because this may be running inside the watcher's own signal.
        watcher->deleteLater();
        if (watcher == m_watcher)
            m_watcher = nullptr;
    }
    m_buildRunning = false;
}

bool WMSLayer::render(
    const Util::ViewPortInfo &viewPort, QPainter *painter, Util::IProgress *progress)
{
    m_viewPort = viewPort;
    startBuild();
    // Waits for the worker itself: the watcher's signal needs an event loop that a progress
    // sink may never run, and without a sink nothing would ever end the wait.
    if (m_watcher) {
        QFutureWatcher<Result_Ptr> *watcher = m_watcher;
        bool cancelled = false;
        while (!watcher->future().isFinished()) {
            QThread::msleep(1);
            // A true result asks to cancel. Only the wait ends: the worker goes on, its finished
            // signal still leads to finishBuild, and the paint below uses the tiles at hand.
            if (progress && progress->setProgress(50)) {
                cancelled = true;
                break;
            }
        }
        if (!cancelled)
            finishBuild(watcher);
    }
    paint(painter);
    return true;
}

void WMSLayer::clear()
{
    m_tileLevels.clearTiles();
    TileLayer::clear();
}

void WMSLayer::applySettings(const QVariantMap &map)
{
    // Absent keys leave the current values. Nothing is fetched here; the new values take effect
    // with the next build.
    if (map.contains(kMapSource))
        m_mapSource = map.value(kMapSource).toInt();
    if (map.contains(kOpacity))
        m_opacity = map.value(kOpacity).toInt();
}

QVariantMap WMSLayer::settings() const
{
    return { { kMapSource, m_mapSource }, { kOpacity, m_opacity } };
}

} // namespace Tvl::ViewLayers
