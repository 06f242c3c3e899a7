/*
 * Turns paint calls into objects appended to a collection that the caller owns. QPainter first
 * reports changed state through updateState(), and the draw calls then use the transform and pen
 * kept from it. Lines, points, polygons and flattened paths all end in appendPolyline(), which
 * maps each point with toWorld(); texts build their object themselves.
 */
#include "geodesy/export/GDALPaintEngine.h"

#include "geodesy/export/PathFlattener.h"
#include "math/ScalarMath.h"
#include "util/areas/CadObjectCollection.h"

#include <QTextItem>

namespace Tvl {
namespace GDALWrapper {

namespace {

// Anchor code of a label placed on its point.
constexpr int32_t TextAnchor = 2;

} // namespace

// AllFeatures tells QPainter to emulate nothing, so coordinates arrive untransformed and toWorld()
// has to apply the painter's transform.
GDALPaintEngine::GDALPaintEngine(
    const Util::ViewPortInfo &viewPort, Util::CadObjectCollection *objects)
    : QPaintEngine(QPaintEngine::AllFeatures)
    , m_viewPort(viewPort)
    , m_objects(objects)
{ }

GDALPaintEngine::~GDALPaintEngine() = default;

// Nothing is cleared here, so a second painting adds its objects after those of the first.
bool GDALPaintEngine::begin(QPaintDevice * /*device*/)
{
    return true;
}

bool GDALPaintEngine::end()
{
    return true;
}

void GDALPaintEngine::updateState(const QPaintEngineState &state)
{
    // Only the parts flagged dirty are copied; the others keep their values from earlier calls.
    const QPaintEngine::DirtyFlags flags = state.state();
    if (flags & QPaintEngine::DirtyTransform)
        m_transform = state.transform();
    if (flags & QPaintEngine::DirtyPen)
        m_pen = state.pen();
    if (flags & QPaintEngine::DirtyBrush)
        m_brush = state.brush();
}

Math::Point3D GDALPaintEngine::toWorld(const QPointF &point) const
{
    // The order matters: with a translation by (10, 0), the point (5, 5) becomes (15, 5) before
    // the view port maps it to the world.
    const QPointF world = m_viewPort.screenToWorld().map(m_transform.map(point));
    return Math::Point3D(world.x(), world.y());
}

void GDALPaintEngine::appendPolyline(const QPointF *points, int count)
{
    // An empty or null input leaves no object behind, while a single point gives a polyline of one
    // vertex.
    if (points == nullptr || count <= 0)
        return;
    Math::PolyLine3D line;
    for (int i = 0; i < count; ++i)
        line.addPoint(toWorld(points[i]));
    Util::CadObject object;
    object.style.penColor = m_pen.color();
    object.style.labelColor = m_pen.color();
    object.lines.push_back(std::move(line));
    m_objects->objects.push_back(std::move(object));
}

void GDALPaintEngine::drawLines(const QLineF *lines, int lineCount)
{
    for (int i = 0; i < lineCount; ++i) {
        // Each segment becomes an object of its own, even where its ends meet the next one.
        const QPointF ends[2] = { lines[i].p1(), lines[i].p2() };
        appendPolyline(ends, 2);
    }
}

void GDALPaintEngine::drawPoints(const QPointF *points, int pointCount)
{
    appendPolyline(points, pointCount);
}

void GDALPaintEngine::drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode /*mode*/)
{
    appendPolyline(points, pointCount);
}

void GDALPaintEngine::drawPath(const QPainterPath &path)
{
    // Outlines only: a path painted with a brush and no pen leaves nothing.
    if (m_pen.style() == Qt::NoPen)
        return;
    // The flattener calls back once per subpath while flatten() runs, so each subpath becomes a
    // separate object.
    PathFlattener flattener([this](const QVector<QPointF> &polygon) {
        drawPolygon(polygon.constData(), polygon.size(), QPaintEngine::PolylineMode);
    });
    flattener.flatten(path);
}

// QPaintEngine declares this pure virtual, so the empty body is needed for the class to be
// instantiated.
void GDALPaintEngine::drawPixmap(
    const QRectF & /*r*/, const QPixmap & /*pm*/, const QRectF & /*sr*/)
{ }

void GDALPaintEngine::drawTextItem(const QPointF &p, const QTextItem &textItem)
{
    // Text keeps its place on the view; the painter's transform is not applied to it.
    const QPointF world = m_viewPort.screenToWorld().map(p);
    const double scale = m_viewPort.pixelsPerUnitY();
    Util::CadObject object;
    object.name = textItem.text();
    object.style.penColor = m_pen.color();
    object.style.labelColor = m_pen.color();
    // Turns the font's pixels into world units: 12 pixels at 4 pixels per unit give 3. A zero
    // scale gives size 0 instead of a division by zero.
    object.style.labelSize = scale == 0.0 ? 0.0 : textItem.font().pixelSize() / scale;
    object.style.labelPlacement = TextAnchor;
    Math::PolyLine3D line;
    line.addPoint(Math::Point3D(Math::round(world.x(), 4), Math::round(world.y(), 4)));
    object.lines.push_back(std::move(line));
    m_objects->objects.push_back(std::move(object));
}

QPaintEngine::Type GDALPaintEngine::type() const
{
    return EngineType;
}

} // namespace GDALWrapper
} // namespace Tvl
