#include "util/ViewPortInfo.h"

#include "math/PolyLine3D.h"
#include "math/ScalarMath.h"

#include <QGuiApplication>
#include <QPolygonF>
#include <QScreen>

#include <atomic>

namespace Tvl::Util {

namespace {

constexpr double MetresPerInch = 0.0254;

// One density per process; 0 until a screen was found.
std::atomic<double> s_pixelsPerMeter { 0.0 };

double screenPixelsPerMeter()
{
    // Without a GUI application there are no screens to ask.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr)
        return 0.0;
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty() || screens.first() == nullptr)
        return 0.0;
    return screens.first()->logicalDotsPerInch() / MetresPerInch;
}

double cachedPixelsPerMeter()
{
    double value = s_pixelsPerMeter.load();
    if (value == 0.0) {
        value = screenPixelsPerMeter();
        s_pixelsPerMeter.store(value);
    }
    return value;
}

void registerMetaType()
{
    static const int id = qRegisterMetaType<ViewPortInfo>("Tvl::Util::ViewPortInfo");
    Q_UNUSED(id)
}

QPolygonF screenCorners(const QSize &size)
{
    const double w = size.width();
    const double h = size.height();
    return QPolygonF({ QPointF(0.0, h), QPointF(w, h), QPointF(w, 0.0), QPointF(0.0, 0.0) });
}

} // namespace

ViewPortInfo::ViewPortInfo()
    : m_pixelsPerMeter(cachedPixelsPerMeter())
{
    registerMetaType();
}

ViewPortInfo::ViewPortInfo(const Tvl::Math::Point3D &center, double width, double length,
    double heading, const QSize &size)
    : ViewPortInfo()
{
    setAreaAndSize(center, width, length, heading, size);
}

ViewPortInfo::ViewPortInfo(const Tvl::Math::OrientedBox2D &area, const QSize &size)
    : ViewPortInfo()
{
    setAreaAndSize(area, size);
}

ViewPortInfo::ViewPortInfo(const Tvl::Math::Rect2D &rect, const QSize &size)
    : ViewPortInfo()
{
    setAreaFromRect(rect.midPoint(), rect);
    m_screenSize = size;
    updateTransforms();
}

void ViewPortInfo::setAreaAndSize(const Tvl::Math::Rect2D &rect, const QSize &size)
{
    setAreaFromRect(rect.center(), rect);
    m_screenSize = size;
    updateTransforms();
}

void ViewPortInfo::setAreaAndSize(const Tvl::Math::Point3D &center, double width, double length,
    double heading, const QSize &size)
{
    m_area.set(center, width, length, heading);
    m_screenSize = size;
    updateTransforms();
}

void ViewPortInfo::setAreaAndSize(const Tvl::Math::OrientedBox2D &area, const QSize &size)
{
    m_area = area;
    m_screenSize = size;
    updateTransforms();
}

void ViewPortInfo::setArea(
    const Tvl::Math::Point3D &center, double width, double length, double heading)
{
    m_area.set(center, width, length, heading);
    updateTransforms();
}

void ViewPortInfo::setOrientedArea(const Tvl::Math::OrientedBox2D &area)
{
    m_area = area;
    updateTransforms();
}

void ViewPortInfo::setArea(const Tvl::Math::Rect2D &rect)
{
    setAreaFromRect(rect.center(), rect);
    updateTransforms();
}

void ViewPortInfo::setScreenSize(const QSize &size, bool keepScale)
{
    const double oldPerUnitX = pixelsPerUnitX();
    const double oldPerUnitY = pixelsPerUnitY();
    m_screenSize = size;
    if (keepScale && oldPerUnitX != 0.0 && oldPerUnitY != 0.0) {
        m_area.setLength(size.height() / oldPerUnitY);
        m_area.setWidth(size.width() / oldPerUnitX);
    }
    updateTransforms();
}

void ViewPortInfo::setCenter(const Tvl::Math::Point3D &point)
{
    m_area.setCenter(point);
    updateTransforms();
}

void ViewPortInfo::setWorldHeight(double length)
{
    // No ratio to follow: keep the area rather than invent a width.
    if (m_screenSize.height() < 1)
        return;
    m_area.setLength(length);
    m_area.setWidth(aspectRatio() * length);
    updateTransforms();
}

void ViewPortInfo::setRotation(double heading)
{
    m_area.setHeading(Tvl::Math::normalizeAngle360(heading));
    updateTransforms();
}

void ViewPortInfo::scaleBy(double factor)
{
    m_area.setWidth(m_area.width() * factor);
    m_area.setLength(m_area.length() * factor);
    m_screenSize
        = QSize(static_cast<int>(Tvl::Math::roundToDecimals(m_screenSize.width() * factor, 0)),
            static_cast<int>(Tvl::Math::roundToDecimals(m_screenSize.height() * factor, 0)));
    updateTransforms();
}

double ViewPortInfo::pixelsPerUnitX() const
{
    if (m_area.width() == 0.0 || m_screenSize.width() < 0 || m_screenSize.height() < 0)
        return 0.0;
    return m_screenSize.width() / m_area.width();
}

double ViewPortInfo::pixelsPerUnitY() const
{
    if (m_area.length() == 0.0 || m_screenSize.width() < 0 || m_screenSize.height() < 0)
        return 0.0;
    return m_screenSize.height() / m_area.length();
}

Tvl::Math::Point3D ViewPortInfo::mapToScreen(const Tvl::Math::Point3D &point) const
{
    const QPointF mapped = m_worldToScreen.map(QPointF(point.x, point.y));
    return Tvl::Math::Point3D(mapped.x(), mapped.y(), point.z);
}

QTransform ViewPortInfo::transformTo(const ViewPortInfo &other) const
{
    const QPolygonF corners = worldCorners();
    QPolygonF here;
    QPolygonF there;
    for (const QPointF &corner : corners) {
        here << m_worldToScreen.map(corner);
        there << other.m_worldToScreen.map(corner);
    }
    QTransform result;
    QTransform::quadToQuad(here, there, result);
    return result;
}

Tvl::Math::Point3D ViewPortInfo::center() const
{
    const Tvl::Math::Point3D c = m_area.center();
    return Tvl::Math::Point3D(c.x, c.y, 0.0);
}

double ViewPortInfo::worldHeight() const
{
    return m_area.length();
}

double ViewPortInfo::rotation() const
{
    return Tvl::Math::normalizeAngle360(m_area.heading());
}

double ViewPortInfo::aspectRatio() const
{
    if (m_screenSize.width() < 0 || m_screenSize.height() < 1)
        return 1.0;
    return static_cast<double>(m_screenSize.width()) / m_screenSize.height();
}

void ViewPortInfo::refreshPixelScale()
{
    m_pixelsPerMeter = cachedPixelsPerMeter();
}

void ViewPortInfo::updateTransforms()
{
    // Both reset, so that the two stay each other's inverse on an empty screen.
    m_screenToWorld.reset();
    m_worldToScreen.reset();
    if (m_screenSize.width() < 1 || m_screenSize.height() < 1)
        return;
    QTransform::quadToQuad(screenCorners(m_screenSize), worldCorners(), m_screenToWorld);
    m_worldToScreen = m_screenToWorld.inverted();
}

void ViewPortInfo::setAreaFromRect(const Tvl::Math::Point3D &center, const Tvl::Math::Rect2D &rect)
{
    m_area.set(center, rect.right - rect.left, rect.top - rect.bottom, 0.0);
}

QPolygonF ViewPortInfo::worldCorners() const
{
    QPolygonF corners;
    const Tvl::Math::PolyLine3D ring = m_area.toPolyLine();
    for (const Tvl::Math::Point3D &p : ring.points())
        corners << QPointF(p.x, p.y);
    return corners;
}

} // namespace Tvl::Util
