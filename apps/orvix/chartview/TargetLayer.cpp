/*
 * Keeps a picture of the AIS targets up to date and shows it on the chart. The timer starts a
 * render when none is running; the job works on copies of the layer's values and draws into the
 * back images. Its finished signal leads to onRenderFinished(), which swaps front and back images.
 * paint() shows only the front images, so it needs no lock. m_busy keeps a second job from writing
 * to the same back images. A right click changes the selection under the store's lock and starts a
 * render at once if none is running.
 */
#include "chartview/TargetLayer.h"

#include "acquisition/timing/ClockAccess.h"
#include "chartview/TargetPainter.h"
#include "modules/targets/TargetAccess.h"

#include <QDesktopServices>
#include <QFutureWatcher>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <limits>

namespace {
// Value of a latitude or longitude that is not known; such targets cannot be clicked.
constexpr double kNoDouble = std::numeric_limits<double>::max();

using RenderWatcher = QFutureWatcher<TargetLayer::render_result_t>;

// What one render needs; nothing of the layer itself.
struct TargetRenderJob
{
    int selected = 0;
    TargetDrawSettings settings;
    // The same images as the layer's back images: these handles keep them alive, and the layer
    // does not touch their pixels until the finished signal arrives.
    std::shared_ptr<QImage> targets;
    std::shared_ptr<QImage> info;
    Tvl::Util::ViewPortInfo viewPort;
    double time = 0.0;
    TargetAccess *store = nullptr;

    TargetLayer::render_result_t operator()() const
    {
        const TargetPainter painter(settings, selected, time);
        const TargetPainter::Result painted = painter.render(*store, *targets, *info, viewPort);
        TargetLayer::render_result_t result;
        result.targetsRendered = painted.targetsRendered;
        result.infoRendered = painted.infoRendered;
        result.selectedHidden = painted.selectedHidden;
        result.targetsImage = targets;
        result.infoImage = info;
        result.area = viewPort.area();
        result.infoRect = painted.infoRect;
        return result;
    }
};
} // namespace

TargetLayer::TargetLayer(QObject *parent, TargetAccess *store, std::function<double()> clock)
    : Tvl::View::TvlPlotLayer(parent)
    , m_backTargets(std::make_shared<QImage>())
    , m_backInfo(std::make_shared<QImage>())
    , m_store(store ? store : &TargetAccess::instance())
    , m_clock(clock ? std::move(clock) : [] { return Tvl::OrvixShared::currentClockTime(); })
    , m_openUrl([](const QString &url) { QDesktopServices::openUrl(QUrl(url)); })
{
    // Type 11 is the kind that TargetLayerSettingsWidget::layerKind() returns; the properties
    // start from the defaults in TargetDrawSettings.
    Tvl::View::LayerSettings own;
    own.ID = 0;
    own.Type = 11;
    own.Visible = true;
    own.ReadOnly = true;
    own.properties = settings();
    setLayerSettings(own);
    connect(&m_timer, &QTimer::timeout, this, &TargetLayer::onTimer);
    m_timer.start(1000);
}

TargetLayer::~TargetLayer()
{
    m_timer.stop();
    // The job holds its own image handles but reads the store; a render lasts a fraction of a
    // second, so it is waited for rather than left to a store that may be gone.
    if (m_watcher) {
        // Disconnected first, so that no finished signal reaches a layer that is being destroyed.
        // The watcher has no parent, so it is deleted here.
        m_watcher->disconnect(this);
        m_watcher->waitForFinished();
        delete m_watcher;
    }
}

void TargetLayer::setUrlOpener(std::function<void(const QString &)> opener)
{
    m_openUrl = std::move(opener);
}

// The MMSI is appended directly, so a prefix set by the user has to end where the number belongs.
QString TargetLayer::shipPagePrefix()
{
    return QSettings()
        .value(QStringLiteral("TargetLayer/ShipPagePrefix"),
            QStringLiteral("https://www.marinetraffic.com/en/ais/details/ships/mmsi:"))
        .toString();
}

// Starts no render: paint() fits the last image to the new view until a later render has drawn for
// it.
bool TargetLayer::updateViewPort(const Tvl::Util::ViewPortInfo &viewPort)
{
    m_viewPort = viewPort;
    return true;
}

void TargetLayer::paint(QPainter *painter)
{
    if (!painter)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    if (!m_area.isNull() && !m_targetsImage.isNull()) {
        // The image belongs to the area it was rendered for. The transform carries that area to
        // the present view, so a pan shows at once as a shift and a zoom as a scaled image.
        const Tvl::Util::ViewPortInfo rendered(m_area, m_targetsImage.size());
        painter->setWorldTransform(rendered.transformTo(m_viewPort));
        painter->drawImage(QPointF(0.0, 0.0), m_targetsImage);
    }
    painter->restore();
    // Drawn without the transform above: the report keeps its place on the screen, and m_infoRect
    // can be compared directly with mouse positions.
    if (m_selected != 0 && !m_infoImage.isNull())
        painter->drawImage(QPointF(0.0, 0.0), m_infoImage);
}

Tvl::Math::Rect2D TargetLayer::boundingRect() const
{
    return Tvl::Math::Rect2D();
}

void TargetLayer::refresh()
{
    updateViewPort(m_viewPort);
}

void TargetLayer::clear()
{
    if (!m_targetsImage.isNull())
        m_targetsImage.fill(Qt::transparent);
}

// A map without the mark age changes nothing. Ages are whole seconds; the colours are not in the
// map and keep their values. A running render goes on with the copy it started with.
void TargetLayer::applySettings(const QVariantMap &map)
{
    if (!map.contains(QStringLiteral("MarkLostTargetAge")))
        return;
    m_drawSettings.markLostAge = map.value(QStringLiteral("MarkLostTargetAge")).toInt();
    m_drawSettings.hideLostAge = map.value(QStringLiteral("HideLostTargetAge")).toInt();
    m_drawSettings.overruleStatusOnSog = map.value(QStringLiteral("OverruleStatusOnSOG")).toBool();
    m_drawSettings.overruleSog = map.value(QStringLiteral("OverruleSOG")).toDouble();
    m_drawSettings.opacity = map.value(QStringLiteral("Opacity"), 200).toInt();
}

QVariantMap TargetLayer::settings() const
{
    QVariantMap map;
    map.insert(QStringLiteral("MarkLostTargetAge"), static_cast<int>(m_drawSettings.markLostAge));
    map.insert(QStringLiteral("HideLostTargetAge"), static_cast<int>(m_drawSettings.hideLostAge));
    map.insert(QStringLiteral("OverruleStatusOnSOG"), m_drawSettings.overruleStatusOnSog);
    map.insert(QStringLiteral("OverruleSOG"), m_drawSettings.overruleSog);
    map.insert(QStringLiteral("Opacity"), m_drawSettings.opacity);
    return map;
}

void TargetLayer::onTimer()
{
    if (!m_busy)
        startRender();
}

// Callers check m_busy first: two jobs at once would draw into the same back images, and m_watcher
// can hold only one of them for the destructor to wait for.
void TargetLayer::startRender()
{
    m_busy = true;
    auto *watcher = new RenderWatcher;
    m_watcher = watcher;
    connect(watcher, &RenderWatcher::finished, this, &TargetLayer::onRenderFinished);
    TargetRenderJob job;
    job.selected = m_selected;
    job.settings = m_drawSettings;
    job.targets = m_backTargets;
    job.info = m_backInfo;
    job.viewPort = m_viewPort;
    job.time = m_clock();
    job.store = m_store;
    watcher->setFuture(QtConcurrent::run(job));
}

void TargetLayer::onRenderFinished()
{
    // QFutureWatcher<T> has no Q_OBJECT of its own, hence dynamic_cast. sender() is set only while
    // a signal is being delivered.
    auto *watcher = dynamic_cast<RenderWatcher *>(sender());
    if (!watcher) {
        m_busy = false;
        return;
    }
    const render_result_t result = watcher->result();
    if (result.targetsRendered) {
        // After the swap the back image holds the picture shown until now, and the next render
        // reuses its memory if size and format still fit. The area changes together with its
        // image, or paint() would misplace it.
        std::swap(m_targetsImage, *result.targetsImage);
        m_area = result.area;
    }
    if (result.infoRendered) {
        std::swap(m_infoImage, *result.infoImage);
        m_infoRect = result.infoRect;
    }
    // The selected target has passed its hide age. Without a selection paint() leaves the report
    // out, although its image remains.
    if (result.selectedHidden)
        m_selected = 0;
    if (result.targetsRendered || result.infoRendered || result.selectedHidden)
        emit HasUpdate(Tvl::Math::Rect2D());
    // Not deleted directly, because the watcher's own signal is still being delivered.
    watcher->deleteLater();
    if (watcher == m_watcher)
        m_watcher = nullptr;
    m_busy = false;
}

void TargetLayer::mouseReleaseEvent(QMouseEvent *event)
{
    if (!event)
        return;
    if (event->button() != Qt::RightButton) {
        event->ignore();
        return;
    }
    if (m_selected != 0 && m_infoRect.contains(QPointF(event->pos()))) {
        if (m_openUrl)
            m_openUrl(shipPagePrefix() + QString::number(m_selected));
        event->accept();
        return;
    }
    m_timer.stop();
    const QPointF world = m_viewPort.screenToWorld().map(QPointF(event->pos()));
    const Tvl::Math::Point3D click(world.x(), world.y(), 0.0);
    const int before = m_selected;
    bool hit = false;
    {
        // nearest points into the locked list, so it is finished with before unlockTargets();
        // nothing returns in between.
        const AisTargetList &list = m_store->lockTargets();
        const AisTarget *nearest = nullptr;
        double best = 0.0;
        for (const auto &entry : list.targets()) {
            const AisTarget &target = entry.second;
            if (target.dynamicPart.latitude == kNoDouble
                || target.dynamicPart.longitude == kNoDouble)
                continue;
            const auto &p = target.reference;
            if (p.x == 0.0 && p.y == 0.0 && p.z == 0.0)
                continue;
            if (!m_viewPort.area().containsPoint(Tvl::Math::Point3D(p.x, p.y, 0.0)))
                continue;
            const double dx = p.x - click.x;
            const double dy = p.y - click.y;
            const double d2 = dx * dx + dy * dy;
            if (!nearest || d2 < best) {
                nearest = &target;
                best = d2;
            }
        }
        // Cleared before the hit test, so a right click on empty water drops the selection. Only
        // the nearest target is tested, against the box around its symbol.
        m_selected = 0;
        if (nearest) {
            const TargetSymbol symbol = TargetPainter::targetSymbolOutline(m_viewPort, *nearest);
            if (TargetPainter::targetSymbolBox(*nearest, symbol.outline).containsPoint(click)) {
                m_selected = static_cast<int>(nearest->dynamicPart.targetId);
                hit = true;
            }
        }
        m_store->unlockTargets();
    }
    const bool changed = m_selected != before;
    // If a render is running, the new selection waits for a later timer tick.
    if (changed && !m_busy)
        startRender();
    m_timer.start(1000);
    // A click on the target already selected is consumed too; one that hits nothing and changes
    // nothing is passed on.
    if (hit || changed)
        event->accept();
    else
        event->ignore();
}
