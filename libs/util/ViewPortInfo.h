#pragma once

#include "math/OrientedBox2D.h"
#include "math/Point3D.h"
#include "math/Rect2D.h"

#include <QMetaType>
#include <QSize>
#include <QTransform>

namespace Tvl::Util {

// What one map view shows: the drawing surface in pixels, the world
// rectangle on it (of any heading; the heading points up the screen) and the
// transforms between the two. A plain value, copied freely.
class ViewPortInfo
{
public:
    ViewPortInfo();
    ViewPortInfo(const Tvl::Math::Point3D &center, double width, double length, double heading,
        const QSize &size);
    ViewPortInfo(const Tvl::Math::OrientedBox2D &area, const QSize &size);
    ViewPortInfo(const Tvl::Math::Rect2D &rect, const QSize &size);

    void setAreaAndSize(const Tvl::Math::Rect2D &rect, const QSize &size);
    void setAreaAndSize(const Tvl::Math::Point3D &center, double width, double length,
        double heading, const QSize &size);
    void setAreaAndSize(const Tvl::Math::OrientedBox2D &area, const QSize &size);
    void setArea(const Tvl::Math::Point3D &center, double width, double length, double heading);
    void setOrientedArea(const Tvl::Math::OrientedBox2D &area);
    void setArea(const Tvl::Math::Rect2D &rect);
    // keepScale grows or shrinks the area around its centre at the old scale.
    void setScreenSize(const QSize &size, bool keepScale);
    void setCenter(const Tvl::Math::Point3D &point);
    // Does nothing while the screen has no height to take a ratio from.
    void setWorldHeight(double length);
    void setRotation(double heading);
    // Sizes rounded half away from zero; the transforms follow.
    void scaleBy(double factor);

    double pixelsPerUnitX() const;
    double pixelsPerUnitY() const;
    Tvl::Math::Point3D mapToScreen(const Tvl::Math::Point3D &point) const;
    // Places an image rendered for this view port in the other one.
    QTransform transformTo(const ViewPortInfo &other) const;
    Tvl::Math::Point3D center() const;
    double worldHeight() const;
    double rotation() const;
    // 1 while a side is negative or the height is below one pixel.
    double aspectRatio() const;
    void refreshPixelScale();

    const QSize &screenSize() const { return m_screenSize; }
    const Tvl::Math::OrientedBox2D &area() const { return m_area; }
    const QTransform &worldToScreen() const { return m_worldToScreen; }
    const QTransform &screenToWorld() const { return m_screenToWorld; }
    double pixelsPerMeter() const { return m_pixelsPerMeter; }
    // For output devices whose dots per metre are not the screen's (plots).
    void setPixelsPerMeter(double pixels) { m_pixelsPerMeter = pixels; }

private:
    void updateTransforms();
    void setAreaFromRect(const Tvl::Math::Point3D &center, const Tvl::Math::Rect2D &rect);
    QPolygonF worldCorners() const;

    QSize m_screenSize = QSize(-1, -1);
    Tvl::Math::OrientedBox2D m_area;
    QTransform m_worldToScreen;
    QTransform m_screenToWorld;
    double m_pixelsPerMeter = 0.0;
};

} // namespace Tvl::Util

Q_DECLARE_METATYPE(Tvl::Util::ViewPortInfo)
