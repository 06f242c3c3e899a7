/*
 * Holds a rectangle with a heading and cuts it into slices along one of its two sides, so that one
 * slice at a time can be looked at. The area, span, index, orientation and m_expandFull are the
 * inputs; m_slice is worked out from them, so the setters here finish by calling updateSlice().
 * Which side is stepped along depends on rotated(), and steppingDimension(), steppingDirection()
 * and backPoint() must agree on it. The outlines, the profile line and the left and right moves
 * all build on that geometry.
 */
#include "util/InspectionArea.h"

#include "math/Bearings.h"
#include "math/ScalarMath.h"

#include <QSettings>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tvl::Util {

using Tvl::Math::OrientedBox2D;
using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;

namespace {

// Queued signals look the type up by its full name.
[[maybe_unused]] const int inspectionAreaMetaTypeId
    = qRegisterMetaType<InspectionArea>("Tvl::Util::InspectionArea");

// These names are what saved settings are found by: under a changed name, an earlier value is no
// longer read. The "height" entry holds the area's length.
const QString keyWidth = QStringLiteral("inspection_area/width");
const QString keyHeight = QStringLiteral("inspection_area/height");
const QString keyAzimuth = QStringLiteral("inspection_area/azimuth");
const QString keyAutoAzimuth = QStringLiteral("inspection_area/auto_azimuth");
const QString keyMaxPointCount = QStringLiteral("inspection_area/max_point_count");
const QString keyCenterX = QStringLiteral("inspection_area/center_x");
const QString keyCenterY = QStringLiteral("inspection_area/center_y");
const QString keySliceSpan = QStringLiteral("inspection_area/slice_span");
const QString keySliceIndex = QStringLiteral("inspection_area/slice_index");
const QString keySliceOrient = QStringLiteral("inspection_area/slice_orient");
const QString keyExpandFull = QStringLiteral("inspection_area/expand_full");

constexpr uint32_t defaultMaxPointCount = 4000000;
// What a stored span of 0 (or none) stands for.
constexpr double fallbackSliceSpan = 10.0;

Point3D moved(const Point3D &from, double distance, double bearing)
{
    return Point3D::polarPoint(from, distance, bearing);
}

} // namespace

InspectionArea::InspectionArea()
    : m_area(Point3D(0.0, 0.0), 150.0, 100.0, 0.0)
{
    updateSlice();
}

bool InspectionArea::operator==(const InspectionArea &other) const
{
    // m_shown takes no part, so a placed area can equal one that is not shown.
    return sliceEquals(other) && areaEquals(other) && m_maxPointCount == other.m_maxPointCount
        && m_autoAzimuth == other.m_autoAzimuth;
}

bool InspectionArea::sliceEquals(const InspectionArea &other) const
{
    return m_slice == other.m_slice && m_sliceSpan == other.m_sliceSpan
        && m_sliceIndex == other.m_sliceIndex && m_sliceOrientation == other.m_sliceOrientation
        && m_expandFull == other.m_expandFull;
}

bool InspectionArea::areaEquals(const InspectionArea &other) const
{
    return m_area == other.m_area;
}

void InspectionArea::loadSettings(QSettings &settings)
{
    // The width stands for the whole group: without it, sizes, heading and slice values stay as
    // they are. The reset at the end happens either way.
    if (settings.contains(keyWidth)) {
        m_area.setWidth(settings.value(keyWidth, 0.0).toDouble());
        m_area.setLength(settings.value(keyHeight, 0.0).toDouble());
        m_area.setHeading(settings.value(keyAzimuth, 0.0).toDouble());
        m_autoAzimuth = settings.value(keyAutoAzimuth).toBool();
        m_maxPointCount = settings.value(keyMaxPointCount, defaultMaxPointCount).toUInt();
        m_sliceSpan = settings.value(keySliceSpan, 0.0).toDouble();
        if (m_sliceSpan == 0.0)
            m_sliceSpan = fallbackSliceSpan;
        m_sliceIndex = settings.value(keySliceIndex).toInt();
        m_sliceOrientation = settings.value(keySliceOrient).toInt();
        m_expandFull = settings.value(keyExpandFull).toBool();
    }
    // The user places the area again after a start.
    reset();
}

void InspectionArea::saveSettings(QSettings &settings) const
{
    settings.setValue(keyWidth, m_area.width());
    settings.setValue(keyHeight, m_area.length());
    settings.setValue(keyAzimuth, m_area.heading());
    settings.setValue(keyAutoAzimuth, m_autoAzimuth);
    settings.setValue(keyMaxPointCount, static_cast<int>(m_maxPointCount));
    // The centre is written but loadSettings() does not read it back; it places the area at 0, 0.
    settings.setValue(keyCenterX, m_area.center().x);
    settings.setValue(keyCenterY, m_area.center().y);
    settings.setValue(keySliceSpan, m_sliceSpan);
    settings.setValue(keySliceIndex, m_sliceIndex);
    settings.setValue(keySliceOrient, m_sliceOrientation);
    settings.setValue(keyExpandFull, m_expandFull);
}

void InspectionArea::moveTo(double x, double y)
{
    m_area.setCenter(x, y);
    m_shown = true;
    updateSlice();
}

void InspectionArea::moveTo(const Point3D &point)
{
    moveTo(point.x, point.y);
}

void InspectionArea::reset()
{
    // Size, heading, span and index survive a reset; just the place and the shown state are given
    // up.
    m_area.setCenter(0.0, 0.0);
    updateSlice();
    m_shown = false;
}

void InspectionArea::setSize(double width, double length)
{
    m_area.setWidth(width);
    m_area.setLength(length);
    updateSlice();
}

void InspectionArea::setHeading(double heading)
{
    m_area.setHeading(heading);
    updateSlice();
}

void InspectionArea::setArea(double centreX, double centreY, double width, double length,
    bool snapToSpan, bool centreSlice)
{
    // Snapping uses the span as it was before the call, so it has to come ahead of the cap below,
    // which may shrink that span.
    if (snapToSpan) {
        width = Tvl::Math::roundToStep(width, m_sliceSpan);
        length = Tvl::Math::roundToStep(length, m_sliceSpan);
    }
    m_area.setWidth(width);
    m_area.setLength(length);
    // The side that is stepped along, read after the new sizes are set. A span of 50 on a side of
    // 40 becomes 40, giving one slice, and it stays 40 if the area grows later.
    const double across = rotated() ? m_area.width() : m_area.length();
    if (m_sliceSpan > across)
        m_sliceSpan = across;
    // Needs the new sizes and the capped span, as both decide the count: 10 slices give index 5.
    // Without centring, updateSlice() brings an index that is now too high back into range.
    if (centreSlice)
        m_sliceIndex = sliceCount() / 2;
    m_area.setCenter(centreX, centreY);
    m_shown = true;
    updateSlice();
}

QPointF InspectionArea::centre() const
{
    return QPointF(m_area.center().x, m_area.center().y);
}

Tvl::Math::PlotXY InspectionArea::areaOutlineXY(bool closed) const
{
    Tvl::Math::PlotXY xy;
    xy.setFromPolyLine(areaOutline(), closed);
    return xy;
}

int32_t InspectionArea::sliceCount() const
{
    return countForSpan(m_sliceSpan);
}

int32_t InspectionArea::countForSpan(double span) const
{
    // A span of nothing (an area fitted to a zero side) is one slice, not a
    // division by zero.
    if (!(span > 0.0))
        return 1;
    // Rounded up so that a remainder gets a slice of its own: 100 by a span of 30 is 3.33, so 4
    // slices. A side of zero gives 0, which callers have to allow for.
    const double count = std::ceil(steppingDimension() / span);
    if (!(count > 0.0))
        return 0;
    // Capped while still a double, because converting a value beyond the int32_t range is
    // undefined.
    return static_cast<int32_t>(std::min(count, double(std::numeric_limits<int32_t>::max())));
}

void InspectionArea::setSliceIndex(int32_t index)
{
    // An index out of range is ignored, not clamped.
    if (index < 0 || index >= sliceCount() || index == m_sliceIndex)
        return;
    m_sliceIndex = index;
    updateSlice();
}

void InspectionArea::setSliceOrientation(int32_t orientation)
{
    // The orientation is set before counting because it can swap the side that is stepped along.
    // On an area 150 wide and 100 long with a span of 10, the count changes between 15 and 10, and
    // index 14 drops to 9.
    m_sliceOrientation = orientation;
    const int32_t count = sliceCount();
    if (m_sliceIndex >= count)
        m_sliceIndex = count - 1;
    updateSlice();
}

void InspectionArea::setExpandFull(bool on)
{
    m_expandFull = on;
    updateSlice();
}

bool InspectionArea::setSliceSpan(double span)
{
    if (span == m_sliceSpan)
        return false;
    if (span > m_sliceSpan && !canIncreaseSliceSpan())
        return false;
    if (span < m_sliceSpan && !canDecreaseSliceSpan())
        return false;
    // The old count must be taken before the span changes. The index keeps its relative place:
    // index 5 of 10 becomes 10 of 20 when the span is halved, so the slice still starts at the
    // middle.
    const int32_t oldCount = sliceCount();
    const double ratio = oldCount > 0 ? double(m_sliceIndex) / double(oldCount) : 0.0;
    m_sliceSpan = span;
    m_sliceIndex = static_cast<int32_t>(std::floor(ratio * double(sliceCount())));
    updateSlice();
    return true;
}

bool InspectionArea::moveSliceTo(double x, double y)
{
    if (!m_area.contains(x, y))
        return false;
    // Distance is measured from the side where slice 0 begins. After the turn by the stepping
    // direction, dy is the part along the steps, and its sign does not matter as the point lies
    // inside the area.
    const Point3D back = backPoint();
    double dx = x - back.x;
    double dy = y - back.y;
    Tvl::Math::rotate2D(dx, dy, steppingDirection());
    const double along = std::fabs(dy);
    const int32_t last = std::max(sliceCount() - 1, 0);
    const double slices = m_sliceSpan > 0.0 ? along / m_sliceSpan : 0.0;
    // Compared as doubles before the conversion, so a huge quotient is never cast. With a side of
    // 100 and a span of 30, a point 75 along gives 2.5 and index 2; one at the far edge gives 3.33
    // and the last index, 3.
    const int32_t index = slices >= double(last) ? last : static_cast<int32_t>(slices);
    if (index == m_sliceIndex)
        return false;
    m_sliceIndex = index;
    updateSlice();
    return true;
}

bool InspectionArea::stepSliceForward(int32_t count)
{
    // A step that would pass the last slice is refused whole, not shortened to fit.
    if (m_sliceIndex + count >= sliceCount())
        return false;
    m_sliceIndex += count;
    updateSlice();
    return true;
}

void InspectionArea::lastSlice()
{
    const int32_t last = sliceCount() - 1;
    if (m_sliceIndex == last)
        return;
    m_sliceIndex = last;
    updateSlice();
}

void InspectionArea::firstSlice()
{
    if (m_sliceIndex == 0)
        return;
    m_sliceIndex = 0;
    updateSlice();
}

bool InspectionArea::stepSliceBack()
{
    if (m_sliceIndex == 0)
        return false;
    --m_sliceIndex;
    updateSlice();
    return true;
}

bool InspectionArea::moveSliceRight()
{
    if (m_expandFull)
        return false;
    // Right and left are as seen on the map, while indices grow along the stepping direction. At
    // direction 90 a move right raises the index; at 270 it lowers it.
    return isSliceDirectionEastward() ? stepSliceForward(1) : stepSliceBack();
}

bool InspectionArea::moveSliceLeft()
{
    if (m_expandFull)
        return false;
    return isSliceDirectionEastward() ? stepSliceBack() : stepSliceForward(1);
}

bool InspectionArea::moveSliceFarRight()
{
    if (isSliceDirectionEastward())
        lastSlice();
    else
        firstSlice();
    // True even when the slice was already there, unlike the single steps, which report whether
    // the index changed.
    return true;
}

bool InspectionArea::moveSliceFarLeft()
{
    if (isSliceDirectionEastward())
        firstSlice();
    else
        lastSlice();
    return true;
}

bool InspectionArea::isSliceAtFarRight() const
{
    return isSliceDirectionEastward() ? m_sliceIndex + 1 == sliceCount() : m_sliceIndex == 0;
}

bool InspectionArea::isSliceAtFarLeft() const
{
    return isSliceDirectionEastward() ? m_sliceIndex == 0 : m_sliceIndex + 1 == sliceCount();
}

bool InspectionArea::isSliceDirectionEastward() const
{
    const double direction = steppingDirection();
    // Half open, so that opposite directions never both count as eastward: 0 does, 180 does not.
    return direction >= 0.0 && direction < 180.0;
}

Tvl::Math::PlotXY InspectionArea::sliceOutlineXY(bool closed) const
{
    Tvl::Math::PlotXY xy;
    xy.setFromPolyLine(sliceOutline(), closed);
    return xy;
}

double InspectionArea::sliceHeading() const
{
    return Tvl::Math::normalizeAngle360(rotated() ? m_area.heading() - 90.0 : m_area.heading());
}

PolyLine3D InspectionArea::sliceProfileLine() const
{
    const double bearing = sliceHeading();
    // Half the side that is not stepped along, as the profile runs across the steps. The line
    // starts at the slice heading less 90 and ends at the heading plus 90.
    const double half = (rotated() ? m_area.length() : m_area.width()) / 2.0;
    const Point3D centre = m_slice.center();
    PolyLine3D line;
    line.addPoint(moved(centre, half, bearing - 90.0));
    line.addPoint(moved(centre, half, bearing + 90.0));
    return line;
}

Point3D InspectionArea::pointAtProfileDistance(double distance) const
{
    // The distance is signed from the slice's centre: negative runs towards the first point of
    // sliceProfileLine(), positive towards the second. It is not limited to the line's ends.
    const double bearing = sliceHeading() + (distance >= 0.0 ? 90.0 : -90.0);
    return moved(m_slice.center(), std::fabs(distance), bearing);
}

double InspectionArea::steppingDimension() const
{
    return rotated() ? m_area.width() : m_area.length();
}

double InspectionArea::steppingDirection() const
{
    return Tvl::Math::normalizeAngle360(m_area.heading() + (rotated() ? 90.0 : 0.0));
}

Point3D InspectionArea::backPoint() const
{
    // Directly opposite steppingDirection(), so this is the middle of the side where slice 0
    // starts. A change to one bearing needs the same change to the other.
    const double bearing = m_area.heading() + (rotated() ? 270.0 : 180.0);
    return moved(m_area.center(), steppingDimension() / 2.0, bearing);
}

void InspectionArea::updateSlice()
{
    // The index is left as it is here, so switching the expansion off returns to the same slice.
    if (m_expandFull) {
        m_slice = m_area;
        return;
    }
    const int32_t count = sliceCount();
    // A zero-sized area has no slices; the index still names one.
    if (m_sliceIndex >= count)
        m_sliceIndex = count - 1;
    if (m_sliceIndex < 0)
        m_sliceIndex = 0;
    const double extent = steppingDimension();
    const double span = std::min(m_sliceSpan, extent);
    // The last slice is pulled back to end at the area's edge. With an extent of 100 and a span of
    // 30, index 3 would be centred at 105; the limit makes it 85, so it covers 70 to 100 and
    // overlaps the slice before it.
    const double along = std::min(extent - span / 2.0, (m_sliceIndex + 0.5) * span);
    const Point3D centre = moved(backPoint(), along, steppingDirection());
    // Copied afresh so that heading and both sides come from the area; then just the stepped side
    // is cut to the span. Otherwise a side shortened under the other orientation would remain
    // short.
    m_slice = m_area;
    m_slice.setCenter(centre);
    if (rotated())
        m_slice.setWidth(span);
    else
        m_slice.setLength(span);
}

} // namespace Tvl::Util
