/*
 * Paints one chart cell onto a tile image. renderCell stores the rotation and the visible
 * geographic rectangle, which the visibility tests and symbol drawing read later, then sets a
 * transform from longitude and latitude to pixels and runs the drawing steps from background to
 * lights. Areas and lines are drawn through that transform. Labels, symbols and light rings map
 * their anchor to pixels first and are then drawn without it, so their size does not depend on the
 * map scale. Colours and symbols come from the lookup tables, and steps that depend on them draw
 * nothing when there are none.
 */
#include "viewlayers/enc/S57Portrayal.h"

#include "geodesy/Tile.h"
#include "math/Point3D.h"

#include <QPicture>

#include <cmath>
#include <limits>
#include <mutex>

namespace Tvl::Enc {

namespace {

// The value attributeReal returns for a missing attribute, so comparing with it for equality is
// exact.
constexpr double Absent = std::numeric_limits<double>::max();

QPen fixedPen(const QColor &colour, double width, Qt::PenStyle style)
{
    QPen pen(colour, width, style, Qt::SquareCap, Qt::BevelJoin);
    // The painter works in degrees, so an ordinary pen of width 4 would be 4 degrees wide; a
    // cosmetic one keeps its width in pixels.
    pen.setCosmetic(true);
    return pen;
}

// For an area this is the outer ring only; the holes are in the feature's path.
QPolygonF polygonOf(const S57Feature &f)
{
    QPolygonF polygon;
    polygon.reserve(static_cast<int>(f.points.size()));
    for (const auto &[x, y] : f.points)
        polygon.append(QPointF(x, y));
    return polygon;
}

QString number(int n)
{
    return QString::number(n);
}

// Saves the painter state for one drawing step.
class StepState
{
public:
    explicit StepState(QPainter &painter)
        : m_painter(painter)
    {
        m_painter.save();
    }
    // Runs on every way out of a step, so its pen, brush and hints do not reach the next one.
    ~StepState() { m_painter.restore(); }

private:
    QPainter &m_painter;
};

} // namespace

S57Portrayal::S57Portrayal(Math::IGeoTransform_Ptr transform, LookupTables_Ptr tables,
    const EncDisplaySettings &settings, double displayScale, double pixelsPerMetre)
    : m_transform(std::move(transform))
    , m_tables(std::move(tables))
    , m_settings(settings)
    , m_displayScale(displayScale)
    , m_pixelsPerMetre(pixelsPerMetre)
{
    // Without tables m_colours stays unset and colour() answers white.
    if (m_tables)
        m_colours = m_tables->currentColorTable();
}

// Converts all four corners because a rotated or curved projection can put the extreme longitude
// or latitude at any of them; two opposite corners would not be enough.
Math::Rect2D S57Portrayal::geographicBounds(const Math::Rect2D &viewRect) const
{
    if (!m_transform)
        return {};
    Math::Rect2D result;
    bool first = true;
    for (Math::Point3D p : {viewRect.topLeft(), viewRect.topRight(), viewRect.bottomRight(), viewRect.bottomLeft()}) {
        m_transform->inverseTransform(p);
        // The first corner sets the rectangle and the others extend it, so the default value of
        // result never enters the bounds.
        if (first)
            result.set(p.x, p.y, p.x, p.y);
        else
            result.extendTo(p.x, p.y);
        first = false;
    }
    return result;
}

void S57Portrayal::renderCell(Util::Tile &tile, const S57Cell &cell, double rotation)
{
    m_rotation = rotation;
    const Math::Rect2D area = tile.viewPort.area().boundingRect();
    // Set before any drawing, because isVisible and firstPointInside test against this rectangle.
    m_drawRect = geographicBounds(area);
    if (tile.image.isNull() || !m_transform)
        return;
    const double w = tile.image.width();
    const double h = tile.image.height();
    const QPolygonF target({QPointF(-0.5, -0.5), QPointF(w + 0.5, -0.5), QPointF(w + 0.5, h + 0.5), QPointF(-0.5, h + 0.5)});
    QPolygonF source;
    // The corners must come in the same order as in target, from the top left to the bottom left,
    // or the picture would be mirrored or twisted.
    for (Math::Point3D p : {area.topLeft(), area.topRight(), area.bottomRight(), area.bottomLeft()}) {
        m_transform->inverseTransform(p);
        source.append(QPointF(p.x, p.y));
    }
    // Cleared before the mapping is tried, so a tile whose corners give no valid mapping ends up
    // transparent and does not keep its old picture.
    tile.image.fill(Qt::transparent);
    QTransform toTile;
    if (!QTransform::quadToQuad(source, target, toTile))
        return;
    QPainter painter(&tile.image);
    painter.setTransform(toTile);
    // Later steps paint over earlier ones: filled areas come first, then lines, then soundings,
    // point symbols and lights on top.
    drawNoData(cell, painter);
    drawDepthAreas(cell, painter);
    drawLandAreas(cell, painter);
    drawCoastlines(cell, painter);
    drawShorelineConstructions(cell, painter);
    drawBerths(cell, painter);
    drawRestrictedAreas(cell, painter);
    drawFairways(cell, painter);
    drawSoundings(cell, painter);
    drawPointSymbols(cell, painter);
    drawLights(cell, painter);
}

// Returns null both for a cell without a store and for a class the cell does not have. The pointer
// leads into the cell's own store, so it is good only while that store is unchanged.
const std::vector<S57Feature> *S57Portrayal::features(const S57Cell &cell, const char *acronym) const
{
    if (!cell.data)
        return nullptr;
    const auto it = cell.data->find(QLatin1String(acronym));
    return it == cell.data->end() ? nullptr : &it->second;
}

// With a display scale of 50000, a SCAMIN of 22000 hides the feature and 90000 shows it. A feature
// without SCAMIN holds the largest double and passes.
bool S57Portrayal::passesScale(const S57Feature &f) const
{
    return f.SCAMIN >= m_displayScale;
}

bool S57Portrayal::isVisible(const S57Feature &f) const
{
    return f.bounds.intersects(m_drawRect) && passesScale(f);
}

// Used for features drawn at a single position. Points on the edge count as inside, and top is the
// larger latitude.
bool S57Portrayal::firstPointInside(const S57Feature &f) const
{
    if (f.points.empty())
        return false;
    const auto &[x, y] = f.points.front();
    return x >= m_drawRect.left && x <= m_drawRect.right && y >= m_drawRect.bottom && y <= m_drawRect.top;
}

QColor S57Portrayal::colour(const QString &token) const
{
    return m_colours ? m_colours->colour(token) : QColor(Qt::white);
}

void S57Portrayal::drawNoData(const S57Cell &cell, QPainter &painter)
{
    if (cell.coverage.empty())
        return;
    StepState state(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_settings.drawTransparentNoData ? QBrush(Qt::transparent) : QBrush(colour("NODTA")));
    QPolygonF outline;
    for (const auto &[x, y] : cell.coverage)
        outline.append(QPointF(x, y));
    painter.drawPolygon(outline, Qt::OddEvenFill);
}

// The limits are tried from deep to shallow and the first one reached wins, so the order matters.
// With limits of 5, 10 and 20, a DRVAL1 of 10 gives DEPMD, 9.9 gives DEPMS, 3 gives DEPVS and -1
// gives DEPIT.
QString S57Portrayal::depthAreaToken(const S57Feature &area, const EncDisplaySettings &s)
{
    const double d = area.attributeReal(QStringLiteral("DRVAL1"));
    if (d >= s.deepDepth)
        return QStringLiteral("DEPDW");
    if (d >= s.safetyDepth)
        return QStringLiteral("DEPMD");
    if (d >= s.shallowDepth)
        return QStringLiteral("DEPMS");
    if (d >= 0.0)
        return QStringLiteral("DEPVS");
    return QStringLiteral("DEPIT");
}

void S57Portrayal::drawDepthAreas(const S57Cell &cell, QPainter &painter)
{
    const auto *list = features(cell, "DEPARE");
    if (!list)
        return;
    StepState state(painter);
    // Smoothed edges would let thin seams show between depth areas that share a border.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Looked up once per cell, not once per feature. The map must hold every token depthAreaToken
    // can return, as a missing one would be added below with an invalid colour.
    std::map<QString, QColor> colours;
    for (const char *token : {"DEPVS", "DEPMS", "DEPMD", "DEPDW", "DEPIT"})
        colours[token] = colour(token);
    if (m_settings.colorScheme == 1) {
        // The day scheme keeps the suite's own depth shades whatever the library holds.
        colours["DEPDW"] = QColor(212, 234, 238);
        colours["DEPMD"] = QColor(186, 213, 225);
        colours["DEPMS"] = QColor(152, 197, 242);
        colours["DEPVS"] = QColor(115, 182, 239);
        colours["DEPIT"] = QColor(131, 178, 149);
    }
    if (m_settings.drawDepthContours)
        painter.setPen(fixedPen(Qt::gray, 2, Qt::SolidLine));
    else
        painter.setPen(Qt::NoPen);
    for (const S57Feature &f : *list) {
        // Only the position is tested, not SCAMIN, so depth areas stay visible at every display
        // scale.
        if (!f.bounds.intersects(m_drawRect))
            continue;
        painter.setBrush(colours[depthAreaToken(f, m_settings)]);
        // The path has the holes cut out, which the plain point list does not.
        painter.drawPath(f.path);
    }
}

void S57Portrayal::drawLandAreas(const S57Cell &cell, QPainter &painter)
{
    // The order decides what stays visible: built-up areas and lakes lie on land and would vanish
    // under it if they were drawn first.
    drawAreaClass(cell, painter, "LNDARE");
    drawAreaClass(cell, painter, "BUAARE");
    drawAreaClass(cell, painter, "LAKARE");
}

// Fills, outlines and labels one object class. The lookup is made once, with the first feature,
// and its instruction styles the whole list.
void S57Portrayal::drawAreaClass(const S57Cell &cell, QPainter &painter, const char *acronym)
{
    const auto *list = features(cell, acronym);
    if (!list || list->empty() || !m_tables)
        return;
    const LookupItem *item = m_tables->findAreaItem(list->front(), m_settings);
    if (!item)
        return;
    StepState state(painter);
    const QColor fill = colour(item->instructionParameter(QStringLiteral("AC")));
    // The third field names the outline colour: "SOLD,1,CSTLN" gives CSTLN. With fewer than three
    // fields the outline is white.
    const QStringList line = item->instructionParameter(QStringLiteral("LS")).split(',');
    const QColor outline = line.size() >= 3 ? colour(line[2]) : QColor(Qt::white);
    QPen pen(outline, 0, Qt::SolidLine);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(fill);
    // Labels wait until all polygons are drawn, since a later polygon could otherwise cover the
    // name of an earlier one. They point into the list, which does not change meanwhile.
    std::vector<AreaLabel> labels;
    const QString text = item->instructionParameter(QStringLiteral("TX"));
    for (const S57Feature &f : *list) {
        if (!isVisible(f))
            continue;
        painter.drawPolygon(polygonOf(f), Qt::OddEvenFill);
        labels.push_back({S52TextStyle::fromParameters(text, m_pixelsPerMetre), &f});
    }
    for (const AreaLabel &label : labels)
        drawAreaLabel(label, painter);
}

// Writes the feature's name at the mean of its vertices. Nothing is drawn without a valid text
// style, a name or any points.
void S57Portrayal::drawAreaLabel(const AreaLabel &label, QPainter &painter)
{
    if (!label.style.valid || !label.feature || label.feature->OBJNAM.isEmpty())
        return;
    const auto &points = label.feature->points;
    size_t count = points.size();
    // The repeated closing vertex must not count twice. For the closed square (0,0), (0,2), (2,2),
    // (2,0), (0,0) four vertices give the mean (1,1), while all five would give (0.8,0.8).
    if (count > 1 && points.front() == points.back())
        --count;
    if (count == 0)
        return;
    double sx = 0.0;
    double sy = 0.0;
    for (size_t i = 0; i < count; ++i) {
        sx += points[i].first;
        sy += points[i].second;
    }
    // Mapped while the geographic transform is still set; after the reset below the painter works
    // in plain pixels.
    const QPointF anchor = painter.transform().map(QPointF(sx / count, sy / count));
    painter.save();
    painter.resetTransform();
    painter.translate(anchor);
    // Takes the view's rotation back out.
    painter.rotate(-m_rotation);
    painter.setPen(QPen(Qt::black, 2));
    painter.setFont(label.style.font);
    painter.drawText(QPointF(0, 0), label.feature->OBJNAM);
    painter.restore();
}

// Draws a class with one given pen and no lookup in the tables. With closed set, the last point is
// joined to the first; the empty brush leaves the inside untouched either way.
void S57Portrayal::drawFixedStyle(
    const S57Cell &cell, QPainter &painter, const char *acronym, const QPen &pen, bool closed)
{
    const auto *list = features(cell, acronym);
    if (!list)
        return;
    StepState state(painter);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const S57Feature &f : *list) {
        if (!isVisible(f))
            continue;
        if (closed)
            painter.drawPolygon(polygonOf(f));
        else
            painter.drawPolyline(polygonOf(f));
    }
}

void S57Portrayal::drawCoastlines(const S57Cell &cell, QPainter &painter)
{
    drawFixedStyle(cell, painter, "COALNE", fixedPen(Qt::black, 1, Qt::SolidLine), false);
}

void S57Portrayal::drawShorelineConstructions(const S57Cell &cell, QPainter &painter)
{
    drawFixedStyle(cell, painter, "SLCONS", fixedPen(QColor(82, 90, 92), 4, Qt::SolidLine), true);
}

void S57Portrayal::drawBerths(const S57Cell &cell, QPainter &painter)
{
    drawFixedStyle(cell, painter, "berths", fixedPen(QColor(255, 127, 137), 1, Qt::DashLine), false);
}

void S57Portrayal::drawRestrictedAreas(const S57Cell &cell, QPainter &painter)
{
    drawFixedStyle(cell, painter, "RESTRN", fixedPen(QColor(197, 69, 195), 3, Qt::DashLine), false);
}

void S57Portrayal::drawFairways(const S57Cell &cell, QPainter &painter)
{
    drawFixedStyle(cell, painter, "FAIRWY", fixedPen(QColor(164, 181, 184), 1, Qt::DashLine), false);
}

// Builds a depth figure from several symbols that are all drawn at the same point. Each digit
// symbol is named by the prefix, a position number and the digit: with a safety depth of 10, a
// depth of 7.3 gives SOUNDS17 and SOUNDS53.
QStringList S57Portrayal::soundingSymbols(const S57Feature &sounding, double safetyDepth)
{
    // The small shift away from zero protects the tenths from truncation: 7.3 minus 7 times 10 is
    // slightly under 3 in binary and would be cut to 2, whereas 7.31 gives 3.
    const double z = sounding.DEPTH > 0.0 ? sounding.DEPTH + 0.01 : sounding.DEPTH - 0.01;
    const QString prefix = safetyDepth >= z ? QStringLiteral("SOUNDS") : QStringLiteral("SOUNDG");
    QStringList names;
    const QString tecsou = sounding.attributeText(QStringLiteral("TECSOU"));
    if (tecsou.contains('4') || tecsou.contains('6'))
        names << prefix + "B1";
    const QString quasou = sounding.attributeText(QStringLiteral("QUASOU"));
    bool uncertain = false;
    // Each character is a code of its own, and one match is enough.
    for (QChar c : QStringLiteral("34589"))
        uncertain = uncertain || quasou.contains(c);
    uncertain = uncertain || sounding.attributeText(QStringLiteral("STATUS")).contains(QStringLiteral("18"));
    // The presence test is needed because attributeInt returns the largest int for a missing
    // attribute, which would pass as 13 or more and mark the sounding uncertain.
    if (!uncertain && sounding.attributes.count(QStringLiteral("QUAPOS"))) {
        const int quapos = sounding.attributeInt(QStringLiteral("QUAPOS"));
        uncertain = quapos <= 9 || quapos >= 13;
    }
    if (uncertain)
        names << prefix + "C2";
    if (z < 0.0)
        names << prefix + "A1";

    // Splits the depth into its whole part and first decimal, both cut and not rounded: 12.51
    // gives 12 and 5.
    const auto w = static_cast<long long>(std::trunc(z));
    const int f = static_cast<int>(std::fabs((z - static_cast<double>(w)) * 10.0));
    auto add = [&](int k, long long d) { names << prefix + number(k) + QString::number(d); };
    if (z < 10.0) {
        // Negative depths take this branch too, so the sign is dropped here; the A1 symbol above
        // stands for it.
        add(1, std::llabs(w));
        if (f != 0)
            add(5, f);
    } else if (z < 31.0 && f != 0) {
        // A depth of 12.5 gives the endings 21, 12 and 55. A whole 12 has no tenths and goes to
        // the next branch.
        add(2, w / 10);
        add(1, w % 10);
        add(5, f);
    } else if (z < 100.0) {
        // Tenths are no longer shown: 45.8 gives 14 and 05, and a whole 12 gives 11 and 02.
        add(1, w / 10);
        add(0, w % 10);
    } else if (z < 1000.0) {
        // A depth of 234 gives 22, 13 and 04.
        add(2, w / 100);
        add(1, (w / 10) % 10);
        add(0, w % 10);
    } else if (z < 10000.0) {
        // A depth of 1234 gives 21, 12, 03 and 44.
        add(2, w / 1000);
        add(1, (w / 100) % 10);
        add(0, (w / 10) % 10);
        add(4, w % 10);
    } else {
        // A depth of 12345 gives 31, 22, 13, 04 and 45.
        add(3, (w / 10000) % 10);
        add(2, (w / 1000) % 10);
        add(1, (w / 100) % 10);
        add(0, (w / 10) % 10);
        add(4, w % 10);
    }
    return names;
}

void S57Portrayal::drawSoundings(const S57Cell &cell, QPainter &painter)
{
    if (!m_settings.drawSoundings || !m_tables)
        return;
    const auto *list = features(cell, "SOUNDG");
    if (!list)
        return;
    StepState state(painter);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const S57Feature &f : *list) {
        // The reader has the driver split soundings into single points, so the first point is the
        // sounding's position.
        if (!passesScale(f) || !firstPointInside(f))
            continue;
        const QPointF at(f.points.front().first, f.points.front().second);
        // A name the tables do not know is passed over and the remaining parts are still drawn.
        for (const QString &name : soundingSymbols(f, m_settings.safetyDepth))
            if (const S52Symbol *symbol = m_tables->symbolByName(name))
                drawSymbol(*symbol, at, painter, 0.0);
    }
}

void S57Portrayal::drawPointSymbols(const S57Cell &cell, QPainter &painter)
{
    if (!m_tables || !cell.data)
        return;
    StepState state(painter);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The store is a sorted map, so symbols that overlap are stacked in the order of their
    // acronyms.
    for (const auto &[acronym, list] : *cell.data) {
        // SOUNDG and LIGHTS have drawing steps of their own and would otherwise appear twice.
        if (acronym == QLatin1String("dismar") || acronym == QLatin1String("SOUNDG")
            || acronym == QLatin1String("generic") || acronym == QLatin1String("LIGHTS"))
            continue;
        for (const S57Feature &f : list) {
            if (f.geometryKind != S57Feature::Point || !passesScale(f) || !firstPointInside(f))
                continue;
            if (const S52Symbol *symbol = m_tables->findPointSymbol(f, m_settings))
                drawSymbol(*symbol, QPointF(f.points.front().first, f.points.front().second), painter, 0.0);
        }
    }
}

// Has three outcomes: a symbol name, an empty name with ring set, or an empty name with ring off,
// for which drawLights draws nothing. Every call resets ring first.
QString S57Portrayal::lightSymbol(const S57Feature &light, bool &ring)
{
    ring = false;
    const QString catlit = light.attributeText(QStringLiteral("CATLIT"));
    if (catlit.contains('8') || catlit.contains(QStringLiteral("11")))
        return QStringLiteral("LIGHTS82");
    if (catlit.contains('9'))
        return QStringLiteral("LIGHTS81");
    const double s1 = light.attributeReal(QStringLiteral("SECTR1"));
    const double s2 = light.attributeReal(QStringLiteral("SECTR2"));
    // A light counts as all-round when either limit is missing, both are equal, or they run from 0
    // to 360. Limits of 45 and 120 make it a sector.
    const bool allRound = s1 == Absent || s2 == Absent || s1 == s2 || (s1 == 0.0 && s2 == 360.0);
    if (!allRound)
        return {};
    // A missing VALNMR would read as the largest double and give every such light a ring; 9 keeps
    // it under the limit of 10 below.
    const double valnmr = light.attributes.count(QStringLiteral("VALNMR"))
        ? light.attributeReal(QStringLiteral("VALNMR"))
        : 9.0;
    const bool litchr12 = light.attributes.count(QStringLiteral("LITCHR"))
        && light.attributeInt(QStringLiteral("LITCHR")) == 12;
    // A VALNMR of 15 gives a ring, but the same light with CATLIT 5 or 6, or LITCHR 12, goes on to
    // a symbol.
    if (valnmr >= 10.0 && catlit != QLatin1String("5") && catlit != QLatin1String("6") && !litchr12) {
        ring = true;
        return {};
    }
    // COLOUR is taken as one integer: a list such as "1,3" reads as 0 and a missing value as the
    // largest int, so both end in the default.
    switch (light.attributeInt(QStringLiteral("COLOUR"))) {
    case 1:
    case 6:
    case 11:
        return QStringLiteral("LIGHTS13");
    case 3:
        return QStringLiteral("LIGHTS11");
    case 4:
        return QStringLiteral("LIGHTS12");
    default:
        return QStringLiteral("LITDEF11");
    }
}

// Gives the colour token that fills a light's ring. Missing and listed COLOUR values fall to
// CHMGD.
QString S57Portrayal::lightColourToken(const S57Feature &light)
{
    switch (light.attributeInt(QStringLiteral("COLOUR"))) {
    case 1:
    case 5:
    case 6:
        return QStringLiteral("LITYW");
    case 3:
        return QStringLiteral("LITRD");
    case 4:
        return QStringLiteral("LITGN");
    default:
        return QStringLiteral("CHMGD");
    }
}

void S57Portrayal::drawLights(const S57Cell &cell, QPainter &painter)
{
    const auto *list = features(cell, "LIGHTS");
    if (!list || !m_tables)
        return;
    StepState state(painter);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const S57Feature &f : *list) {
        if (f.geometryKind != S57Feature::Point || !passesScale(f) || !firstPointInside(f))
            continue;
        const QPointF at(f.points.front().first, f.points.front().second);
        bool ring = false;
        const QString name = lightSymbol(f, ring);
        if (ring) {
            QColor light;
            {
                std::lock_guard<std::mutex> lock(m_tables->mutex());
                light = colour(lightColourToken(f));
            }
            // The centre is mapped before the transform is reset, so the ring is a true circle in
            // pixels and not an ellipse in degrees.
            const QPointF centre = painter.transform().map(at);
            // A radius of 26 mm on the display: at 4000 pixels per metre this is 104 pixels, and
            // the band reaches out to 108.
            const double r = 26.0 * 0.001 * m_pixelsPerMetre;
            painter.save();
            painter.resetTransform();
            QPainterPath band;
            band.addEllipse(centre, r + 4.0, r + 4.0);
            band.addEllipse(centre, r, r);
            // With the odd-even rule the inner circle is left open, so only the band between the
            // two circles is filled.
            band.setFillRule(Qt::OddEvenFill);
            painter.setPen(QPen(colour("OUTLW"), 2, Qt::SolidLine));
            painter.setBrush(light);
            painter.drawPath(band);
            painter.restore();
        } else if (!name.isEmpty()) {
            if (const S52Symbol *symbol = m_tables->symbolByName(name))
                drawSymbol(*symbol, at, painter, 135.0);
        }
    }
}

// Draws a symbol with its pivot on the geographic position, at a fixed physical size. The angle is
// given relative to an unrotated view, so the view's rotation is subtracted.
void S57Portrayal::drawSymbol(const S52Symbol &symbol, const QPointF &position, QPainter &painter, double angle) const
{
    // A zero side gives no mapping onto the tile.
    if (symbol.width == 0 || symbol.height == 0 || !symbol.rendered)
        return;
    painter.save();
    // One symbol unit in millimetres, 0.01 for pictures and 0.3 for images. At 4000 pixels per
    // metre the scale becomes 0.04 or 1.2 pixels per unit.
    const double u = symbol.kind == 1 ? 0.01 : 0.3;
    const double scale = u * m_pixelsPerMetre * 0.001;
    const QPointF p = painter.transform().map(position);
    QTransform t;
    // Qt applies these to a point in reverse order: it is scaled and turned about the pivot first
    // and moved to the position last.
    t.translate(p.x(), p.y());
    t.rotate(angle - m_rotation);
    t.scale(scale, scale);
    painter.setTransform(t);
    if (symbol.kind == 1) {
        // The kind must agree with the object behind rendered, a QPicture for 1 and a QImage
        // otherwise, because the casts are unchecked.
        const auto *stored = static_cast<const QPicture *>(symbol.rendered.get());
        QPicture picture;
        // Plays a copy made from the stored bytes, so the picture held by the tables is not
        // touched by drawing.
        picture.setData(stored->data(), stored->size());
        painter.drawPicture(QPointF(symbol.offsetX - symbol.pivotX, symbol.offsetY - symbol.pivotY), picture);
    } else {
        const auto *image = static_cast<const QImage *>(symbol.rendered.get());
        painter.drawImage(QPointF(symbol.offsetX - symbol.pivotX - 2.5, symbol.offsetY - symbol.pivotY - 2.5), *image);
    }
    painter.restore();
}

} // namespace Tvl::Enc
