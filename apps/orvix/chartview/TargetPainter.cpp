/*
 * Draws the AIS targets and the report of the selected one into two images supplied by the caller.
 * render() holds the store's lock while paintTargets() goes through the list, copies the selected
 * target, and builds the report from that copy after unlocking. Symbols are made in the target's
 * own frame, x forward and y to starboard, then turned and moved into world metres; the painter's
 * transform takes them to the screen. The static symbol methods also serve the layer's hit test,
 * so a click meets the same shape that was drawn.
 */
#include "chartview/TargetPainter.h"

#include "modules/targets/TargetAccess.h"
#include "util/MmsiCountry.h"
#include "util/NumberText.h"
#include "util/ViewPortInfo.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {
constexpr double kDegToRad = M_PI / 180.0;
// Marks a value the target has not reported. It is stored as it is and never computed with, so
// known() can compare exactly.
constexpr float kNoFloat = std::numeric_limits<float>::max();
constexpr double kNoDouble = std::numeric_limits<double>::max();

bool known(float value)
{
    return value != kNoFloat;
}

// World point of a point in the target's frame.
QPointF toWorld(
    const Tvl::Math::Point3D &position, double headingDeg, double forward, double starboard)
{
    // Angles run clockwise from north, so sine goes with x and cosine with y. At heading 90, 10 m
    // forward and 2 m to starboard give x + 10 and y - 2: east along the bow, south to starboard.
    const double h = headingDeg * kDegToRad;
    return QPointF(position.x + forward * std::sin(h) + starboard * std::cos(h),
        position.y + forward * std::cos(h) - starboard * std::sin(h));
}

double metresPerPixel(const Tvl::Util::ViewPortInfo &viewPort)
{
    // The sign is dropped, as only the size of a pixel matters: 0.5 pixels per unit make 2 m per
    // pixel. A view without a scale gives 0 instead of a division by zero.
    const double ppu = viewPort.pixelsPerUnitX();
    return ppu != 0.0 ? 1.0 / std::fabs(ppu) : 0.0;
}

// Length and width of a symbol centred on its position.
std::pair<double, double> symbolSize(const Tvl::Math::PolyLine3D &outline)
{
    // Doubles the farthest distance from the origin, which is right only for outlines centred on
    // it: a bow at x = 50 and sides at y = 10 give 100 by 20.
    double length = 0.0;
    double width = 0.0;
    for (uint32_t i = 0; i < outline.count(); ++i) {
        length = std::max(length, 2.0 * std::fabs(outline.at(i).x));
        width = std::max(width, 2.0 * std::fabs(outline.at(i).y));
    }
    return { length, width };
}

void prepareImage(QImage &image, const QSize &size)
{
    // An image that already fits keeps its memory. The fill is needed either way, since a new
    // QImage has undefined pixels and a reused one still holds an older picture.
    if (image.size() != size || image.format() != QImage::Format_ARGB32_Premultiplied)
        image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
}
} // namespace

TargetPainter::TargetPainter(const TargetDrawSettings &settings, int selectedMmsi, double clockTime)
    : m_settings(settings)
    , m_selected(selectedMmsi)
    , m_time(clockTime)
{ }

double TargetPainter::ageOf(const AisTarget &target) const
{
    // A target stamped later than the clock counts as age 0, not as a negative age.
    return std::max(0.0, m_time - target.latestTime());
}

// The reported heading comes first, then the course over ground; with neither, the symbol points
// north.
double TargetPainter::symbolHeading(const AisTarget &target)
{
    const auto &d = target.dynamicPart;
    if (known(d.heading))
        return d.heading;
    if (known(d.courseOverGround))
        return d.courseOverGround;
    return 0.0;
}

// Both the geographic position and the projected reference are needed; a reference of exactly 0,
// 0, 0 counts as none. TargetLayer::mouseReleaseEvent() makes the same tests, so the two have to
// change together.
bool TargetPainter::hasPosition(const AisTarget &target)
{
    const auto &d = target.dynamicPart;
    const auto &p = target.reference;
    return d.latitude != kNoDouble && d.longitude != kNoDouble
        && !(p.x == 0.0 && p.y == 0.0 && p.z == 0.0);
}

TargetSymbol TargetPainter::targetSymbolOutline(
    const Tvl::Util::ViewPortInfo &viewPort, const AisTarget &target)
{
    TargetSymbol symbol;
    const auto &s = target.staticPart;
    // World metres covered by one metre of screen. At 2 m per pixel and 4000 pixels per metre this
    // is 8000, so the fixed symbol, 8 by 4 mm on the screen, is 64 by 32 m in the world. Only a
    // ship longer than 64 m is then drawn to scale.
    const double onScreen = metresPerPixel(viewPort) * viewPort.pixelsPerMeter();
    const double l = onScreen * 0.008;
    const double w = onScreen * 0.004;
    const double length = s.length;
    const double beam = s.width;
    if (hasUsableDimensions(target) && length > l) {
        symbol.toScale = true;
        // Stern corner, shoulder, bow, shoulder, stern corner. A ship of 100 by 20 m has its stern
        // at -50, its shoulders at 30 and its bow at 50.
        symbol.outline.addPoint(Tvl::Math::Point3D(-length / 2, -beam / 2));
        symbol.outline.addPoint(Tvl::Math::Point3D(0.3 * length, -beam / 2));
        symbol.outline.addPoint(Tvl::Math::Point3D(length / 2, 0.0));
        symbol.outline.addPoint(Tvl::Math::Point3D(0.3 * length, beam / 2));
        symbol.outline.addPoint(Tvl::Math::Point3D(-length / 2, beam / 2));
        return symbol;
    }
    symbol.outline.addPoint(Tvl::Math::Point3D(-l / 2, -w / 2));
    symbol.outline.addPoint(Tvl::Math::Point3D(l / 2, 0.0));
    symbol.outline.addPoint(Tvl::Math::Point3D(-l / 2, w / 2));
    // The extra point lies between the two stern corners and a little ahead of them, which notches
    // the stern. It has to come last to sit there when the polygon closes.
    if (target.dynamicPart.classB == 1)
        symbol.outline.addPoint(Tvl::Math::Point3D(-0.4 * l, 0.0));
    return symbol;
}

Tvl::Math::OrientedBox2D TargetPainter::targetSymbolBox(
    const AisTarget &target, const Tvl::Math::PolyLine3D &outline)
{
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
    for (uint32_t i = 0; i < outline.count(); ++i) {
        const auto &p = outline.at(i);
        // The first point sets the limits; starting from 0 would stretch the box of an outline
        // that lies off the origin. An empty outline gives a box of no size at the reference.
        if (i == 0) {
            minX = maxX = p.x;
            minY = maxY = p.y;
        }
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const double heading = symbolHeading(target);
    const QPointF centre
        = toWorld(target.reference, heading, (minX + maxX) / 2.0, (minY + maxY) / 2.0);
    // Width across, length along the target's heading.
    return Tvl::Math::OrientedBox2D(
        Tvl::Math::Point3D(centre.x(), centre.y()), maxY - minY, maxX - minX, heading);
}

TargetPainter::Result TargetPainter::render(TargetAccess &store, QImage &targets, QImage &info,
    const Tvl::Util::ViewPortInfo &viewPort) const
{
    Result result;
    AisTarget selected;
    bool selectedFound = false;
    {
        // The list and the iterator below are used only up to unlockTargets(); the report needs
        // the target afterwards, hence the copy.
        const AisTargetList &list = store.lockTargets();
        prepareImage(targets, viewPort.screenSize());
        QPainter painter(&targets);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // From here on the painter takes world coordinates, so lengths are in metres and only
        // cosmetic pens are in pixels.
        painter.setWorldTransform(viewPort.worldToScreen());
        result.selectedHidden = paintTargets(painter, list.targets(), viewPort);
        painter.end();
        if (m_selected != 0) {
            const auto it = list.targets().find(static_cast<quint32>(m_selected));
            if (it != list.targets().end()) {
                selected = it->second;
                selectedFound = true;
            }
        }
        store.unlockTargets();
    }
    result.targetsRendered = true;
    if (m_selected != 0) {
        prepareImage(info, viewPort.screenSize());
        QPainter painter(&info);
        // A selected target that is no longer in the list still gets a panel, filled from an empty
        // AisTarget. This painter has no transform, so the returned rectangle is in pixels.
        result.infoRect = paintInfoPanel(painter, selectedFound ? selected : AisTarget());
        result.infoRendered = true;
    } else if (!info.isNull()) {
        // Only wipes the old report. infoRendered stays false, so the layer does not swap this
        // image in.
        info.fill(Qt::transparent);
    }
    return result;
}

// Returns true only if the selected target is in view but past its hide age, which makes the layer
// drop the selection. A selected target that is out of view, or has no position, stays selected.
bool TargetPainter::paintTargets(QPainter &painter, const AisTargetList::Map &targets,
    const Tvl::Util::ViewPortInfo &viewPort) const
{
    // The upright rectangle around the view, which for a rotated view also takes in some targets
    // beyond the screen's corners.
    const Tvl::Math::Rect2D bounds = viewPort.area().boundingRect();
    const AisTarget *selected = nullptr;
    for (const auto &entry : targets) {
        const AisTarget &target = entry.second;
        if (!hasPosition(target) || !bounds.containsXY(target.reference.x, target.reference.y))
            continue;
        // Held back and drawn last, so that no other symbol covers it.
        if (m_selected != 0 && entry.first == static_cast<quint32>(m_selected)) {
            selected = &target;
            continue;
        }
        paintTarget(painter, target, viewPort);
    }
    if (selected && !paintTarget(painter, *selected, viewPort))
        return true;
    return false;
}

bool TargetPainter::paintTarget(
    QPainter &painter, const AisTarget &target, const Tvl::Util::ViewPortInfo &viewPort) const
{
    const double age = ageOf(target);
    // With the default ages of 360 and 480 seconds, a target aged 400 is drawn with a cross, one
    // aged exactly 480 still is, and one aged 481 is left out.
    if (age > m_settings.hideLostAge)
        return false;
    const TargetSymbol symbol = targetSymbolOutline(viewPort, target);
    const double heading = symbolHeading(target);
    QPolygonF polygon;
    for (uint32_t i = 0; i < symbol.outline.count(); ++i) {
        const auto &p = symbol.outline.at(i);
        polygon << toWorld(target.reference, heading, p.x, p.y);
    }
    const bool isSelected = m_selected != 0 && target.dynamicPart.targetId == m_selected;
    const QRectF box = polygon.boundingRect();
    const double larger = std::max(box.width(), box.height());
    if (isSelected) {
        // The highlight disc goes down before the symbol, which would otherwise be covered by it.
        // Its radius is three quarters of the larger side of the symbol's bounding box, so it
        // shows all round.
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_settings.highlightColor);
        const double r = 0.75 * larger;
        painter.drawEllipse(QPointF(target.reference.x, target.reference.y), r, r);
    }
    // Targets without a name are yellow, named ones green. The opacity comes from the settings map
    // unchecked and is clamped to the range QColor accepts.
    QColor fill = target.staticPart.name.isEmpty() ? QColor(244, 218, 72) : QColor(73, 154, 61);
    fill.setAlpha(std::clamp(m_settings.opacity, 0, 255));
    QPen outlinePen(Qt::black, isSelected ? 6 : 2);
    // Cosmetic pens keep their width in pixels; otherwise the transform would make this outline 2
    // or 6 metres wide.
    outlinePen.setCosmetic(true);
    painter.setPen(outlinePen);
    painter.setBrush(fill);
    painter.drawPolygon(polygon);

    paintStatus(painter, target, symbol, viewPort);

    const auto &d = target.dynamicPart;
    const double mpp = metresPerPixel(viewPort);
    const double dpm = viewPort.pixelsPerMeter();
    // Only ships drawn to scale get the antenna circle and the course line. The line is one ship's
    // length long, whatever the speed, and follows the course, which can differ from the heading
    // of the hull.
    if (symbol.toScale && known(d.courseOverGround) && known(d.speedOverGround)
        && d.speedOverGround > 0.5) {
        const double w = target.staticPart.width;
        // 1 mm on the screen, but at most 0.9 of the ship's width: at 8000 world metres per screen
        // metre a ship 20 m wide gets 8 m, not 18.
        const double r = std::min(0.9 * w, 0.001 * dpm * mpp);
        const QPointF antenna(target.projectedAntenna.x, target.projectedAntenna.y);
        // paintStatus() leaves its thin black pen and black brush on the painter. The pen is used
        // on here, the brush would fill the circle.
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(antenna, r, r);
        const double c = d.courseOverGround * kDegToRad;
        const double length = target.staticPart.length;
        painter.drawLine(antenna, antenna + QPointF(length * std::sin(c), length * std::cos(c)));
    }
    if (age > m_settings.markLostAge) {
        const double length = symbolSize(symbol.outline).first;
        // Puts the cross 0.15 of the length behind the centre: 15 m for a symbol of 100 m. Its two
        // strokes lie at 45 degrees to the heading.
        const double along = -length / 2.0 + 0.35 * length;
        const QPointF centre = toWorld(target.reference, heading, along, 0.0);
        const double reach = 0.3 * larger;
        QPen lostPen(m_settings.lostColor, 8);
        lostPen.setCosmetic(true);
        painter.setPen(lostPen);
        for (const double turn : { -45.0, 45.0 }) {
            const double a = (heading + turn) * kDegToRad;
            const QPointF v(reach * std::sin(a), reach * std::cos(a));
            painter.drawLine(centre - v, centre + v);
        }
    }
    return true;
}

void TargetPainter::paintStatus(QPainter &painter, const AisTarget &target,
    const TargetSymbol &symbol, const Tvl::Util::ViewPortInfo &viewPort) const
{
    // h is the length and w the width. For 100 by 20 m a ball has a radius of 5 m and the balls
    // are spaced 25 m apart.
    const auto [h, w] = symbolSize(symbol.outline);
    const double direction = symbolHeading(target);
    const double r = w / 4.0;
    const double q = h / 4.0;
    const double mppX = metresPerPixel(viewPort);
    const double s = viewPort.pixelsPerMeter();
    // Marks stand upright on the screen whatever the view's rotation.
    const double up = viewPort.rotation();
    auto moved = [](const QPointF &from, double distance, double bearing) {
        const double a = bearing * kDegToRad;
        return from + QPointF(distance * std::sin(a), distance * std::cos(a));
    };
    const QPointF reference(target.reference.x, target.reference.y);
    // p is the stern and c a quarter of the length ahead of it; all marks are built upwards from
    // c.
    const QPointF p = moved(reference, h / 2.0, direction + 180.0);
    const QPointF c = moved(p, q, direction);
    QPen pen(Qt::black, 0);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::black);
    auto ball = [&](const QPointF &at) { painter.drawEllipse(at, r, r); };
    const auto &d = target.dynamicPart;
    switch (d.navStatus) {
    case 1:
    case 5:
        // The ball for an anchored or moored target is left out only if the option is on and the
        // speed is known and at or above the limit. At a limit of 0.2 knots, 0.1 keeps the ball
        // and 0.3 drops it.
        if (!m_settings.overruleStatusOnSog || !known(d.speedOverGround)
            || d.speedOverGround < m_settings.overruleSog)
            ball(c);
        break;
    case 4: {
        // An upright box of 1.5 by 4 mm on the screen, whatever the ship's size. The height uses
        // the vertical scale, which is worked out separately from the horizontal one. Corners run
        // from bottom left over the top to bottom right.
        const double bw = 0.0015 * s * mppX;
        const double bh = 0.004 * s * metresPerPixelY(viewPort);
        QPolygonF box;
        box << moved(c, 0.5 * bw, up - 90.0);
        box << moved(box.back(), bh, up);
        box << moved(box.back(), bw, up + 90.0);
        box << moved(box.back(), bh, up + 180.0);
        painter.drawPolygon(box);
        break;
    }
    case 2:
        ball(c);
        ball(moved(c, q, up));
        break;
    case 6:
        ball(c);
        ball(moved(c, q, up));
        ball(moved(moved(c, q, up), q, up));
        break;
    case 7: {
        ball(c);
        // A diamond between two balls. Its side of 0.177 h makes a diagonal of 0.25 h, so for h =
        // 100 it reaches from 12.5 to 37.5 above c, with the upper ball centred at 50.
        const QPointF e0 = moved(c, h / 8.0, up);
        const QPointF e1 = moved(e0, 0.177 * h, up - 45.0);
        const QPointF e2 = moved(e1, 0.177 * h, up + 45.0);
        const QPointF e3 = moved(e2, 0.177 * h, up + 135.0);
        painter.drawPolygon(QPolygonF() << e1 << e2 << e3 << e0);
        ball(moved(c, h / 2.0, up));
        break;
    }
    default:
        break;
    }
}

double TargetPainter::metresPerPixelY(const Tvl::Util::ViewPortInfo &viewPort)
{
    const QSize screen = viewPort.screenSize();
    const double length = viewPort.area().length();
    // Without a usable screen size or area the result is 0, and the box in paintStatus() collapses
    // to no height.
    if (!screen.isValid() || screen.height() <= 0 || length == 0.0)
        return 0.0;
    return length / screen.height();
}

TargetPainter::ReportRows TargetPainter::reportRows(const AisTarget &target, double now)
{
    const auto &s = target.staticPart;
    const auto &d = target.dynamicPart;
    const QString unknown = QStringLiteral("???");
    auto number = [&](float value, const char *suffix) {
        return (known(value) ? QString::number(double(value), 'g', 6) : unknown)
            + QLatin1String(suffix);
    };
    ReportRows rows;
    rows.emplace_back(QStringLiteral("Name:"), s.name.isEmpty() ? unknown : s.name);
    // A negative id would turn into a huge number in the unsigned cast, so it is looked up as 0.
    rows.emplace_back(QStringLiteral("Country:"),
        Tvl::Util::countryOfMmsi(static_cast<quint32>(std::max(d.targetId, 0))));
    rows.emplace_back(QStringLiteral("MMSI:"), QString::number(d.targetId));
    rows.emplace_back(QStringLiteral("Type:"),
        (s.name.isEmpty() ? unknown : s.shipTypeText())
            + (d.classB == 0 ? QStringLiteral("(A)") : QStringLiteral("(B)")));
    rows.emplace_back(QStringLiteral("Status:"), d.navStatusText());
    rows.emplace_back(QStringLiteral("Speed:"), number(d.speedOverGround, " kts"));
    rows.emplace_back(QStringLiteral("Heading:"), number(d.heading, " deg"));
    rows.emplace_back(QStringLiteral("CoG:"), number(d.courseOverGround, " deg"));
    if (hasUsableDimensions(target)) {
        QString dimensions = QStringLiteral("%1m x %2m")
                                 .arg(double(s.length), 0, 'f', 0)
                                 .arg(double(s.width), 0, 'f', 0);
        if (s.draught != 0.0f && known(s.draught))
            dimensions += QStringLiteral(" x%1m").arg(double(s.draught), 0, 'f', 1);
        rows.emplace_back(QStringLiteral("Dimensions:"), dimensions);
    }
    // The sign becomes a word and the size is printed without it: -3 across and 20 along read "prt
    // 3m, fwd 20m".
    if (hasValidAntennaOffsets(target))
        rows.emplace_back(QStringLiteral("Antenna Offset:"),
            QStringLiteral("%1%2m, %3%4m")
                .arg(s.antennaAcross > 0.0f ? QStringLiteral("stb ") : QStringLiteral("prt "))
                .arg(std::fabs(double(s.antennaAcross)), 0, 'f', 0)
                .arg(s.antennaAlong > 0.0f ? QStringLiteral("fwd ") : QStringLiteral("aft "))
                .arg(std::fabs(double(s.antennaAlong)), 0, 'f', 0));
    if (!s.destination.isEmpty())
        rows.emplace_back(QStringLiteral("Destination:"), s.destination);
    // The age of the last position, not of the static data.
    rows.emplace_back(
        QStringLiteral("Age:"), Tvl::Util::durationText(std::max(0.0, now - d.time), false));
    return rows;
}

QRectF TargetPainter::paintInfoPanel(QPainter &painter, const AisTarget &target) const
{
    const ReportRows rows = reportRows(target, m_time);
    const QFontMetrics metrics(painter.font());
    const int h = metrics.height();
    const int g = h / 3;
    int labelWidth = 0;
    int valueWidth = 0;
    for (const auto &row : rows) {
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(row.first));
        valueWidth = std::max(valueWidth, metrics.horizontalAdvance(row.second));
    }
    // With h = 15, g = 5, labels 80 and values 120 wide, the panel is 225 wide: values start at 95
    // and end at 215. Ten rows make it 170 high, with the last baseline at 165, which leaves g for
    // descenders.
    const QRectF panel(0.0, 0.0, valueWidth + 2 * g + labelWidth + h,
        (static_cast<int>(rows.size()) + 1) * h + g);
    painter.save();
    painter.setBrush(m_settings.highlightColor);
    painter.drawRect(panel);
    const QFont plain = painter.font();
    QFont bold = plain;
    bold.setWeight(QFont::Bold);
    painter.setFont(bold);
    const QString title = QStringLiteral("AIS Report");
    const int titleWidth = QFontMetrics(bold).horizontalAdvance(title);
    painter.drawText(QPoint((valueWidth + labelWidth) / 2 - titleWidth / 2 + h, h), title);
    painter.setFont(plain);
    // drawText() takes the baseline: the title stands at h, the first row one line below it.
    int y = 2 * h;
    for (const auto &row : rows) {
        painter.drawText(QPoint(g, y), row.first);
        painter.drawText(QPoint(labelWidth + h, y), row.second);
        y += h;
    }
    painter.restore();
    return panel;
}

// Both limits are exclusive, so a length or width of 0 fails. The target then gets the fixed
// symbol and its report has no dimensions row. Without a name the dimensions are not used at all.
bool TargetPainter::hasUsableDimensions(const AisTarget &target)
{
    const auto &s = target.staticPart;
    return !s.name.isEmpty() && known(s.length) && known(s.width) && 0.5f < s.width
        && s.width < 200.0f && 0.5f < s.length && s.length < 750.0f;
}

// An offset may reach almost a full width or length to either side. With a width or length of 0 no
// offset passes, because the comparisons are strict.
bool TargetPainter::hasValidAntennaOffsets(const AisTarget &target)
{
    const auto &s = target.staticPart;
    return !s.name.isEmpty() && known(s.antennaAcross) && known(s.antennaAlong)
        && -s.width < s.antennaAcross && s.antennaAcross < s.width && -s.length < s.antennaAlong
        && s.antennaAlong < s.length;
}
