#include "surveyconfig/dredge/DredgeModel.h"

#include "math/Bearings.h"
#include "math/PointInPolygon.h"
#include "math/Rect2D.h"

#include <algorithm>
#include <cmath>

namespace Tvl::SurveyConfig {

namespace {

constexpr double StripHalfWidth = 0.001;
constexpr double EndInset = 0.002;

// Lowest and highest y of the polygon's part in the vertical strip at x.
bool stripRange(
    const Math::PolyLine3D &polygon, double x, double halfHeight, double &low, double &high)
{
    const Math::PolyLine3D strip = Math::PolyLine3D::fromRect(
        Math::Rect2D(x - StripHalfWidth, halfHeight, x + StripHalfWidth, -halfHeight));
    const Math::PolyLine3D part = polygon.clipPolygon(strip);
    if (part.isEmpty())
        return false;
    low = high = part.at(0).y;
    for (const Math::Point3D &p : part.points()) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    return true;
}

bool extent(const Math::PolyLine3D &line, bool forward, double &lo, double &hi)
{
    if (line.isEmpty())
        return false;
    lo = hi = forward ? line.at(0).x : line.at(0).y;
    for (const Math::Point3D &p : line.points()) {
        const double v = forward ? p.x : p.y;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    return true;
}

} // namespace

DredgeModel::DredgeModel(
    const VehicleShape &shape, const DredgeSettings &settings, double resolution, double scale)
    : m_resolution(resolution >= minimumResolution ? resolution : minimumResolution)
    , m_scale(std::isfinite(scale) && scale > 0.0 ? scale : 1.0)
    , m_shape(shape)
    , m_settings(settings)
{
    build();
}

bool DredgeModel::build()
{
    m_cells.clear();
    ShapeLine top;
    ShapeLine aft;
    ShapeLine starboard;
    if (!m_shape.getDredgeModelViews(m_settings.ModelShapeGroup, top, aft, starboard))
        return false;
    if (!createGrid(top, aft, starboard))
        return false;
    if (m_settings.ModelMode == 1)
        applyRadialViews(top, aft, starboard);
    else
        applyOrthogonalViews(top, aft, starboard);
    markEdges();
    return !m_cells.empty();
}

std::vector<double> DredgeModel::samplePositions(const ShapeLine &side, double lo, double hi) const
{
    Math::PolyLine3D view = side.getViewPolyline();
    view.removeCollinearPoints(0.0);
    std::vector<double> along;
    for (const Math::Point3D &p : view.points())
        along.push_back(p.x);
    std::sort(along.begin(), along.end());
    if (along.empty() || lo < along.front())
        along.insert(along.begin(), lo);
    if (along.empty() || hi > along.back())
        along.push_back(hi);

    Math::PolyLine3D positions;
    for (const double v : along)
        positions.addPoint(Math::Point3D(v, 0.0, 0.0));
    positions.removeDuplicatePoints(2);
    along.clear();
    for (const Math::Point3D &p : positions.points())
        along.push_back(p.x);
    along.front() += EndInset;
    along.back() -= EndInset;

    std::vector<double> out { along.front() };
    const double gap = step();
    for (size_t i = 1; i < along.size(); ++i) {
        const double q = along[i - 1];
        const double d = along[i] - q;
        if (d > gap) {
            const double inserts = std::floor(d / gap);
            if (!(inserts + static_cast<double>(out.size()) < double(maximumCellCount)))
                return {};
            const int m = static_cast<int>(inserts);
            for (int k = 1; k <= m; ++k)
                out.push_back(q + k * d / (m + 1));
        }
        out.push_back(along[i]);
    }
    return out;
}

bool DredgeModel::createGrid(const ShapeLine &top, const ShapeLine &aft, const ShapeLine &starboard)
{
    double firstLo = 0.0;
    double firstHi = 0.0;
    double secondLo = 0.0;
    double secondHi = 0.0;
    if (!extent(top.vertices, true, firstLo, firstHi)
        || !extent(top.vertices, false, secondLo, secondHi))
        return false;
    const std::vector<double> firstPositions = samplePositions(starboard, firstLo, firstHi);
    const std::vector<double> secondPositions = samplePositions(aft, secondLo, secondHi);
    if (firstPositions.empty() || secondPositions.empty()
        || firstPositions.size() > maximumCellCount / secondPositions.size())
        return false;
    m_cells.reserve(firstPositions.size() * secondPositions.size());
    for (size_t j = 0; j < firstPositions.size(); ++j) {
        for (size_t l = 0; l < secondPositions.size(); ++l) {
            DredgeModelCell cell;
            cell.firstIndex = static_cast<int>(j);
            cell.secondIndex = static_cast<int>(l);
            cell.first = firstPositions[j];
            cell.second = secondPositions[l];
            m_cells.push_back(cell);
        }
    }
    m_firstMin = 0;
    m_firstMax = static_cast<int>(firstPositions.size()) - 1;
    m_secondMin = 0;
    m_secondMax = static_cast<int>(secondPositions.size()) - 1;
    return !m_cells.empty();
}

void DredgeModel::applyOrthogonalViews(
    const ShapeLine &top, const ShapeLine &aft, const ShapeLine &starboard)
{
    applyTopMask(top);
    applyAftView(aft);
    applyStarboardView(starboard);
}

void DredgeModel::applyTopMask(const ShapeLine &top)
{
    if (top.vertices.isEmpty())
        return;
    const Math::PointInPolygon inside(top.vertices, true);
    for (DredgeModelCell &cell : m_cells)
        cell.inTop = inside.contains(cell.first, cell.second);
}

void DredgeModel::applyAftView(const ShapeLine &aft)
{
    if (aft.vertices.isEmpty())
        return;
    const Math::PolyLine3D polygon = aft.getViewPolyline();
    for (DredgeModelCell &cell : m_cells) {
        cell.inAft
            = stripRange(polygon, cell.second, m_stripHalfHeight, cell.aftBottom, cell.aftTop);
    }
}

void DredgeModel::applyStarboardView(const ShapeLine &starboard)
{
    if (starboard.vertices.isEmpty())
        return;
    const Math::PolyLine3D polygon = starboard.getViewPolyline();
    for (DredgeModelCell &cell : m_cells) {
        cell.inStarboard = stripRange(
            polygon, cell.first, m_stripHalfHeight, cell.starboardBottom, cell.starboardTop);
    }
}

void DredgeModel::applyRadialViews(
    const ShapeLine &top, const ShapeLine &aft, const ShapeLine &starboard)
{
    applyTopMask(top);
    if (aft.vertices.isEmpty() && starboard.vertices.isEmpty())
        return;
    Math::PolyLine3D aftPolygon = aft.getViewPolyline();
    Math::PolyLine3D starboardPolygon = starboard.getViewPolyline();
    if (aftPolygon.isEmpty())
        aftPolygon = starboardPolygon;
    else if (starboardPolygon.isEmpty())
        starboardPolygon = aftPolygon;

    for (DredgeModelCell &cell : m_cells) {
        // The first axis plays north, the second east.
        cell.bearing = Math::vectorBearingDeg(cell.second, cell.first);
        const double r = std::hypot(cell.first, cell.second);
        const double along = cell.bearing > 90.0 && cell.bearing < 270.0 ? -r : r;
        const double across = cell.bearing > 180.0 && cell.bearing < 360.0 ? -r : r;
        double aftLow = 0.0;
        double aftHigh = 0.0;
        double starboardLow = 0.0;
        double starboardHigh = 0.0;
        cell.inAft = stripRange(aftPolygon, across, m_stripHalfHeight, aftLow, aftHigh);
        cell.inStarboard
            = stripRange(starboardPolygon, along, m_stripHalfHeight, starboardLow, starboardHigh);
        if (!cell.inAft || !cell.inStarboard)
            continue;
        const double w = std::fabs(std::cos(cell.bearing * M_PI / 180.0));
        const double topUp = starboardHigh + w * (aftHigh - starboardHigh);
        const double bottomUp = starboardLow + w * (aftLow - starboardLow);
        cell.aftTop = cell.starboardTop = topUp;
        cell.aftBottom = cell.starboardBottom = bottomUp;
    }
}

void DredgeModel::markEdges()
{
    for (DredgeModelCell &cell : m_cells)
        cell.edge = false;
    const int secondCount = m_secondMax - m_secondMin + 1;
    const int firstCount = m_firstMax - m_firstMin + 1;
    if (secondCount <= 0 || firstCount <= 0)
        return;
    const auto cellAt = [&](int j, int l) -> DredgeModelCell & {
        return m_cells[size_t(j) * size_t(secondCount) + size_t(l)];
    };
    const auto markEnds = [](std::vector<DredgeModelCell *> &line) {
        if (line.empty())
            return;
        line.front()->edge = true;
        line.back()->edge = true;
    };
    std::vector<DredgeModelCell *> line;
    for (int j = 0; j < firstCount; ++j) {
        line.clear();
        for (int l = 0; l < secondCount; ++l) {
            if (cellAt(j, l).isComplete())
                line.push_back(&cellAt(j, l));
        }
        markEnds(line);
    }
    for (int l = 0; l < secondCount; ++l) {
        line.clear();
        for (int j = 0; j < firstCount; ++j) {
            if (cellAt(j, l).isComplete())
                line.push_back(&cellAt(j, l));
        }
        markEnds(line);
    }
}

Math::PolyLine3D DredgeModel::getRawPoints() const
{
    Math::PolyLine3D points;
    const double gap = step();
    for (const DredgeModelCell &cell : m_cells) {
        if (!cell.isComplete())
            continue;
        const double top = cell.topDepth();
        const double bottom = cell.bottomDepth();
        // Without any side view a cell has no depths at all.
        if (!std::isfinite(top) || !std::isfinite(bottom) || std::fabs(top) >= m_stripHalfHeight
            || std::fabs(bottom) >= m_stripHalfHeight)
            continue;
        if (!cell.edge) {
            points.addPoint(Math::Point3D(cell.first, cell.second, top));
            points.addPoint(Math::Point3D(cell.first, cell.second, bottom));
            continue;
        }
        bool any = false;
        double last = top;
        for (int k = 0;; ++k) {
            const double depth = top + k * gap;
            if (depth > bottom)
                break;
            points.addPoint(Math::Point3D(cell.first, cell.second, depth));
            last = depth;
            any = true;
        }
        if (any && last != bottom)
            points.addPoint(Math::Point3D(cell.first, cell.second, bottom));
    }
    return points;
}

Math::PolyLine3D DredgeModel::getPoints() const
{
    Math::PolyLine3D points = getRawPoints();
    for (Math::Point3D &p : points.points()) {
        p.x /= m_scale;
        p.y /= m_scale;
        p.z /= m_scale;
    }
    return points;
}

Math::PolyLine3D DredgeModel::getDeepestPoints() const
{
    const Math::PolyLine3D points = getPoints();
    Math::PolyLine3D deepest;
    if (points.isEmpty())
        return deepest;
    double largest = points.at(0).z;
    for (const Math::Point3D &p : points.points())
        largest = std::max(largest, p.z);
    for (const Math::Point3D &p : points.points()) {
        if (p.z == largest)
            deepest.addPoint(p);
    }
    return deepest;
}

} // namespace Tvl::SurveyConfig
