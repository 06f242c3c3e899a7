#include "view/TvlPlotNew.h"

#include "util/WorldFile.h"
#include "view/TvlPlotLayer.h"

#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QWheelEvent>

#include <cmath>
#include <utility>

namespace Tvl::View {

namespace {
constexpr double kMetresPerInch = 0.0254;

double screenPixelsPerMeter()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() / kMetresPerInch : 0.0;
}

double normalisedHeading(double degrees)
{
    double h = std::fmod(degrees, 360.0);
    return h < 0.0 ? h + 360.0 : h;
}
} // namespace

TvlPlotNew::TvlPlotNew(QWidget *parent)
    : QWidget(parent)
    , m_pixelsPerMeter(screenPixelsPerMeter())
    , m_viewPort(Math::Point3D(0.0, 0.0), 1000.0, 1000.0, 0.0, QSize(-1, -1))
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoMousePropagation);
}

TvlPlotNew::~TvlPlotNew() = default;

void TvlPlotNew::addLayer(TvlPlotLayer *layer)
{
    if (!layer)
        return;
    adopt(layer);
    m_layers.append(layer);
}

void TvlPlotNew::adopt(TvlPlotLayer *layer)
{
    layer->setParent(this);
    connect(
        layer, qOverload<Math::Rect2D>(&TvlPlotLayer::HasUpdate), this, &TvlPlotNew::OnLayerUpdate);
}

bool TvlPlotNew::takeLayer(TvlPlotLayer *layer)
{
    const int index = m_layers.indexOf(layer);
    if (index < 0)
        return false;
    m_layers.remove(index);
    disconnect(layer, nullptr, this, nullptr);
    layer->setParent(nullptr);
    return true;
}

void TvlPlotNew::setLayerOrder(const QVector<TvlPlotLayer *> &order)
{
    QVector<TvlPlotLayer *> result;
    result.reserve(order.size());
    for (TvlPlotLayer *layer : order) {
        if (!layer || result.contains(layer))
            continue;
        if (!m_layers.contains(layer))
            adopt(layer);
        result.append(layer);
    }
    const QVector<TvlPlotLayer *> old = std::exchange(m_layers, result);
    for (TvlPlotLayer *layer : old) {
        if (!m_layers.contains(layer))
            delete layer;
    }
}

void TvlPlotNew::clearAll()
{
    for (TvlPlotLayer *layer : m_layers) {
        layer->clear();
        if (layer->isVisible())
            layer->refresh();
    }
}

void TvlPlotNew::refresh()
{
    for (TvlPlotLayer *layer : m_layers) {
        if (layer->isVisible())
            layer->refresh();
    }
    replot(false);
}

void TvlPlotNew::replot(bool immediate)
{
    normalizeArea();
    updateScale();
    emit beforeReplot();
    if (m_layers.isEmpty())
        return;
    for (TvlPlotLayer *layer : m_layers) {
        if (layer->isVisible())
            layer->updateViewPort(m_viewPort);
    }
    m_overlays.render(m_viewPort);
    if (immediate)
        repaint();
    else
        update();
}

bool TvlPlotNew::normalizeArea()
{
    Math::OrientedBox2D box = m_viewPort.area();
    const Math::Rect2D bounds = box.boundingRect();
    if (bounds.top - bounds.bottom < m_minimumHeight) {
        box.setLength(m_minimumHeight);
        m_viewPort.setOrientedArea(box);
    }
    const double ppx = m_viewPort.pixelsPerUnitX();
    const double ppy = m_viewPort.pixelsPerUnitY();
    const double ux = ppx != 0.0 ? 1.0 / ppx : 0.0;
    const double uy = ppy != 0.0 ? 1.0 / ppy : 0.0;
    if (std::fabs(std::fabs(ux) - std::fabs(uy)) <= 1e-10)
        return false;
    box = m_viewPort.area();
    box.setWidth(m_viewPort.screenSize().width() * uy);
    m_viewPort.setOrientedArea(box);
    return true;
}

void TvlPlotNew::updateScale()
{
    const QSize size = m_viewPort.screenSize();
    const double width = m_viewPort.area().width();
    const double height = m_viewPort.area().length();
    m_scaleX = width != 0.0 && size.width() > 0 ? width / (size.width() / m_pixelsPerMeter) : 0.0;
    m_scaleY
        = height != 0.0 && size.height() > 0 ? height / (size.height() / m_pixelsPerMeter) : 0.0;
}

void TvlPlotNew::setView(const Math::Point3D &centre, double width, double height, double heading)
{
    m_viewPort.setOrientedArea(Math::OrientedBox2D(centre, width, height, heading));
    normalizeArea();
}

bool TvlPlotNew::setArea(const Math::OrientedBox2D &area)
{
    m_viewPort.setOrientedArea(area);
    return normalizeArea();
}

void TvlPlotNew::showArea(const Math::OrientedBox2D &area)
{
    if (area.isNull())
        return;
    m_viewPort.setOrientedArea(area);
    replot(false);
}

void TvlPlotNew::setViewRotation(double degrees)
{
    m_viewPort.setRotation(degrees);
    normalizeArea();
}

void TvlPlotNew::setRotation(double degrees, bool redraw)
{
    m_viewPort.setRotation(degrees);
    if (redraw)
        replot(false);
}

void TvlPlotNew::setCenter(const Math::Point3D &centre)
{
    m_viewPort.setCenter(centre);
}

void TvlPlotNew::setScale(double denominator)
{
    setScale(denominator, m_viewPort.area().center());
}

void TvlPlotNew::setScale(double denominator, const Math::Point3D &centre)
{
    const double pixelScale = m_viewPort.pixelsPerMeter();
    if (pixelScale <= 0.0)
        return;
    Math::OrientedBox2D box = m_viewPort.area();
    box.setCenter(centre);
    box.setWidth(m_viewPort.screenSize().width() * denominator / pixelScale);
    box.setLength(m_viewPort.screenSize().height() * denominator / pixelScale);
    if (box.isNull())
        return;
    m_viewPort.setOrientedArea(box);
    replot(false);
}

void TvlPlotNew::zoomAll(bool x, bool y, double percent)
{
    if (!x && !y)
        return;
    Math::OrientedBox2D box;
    box.setHeading(rotation());
    bool any = false;
    for (const TvlPlotLayer *layer : m_layers) {
        if (!layer->isVisible() || !layer->zoomExtent())
            continue;
        const Math::Rect2D r = layer->boundingRect();
        if (r.isNull())
            continue;
        for (const Math::Point3D &p : { Math::Point3D(r.left, r.top), Math::Point3D(r.right, r.top),
                 Math::Point3D(r.right, r.bottom), Math::Point3D(r.left, r.bottom) }) {
            box.extendTo(p);
        }
        any = true;
    }
    if (!any || box.width() == 0.0 || box.length() == 0.0)
        return;
    if (percent != 0.0) {
        if (x)
            box.setWidth(box.width() * percent / 100.0);
        if (y)
            box.setLength(box.length() * percent / 100.0);
    }
    Math::OrientedBox2D area = m_viewPort.area();
    if (x && y) {
        area = box;
    } else if (x) {
        area.setCenter(box.center().x, area.center().y);
        area.setWidth(box.width());
    } else {
        area.setCenter(area.center().x, box.center().y);
        area.setLength(box.length());
    }
    m_viewPort.setOrientedArea(area);
    replot(false);
}

void TvlPlotNew::zoomToRect(const Math::Rect2D &rect)
{
    if (rect.isNull())
        return;
    Math::OrientedBox2D box;
    box.setHeading(rotation());
    box.extendTo(Math::Point3D(rect.left, rect.top));
    box.extendTo(Math::Point3D(rect.right, rect.bottom));
    m_viewPort.setOrientedArea(box);
    replot(false);
}

QPointF TvlPlotNew::pixelToCoord(const QPointF &pixel) const
{
    return m_viewPort.screenToWorld().map(pixel);
}

QPointF TvlPlotNew::coordToPixel(const QPointF &world) const
{
    return m_viewPort.worldToScreen().map(world);
}

Math::Point3D TvlPlotNew::screenToWorld(const Math::Point3D &pixel) const
{
    const QPointF p = pixelToCoord(QPointF(pixel.x, pixel.y));
    return Math::Point3D(p.x(), p.y(), pixel.z);
}

Math::Point3D TvlPlotNew::worldToScreen(const Math::Point3D &world) const
{
    const QPointF p = coordToPixel(QPointF(world.x, world.y));
    return Math::Point3D(p.x(), p.y(), world.z);
}

Math::Point3D TvlPlotNew::worldAt(const QPointF &pixel) const
{
    const QPointF p = pixelToCoord(pixel);
    return Math::Point3D(p.x(), p.y(), 0.0);
}

void TvlPlotNew::grabImage(QImage &image)
{
    image = grab().toImage();
}

bool TvlPlotNew::exportImage(const QString &fileName, const QString &format, bool worldFile)
{
    QImage image;
    grabImage(image);
    // A world file gives the centre of the upper-left pixel.
    const QPointF origin = pixelToCoord(QPointF(0.5, 0.5));
    return Util::saveImageWithWorldFile(image, fileName, format, worldFile, origin.x(), origin.y(),
        m_viewPort.pixelsPerUnitX(), m_viewPort.pixelsPerUnitY(), rotation());
}

void TvlPlotNew::OnLayerUpdate(Math::Rect2D region)
{
    if (region.isNull() || m_viewPort.area().intersectsRect(region))
        update();
}

void TvlPlotNew::paintLayers(int pass)
{
    QPainter painter(this);
    painter.setViewport(rect());
    painter.setWindow(0, 0, width(), height());
    painter.setClipRect(rect());
    for (TvlPlotLayer *layer : m_layers) {
        if (layer->isVisible() && layer->paintPass() == pass)
            layer->paint(&painter);
    }
}

void TvlPlotNew::paintEvent(QPaintEvent *)
{
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_background);
    }
    if (!m_layers.isEmpty())
        paintLayers(1);
    {
        QPainter painter(this);
        const Util::ViewPortInfo rebuilt(m_viewPort.area(), m_viewPort.screenSize());
        painter.setWorldTransform(rebuilt.transformTo(m_viewPort));
        m_overlays.paint(&painter);
    }
    if (!m_layers.isEmpty())
        paintLayers(0);
}

void TvlPlotNew::resizeEvent(QResizeEvent *event)
{
    m_viewPort.setScreenSize(event->size(), false);
    normalizeArea();
    replot(false);
}

bool TvlPlotNew::dispatchToLayers(QMouseEvent *event)
{
    event->setAccepted(false);
    const QEvent::Type type = event->type();
    for (TvlPlotLayer *layer : m_layers) {
        if (!layer->isVisible())
            continue;
        if (type == QEvent::MouseButtonPress)
            layer->mousePressEvent(event);
        else if (type == QEvent::MouseButtonRelease)
            layer->mouseReleaseEvent(event);
        else if (type == QEvent::MouseButtonDblClick)
            layer->mouseDoubleClickEvent(event);
        else
            break;
        if (event->isAccepted())
            break;
    }
    return event->isAccepted();
}

void TvlPlotNew::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        QMouseEvent left(event->type(), event->localPos(), event->windowPos(), event->screenPos(),
            Qt::LeftButton, Qt::LeftButton, event->modifiers());
        mousePressEvent(&left);
        event->setAccepted(left.isAccepted());
        return;
    }
    if (dispatchToLayers(event) || event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_grabPoint = worldAt(event->localPos());
    m_turning = event->modifiers().testFlag(Qt::ControlModifier);
}

void TvlPlotNew::mouseMoveEvent(QMouseEvent *event)
{
    dispatchToLayers(event);
    if (!m_dragging)
        return;
    const Math::Point3D current = worldAt(event->localPos());
    if (current.x == m_grabPoint.x && current.y == m_grabPoint.y && current.z == m_grabPoint.z)
        return;
    const Math::Point3D centre = m_viewPort.area().center();
    if (m_turning) {
        const double difference = current.bearingTo(centre) - m_grabPoint.bearingTo(centre);
        if (difference == 0.0)
            return;
        m_viewPort.setRotation(normalisedHeading(rotation() - difference));
    } else {
        m_viewPort.setCenter(Math::Point3D(
            centre.x + m_grabPoint.x - current.x, centre.y + m_grabPoint.y - current.y));
    }
    replot(false);
}

void TvlPlotNew::mouseReleaseEvent(QMouseEvent *event)
{
    dispatchToLayers(event);
    m_dragging = false;
}

void TvlPlotNew::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (dispatchToLayers(event))
        return;
    event->accept();
    m_viewPort.setCenter(worldAt(event->localPos()));
    replot(false);
}

void TvlPlotNew::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    qDebug() << "wheel delta" << delta;
    const double factor = 1.0 - (delta / 120) * 0.1;
    const double height = m_viewPort.area().length();
    if (height * factor <= m_minimumHeight && factor <= 1.0)
        return;
    const QPointF pixel = event->position();
    const Math::Point3D before = worldAt(pixel);
    m_viewPort.setWorldHeight(height * factor);
    const Math::Point3D after = worldAt(pixel);
    const Math::Point3D centre = m_viewPort.area().center();
    m_viewPort.setCenter(
        Math::Point3D(centre.x + before.x - after.x, centre.y + before.y - after.y));
    replot(false);
}

} // namespace Tvl::View
