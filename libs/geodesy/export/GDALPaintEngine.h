#pragma once

#include "util/ViewPortInfo.h"

#include <QBrush>
#include <QPaintEngine>
#include <QPen>
#include <QTransform>

namespace Tvl {
namespace Util {
struct CadObjectCollection;
}

namespace GDALWrapper {

// Records what a painter draws as drawing objects in world coordinates instead of pixels:
// lines, point sets, polygons and path outlines as polylines, texts as labelled points.
// Fills, images and pixmaps are dropped.
class GDALPaintEngine : public QPaintEngine
{
public:
    static constexpr Type EngineType = QPaintEngine::User;

    GDALPaintEngine(const Util::ViewPortInfo &viewPort, Util::CadObjectCollection *objects);
    ~GDALPaintEngine() override;

    bool begin(QPaintDevice *device) override;
    bool end() override;
    void updateState(const QPaintEngineState &state) override;
    void drawLines(const QLineF *lines, int lineCount) override;
    void drawPath(const QPainterPath &path) override;
    void drawPoints(const QPointF *points, int pointCount) override;
    void drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override;
    void drawTextItem(const QPointF &p, const QTextItem &textItem) override;
    Type type() const override;

    // The painter's transform, then the view port.
    Math::Point3D toWorld(const QPointF &point) const;

private:
    void appendPolyline(const QPointF *points, int count);

    Util::ViewPortInfo m_viewPort;
    Util::CadObjectCollection *m_objects;
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
};

} // namespace GDALWrapper
} // namespace Tvl
