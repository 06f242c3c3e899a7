/*
 * Draws the furniture of a chart over the plot: grid lines with coordinate labels, a north arrow
 * and a colour scale. The work is split in two: preparing a view port turns the arrow, computes
 * the lines and rebuilds the scale image if needed, and painting only draws these results. Setting
 * changes empty the scale image, which is the signal to rebuild it on the next preparation. The
 * colours and value range of the scale come from the settings of a grid layer.
 */
#include "viewlayers/FeatureLayer.h"

#include "grid/view/ViewProperties.h"
#include "math/Intersections.h"
#include "math/ScalarMath.h"
#include "view/ColorScaleImage.h"
#include "view/LayerKindRegistry.h"
#include "viewlayers/ViewLayerResources.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include <cfloat>
#include <cmath>
#include <limits>

namespace Tvl::ViewLayers {

namespace {

constexpr int kLabelCacheLimit = 1000;

// The upper end is excluded, so a heading of exactly 45 is not in the range from 0 to 45.
bool inHalfOpen(double h, double from, double to)
{
    return h >= from && h < to;
}

} // namespace

FeatureLayer::FeatureLayer(QObject *parent)
    : QCustomPlotLayer(parent)
    , m_colorMap(std::make_unique<View::ColorMap>())
{
    registerViewLayerResources();
    m_northArrow = QPixmap(QStringLiteral(":/Resources/NorthArrow.png"));
    m_colorMap->reset();
    View::LayerSettings record;
    record.Type = View::LayerKindChartFeatures;
    record.ReadOnly = true;
    record.properties = settings();
    setLayerSettings(record);
    setGridVisible(false);
}

FeatureLayer::~FeatureLayer() = default;

void FeatureLayer::applySettings(const QVariantMap &map)
{
    // Reading into a separate object keeps the current settings intact when the map is rejected.
    FeatureLayerSettings read;
    if (!read.fromVariantMap(map))
        return;
    m_settings = read;
    setGridPen(m_settings.gridLinePen);
    m_scaleImage = QPixmap();
}

QVariantMap FeatureLayer::settings() const
{
    return m_settings.toVariantMap();
}

void FeatureLayer::applyLayerSettings(const View::LayerSettings &settings)
{
    // Only a grid layer carries the value range and colour map that the scale shows; other kinds
    // change nothing.
    if (settings.Type != View::LayerKindGrid)
        return;
    Grid::ViewProperties properties;
    properties.fromVariantMap(settings.properties);
    View::ColorMap map;
    if (!map.fromVariantMap(settings.properties))
        map.setBuiltIn(0);

    const int attribute = properties.activeAttribute;
    properties.valueRange(attribute, m_rangeMin, m_rangeMax);
    m_scaleGreyed = properties.shading && attribute >= 1 && attribute <= 3;

    *m_colorMap = map;
    // The inversion and the out-of-range colours belong to the active attribute. They are set
    // after the map is copied, because the copy would overwrite them.
    const Grid::AttributeColorMap &display = properties.colorMaps.forAttribute(attribute);
    m_colorMap->setInverted(display.inverted);
    m_colorMap->setOverflowColor(display.overflowColor);
    m_colorMap->setUnderflowColor(display.underflowColor);
    m_scaleImage = QPixmap();
}

// Chooses label precision from the span: 12 gives 1 decimal, 3 gives 2 and 0.4 gives 3. Spans of
// exactly 1 and 5 both give 2.
int FeatureLayer::scaleDecimals(double lo, double hi)
{
    const double span = std::fabs(hi - lo);
    if (span > 5.0)
        return 1;
    if (span < 1.0)
        return 3;
    return 2;
}

std::pair<double, double> FeatureLayer::scaleBounds(double min, double max)
{
    // The extreme double values stand for an open end, and each end is replaced on its own: an
    // open minimum with a maximum of 7 gives -1 to 7.
    return { min == -DBL_MAX ? -1.0 : min, max == DBL_MAX ? 1.0 : max };
}

void FeatureLayer::prepareViewPort(Util::ViewPortInfo &viewPort)
{
    if (!m_northArrow.isNull()) {
        QTransform turn;
        turn.scale(0.8, 0.8);
        QTransform rotate;
        rotate.rotate(-viewPort.rotation());
        // Starts from the original picture each time, so repeated turning does not add up
        // smoothing losses.
        m_turnedArrow = m_northArrow.transformed(turn * rotate, Qt::SmoothTransformation);
    }
    // The scale's height depends on the screen height, so a new screen size needs a new image,
    // while panning can reuse the old one.
    if (m_scaleImage.isNull() || viewPort.screenSize() != m_viewPort.screenSize())
        buildScaleImage(viewPort);
    computeGridLines(viewPort);
}

void FeatureLayer::buildScaleImage(const Util::ViewPortInfo &viewPort)
{
    const auto [lo, hi] = scaleBounds(m_rangeMin, m_rangeMax);
    const int decimals = scaleDecimals(lo, hi);
    const QFontMetrics metrics(QApplication::font());
    const int textWidth = std::max(metrics.horizontalAdvance(QString::number(lo, 'f', decimals)),
        metrics.horizontalAdvance(QString::number(hi, 'f', decimals)));
    // Leaves room beside the wider of the two end labels: 50 pixels of text give a width of 65.
    const int width = static_cast<int>(1.3 * textWidth);
    const int height =
        static_cast<int>(viewPort.screenSize().height() * m_settings.colorScaleSizeFactor);
    View::ColorScaleImage scale(lo, hi, decimals, m_scaleGreyed,
        m_settings.colorScaleFixedIntervalUsed ? m_settings.colorScaleFixedInterval : 0.0,
        m_colorMap.get());
    // A width of 0 would make the scale choose its own.
    m_scaleImage = width > 0 && height > 0 ? QPixmap::fromImage(scale.render(width, height))
                                           : QPixmap();
}

void FeatureLayer::computeGridLines(const Util::ViewPortInfo &viewPort)
{
    m_gridLines.clear();
    const double perUnit = viewPort.pixelsPerUnitX();
    const double unit = perUnit == 0.0 ? 0.0 : 1.0 / perUnit;
    // Aims at one line per 4 cm of screen. At 4000 pixels per metre that is 160 pixels, and at 2
    // pixels per unit 80 units, which niceStep() then turns into the spacing.
    const double step = Math::niceStep(viewPort.pixelsPerMeter() * 0.04 * unit);
    // Without a screen resolution there is no spacing to draw with.
    if (!(step > 0.0) || !std::isfinite(step))
        return;

    const Math::Rect2D r = viewPort.area().boundingRect();
    const Math::Point3D c = viewPort.area().center();
    const double extent = std::max(r.right - r.left, r.top - r.bottom);
    // The larger side of the bounding rectangle serves both directions, so a turned view is
    // covered too. An extent of 1000 with a step of 100 gives 5.
    const double half = std::ceil(extent * 0.5 / step);
    // More lines than pixels could never be told apart.
    if (!(half < 100000.0))
        return;
    const int m = static_cast<int>(half);
    // Snapping the centre down to a multiple of the step keeps lines on the same world coordinates
    // while panning: 1234 with a step of 100 becomes 1200.
    const double ox = std::floor(c.x / step) * step;
    const double oy = std::floor(c.y / step) * step;
    const double t = (m + 1) * step;
    const QTransform &toScreen = viewPort.worldToScreen();
    // The extra line on either side makes up for the snapping, which can shift the grid by almost
    // a full step. With m = 5 this yields 13 lines.
    for (int j = -(m + 1); j <= m + 1; ++j) {
        const double x = ox + j * step;
        m_gridLines.push_back(
            { true, x, toScreen.map(QLineF(QPointF(x, oy - t), QPointF(x, oy + t))) });
    }
    for (int i = -(m + 1); i <= m + 1; ++i) {
        const double y = oy + i * step;
        m_gridLines.push_back(
            { false, y, toScreen.map(QLineF(QPointF(ox + t, y), QPointF(ox - t, y))) });
    }
    // Small steps need decimals to tell neighbouring labels apart: 0.05 gives an exponent of -2
    // and two decimals, while 20 gives none.
    const double exponent = std::floor(std::log10(step));
    m_labelDecimals = exponent < 0.0 ? static_cast<int>(-exponent) : 0;
}

void FeatureLayer::paintOverlay(QPainter *painter)
{
    if (!painter)
        return;
    const QSize screen = m_viewPort.screenSize();
    const int w = screen.width();
    const int h = screen.height();
    if (m_settings.gridLinesVisible) {
        painter->save();
        QPen pen = m_ownGridLinePen;
        // A cosmetic pen keeps its width in pixels whatever transform the painter has.
        pen.setCosmetic(true);
        painter->setPen(pen);
        for (const GridLine &record : m_gridLines)
            painter->drawLine(record.line);
        painter->restore();
        drawLabels(painter, screen);
    }
    if (m_settings.northArrowVisible && !m_turnedArrow.isNull()) {
        const int aw = m_northArrow.width();
        const int ah = m_northArrow.height();
        const int tw = m_turnedArrow.width();
        const int th = m_turnedArrow.height();
        // Turning changes the size of the picture, so it is placed by its centre, which stays
        // where the unturned arrow's centre would be in the lower left corner.
        painter->drawPixmap(aw / 2 - tw / 2, h - ah / 2 - th / 2, m_turnedArrow);
    }
    if (m_settings.colorScaleVisible && !m_scaleImage.isNull()) {
        // Half the image's width stays free at the edge. On a screen 1000 wide, an image of 60
        // starts at 910 on the right or at 30 on the left.
        const int x = m_settings.colorScaleRight ? static_cast<int>(w - 1.5 * m_scaleImage.width())
                                                 : static_cast<int>(0.5 * m_scaleImage.width());
        const int y = static_cast<int>(h / 2 - 0.5 * m_scaleImage.height());
        painter->drawPixmap(x, y, m_scaleImage);
    }
}

void FeatureLayer::drawLabels(QPainter *painter, const QSize &screen)
{
    const int w = screen.width();
    const int h = screen.height();
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->setRenderHint(QPainter::Antialiasing, false);
    QFont font(painter->font().family(), 8);
    painter->setFont(font);
    const double heading = Math::normalizeAngle360(m_viewPort.rotation());
    // Within 45 degrees of north or south up, eastings run closer to vertical and are labelled at
    // the bottom edge, northings at the left; at other headings they swap edges.
    const bool northUp = heading >= 315.0 || heading <= 45.0
        || (heading >= 135.0 && heading <= 225.0);

    for (const GridLine &record : m_gridLines) {
        const QString text = QString::number(record.value, 'f', m_labelDecimals)
            + (record.isEasting ? QStringLiteral("E") : QStringLiteral("N"));
        double b = record.isEasting ? heading + 90.0 : heading;
        // Adds half a turn to text that would stand upside down. An easting at heading 30 has b =
        // 120, which becomes 300 and ends as an angle of 60.
        if (b > 90.0 && b < 270.0)
            b += 180.0;
        const double angle = Math::normalizeAngle180(-b);
        const bool bottom = record.isEasting == northUp;
        double ex = 0.0;
        double ey = 0.0;
        const QLineF &l = record.line;
        if (bottom) {
            // A line that does not cross its labelling edge inside the screen gets no label.
            if (!Math::intersectSegments(l.x1(), l.y1(), l.x2(), l.y2(), 0.0, h - 1.0, w - 1.0,
                    h - 1.0, &ex, &ey)
                || ex < 0.0 || ex >= w)
                continue;
        } else {
            if (!Math::intersectSegments(
                    l.x1(), l.y1(), l.x2(), l.y2(), 0.0, 0.0, 0.0, h - 1.0, &ex, &ey)
                || ey < 0.0 || ey >= h)
                continue;
        }
        const QPixmap image = labelPixmap(text, font);
        int dx = 0;
        if (bottom) {
            // Text running down the screen from the edge is drawn back from its anchor; this
            // also keeps labels in view at headings of exactly 45 and 90 degrees.
            if (std::sin(angle * M_PI / 180.0) > 1e-9)
                dx = -image.width();
        } else if (inHalfOpen(heading, 0.0, 45.0) || inHalfOpen(heading, 180.0, 225.0)
            || inHalfOpen(heading, 270.0, 315.0)) {
            // Rotating about the anchor would push the label's upper corner off the left edge, so
            // it slides along its line: 14 pixels high at -30 degrees, it moves by about 7.
            dx = static_cast<int>(-image.height() * std::sin(angle * M_PI / 180.0));
        }
        painter->save();
        painter->translate(ex, ey);
        painter->rotate(angle);
        // Drawing one image height above the anchor puts the text on top of its line instead of
        // across it.
        painter->drawPixmap(dx, -image.height(), image);
        painter->restore();
    }
    painter->restore();
}

QPixmap FeatureLayer::labelPixmap(const QString &text, const QFont &font)
{
    // The text alone is the key, so calls have to agree on the font; an image made with another
    // one would be returned unchanged.
    const auto cached = m_labelCache.find(text);
    if (cached != m_labelCache.end())
        return cached->second;
    const QFontMetrics metrics(font);
    // At least one pixel each way, as a painter cannot work on an empty pixmap.
    QPixmap image(std::max(1, metrics.horizontalAdvance(text)), std::max(1, metrics.height()));
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setFont(font);
        p.setPen(QPen(QColor(0, 0, 0, 150), 0));
        p.setBrush(Qt::NoBrush);
        p.drawText(QRect(0, 0, image.width() - 1, image.height() - 1), Qt::AlignCenter, text);
    }
    // The check comes before the insertion, so the cache can hold 1001 images before it is emptied
    // as a whole. Images already returned stay valid, because pixmaps share their data by
    // reference count.
    if (static_cast<int>(m_labelCache.size()) > kLabelCacheLimit)
        m_labelCache.clear();
    m_labelCache.emplace(text, image);
    return image;
}

} // namespace Tvl::ViewLayers
