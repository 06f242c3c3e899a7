// Clipping and offsetting of PolyLine3D through Clipper, on a millimetre grid.
#include "math/PolyLine3D.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace Tvl::Math {

namespace {

constexpr double toGrid = 1000.0;
constexpr double fromGrid = 0.001;

// Grid values stay well inside the library's 62-bit range, mitred offsets
// included; anything else (NaN, infinity, absurd coordinates) is refused.
constexpr double largestGridValue = 1e17;

bool fitsGrid(double value)
{
    return std::fabs(value * toGrid) <= largestGridValue;
}

bool allFitGrid(const std::vector<Point3D> &vertices)
{
    return std::all_of(vertices.begin(), vertices.end(),
        [](const Point3D &p) { return fitsGrid(p.x) && fitsGrid(p.y) && fitsGrid(p.z); });
}

ClipperLib::cInt gridValue(double value)
{
    return fitsGrid(value) ? static_cast<ClipperLib::cInt>(value * toGrid) : 0;
}

// Clipper here carries x and y only, so the z of every input vertex is kept
// beside the paths by grid position. Vertices the library makes get z 0.
class GridPaths
{
public:
    ClipperLib::Path add(const std::vector<Point3D> &vertices)
    {
        ClipperLib::Path path;
        path.reserve(vertices.size());
        m_fits = m_fits && allFitGrid(vertices);
        for (const Point3D &p : vertices) {
            const ClipperLib::IntPoint q(gridValue(p.x), gridValue(p.y));
            m_z.emplace(std::make_pair(q.X, q.Y), gridValue(p.z));
            path.push_back(q);
        }
        return path;
    }

    PolyLine3D toLine(const ClipperLib::Path &path) const
    {
        PolyLine3D line;
        for (const ClipperLib::IntPoint &q : path) {
            const auto found = m_z.find(std::make_pair(q.X, q.Y));
            const ClipperLib::cInt z = found == m_z.end() ? 0 : found->second;
            line.addPoint(
                Point3D(double(q.X) * fromGrid, double(q.Y) * fromGrid, double(z) * fromGrid));
        }
        return line;
    }

    // False once a vertex did not fit the grid; the operation then gives up.
    bool fits() const { return m_fits; }

private:
    std::map<std::pair<ClipperLib::cInt, ClipperLib::cInt>, ClipperLib::cInt> m_z;
    bool m_fits = true;
};

// The polygon of the largest signed area, or none.
const ClipperLib::Path *largestByArea(ClipperLib::Paths &paths)
{
    if (paths.empty())
        return nullptr;
    std::stable_sort(
        paths.begin(), paths.end(), [](const ClipperLib::Path &a, const ClipperLib::Path &b) {
            return ClipperLib::Area(a) < ClipperLib::Area(b);
        });
    return &paths.back();
}

void closeLine(PolyLine3D &line)
{
    if (!line.isEmpty() && !line.isClosed())
        line.close();
}

PolyLine3D closedCopy(const PolyLine3D &line)
{
    PolyLine3D copy = line;
    if (!copy.isClosed())
        copy.close();
    return copy;
}

// Index of the edge whose midpoint is horizontally nearest to the point; the
// first on ties.
size_t nearestEdge(const std::vector<Point3D> &ring, const Point3D &point)
{
    size_t best = 0;
    double bestDistance = 0.0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Point3D &a = ring[i];
        const Point3D &b = ring[(i + 1) % ring.size()];
        const Point3D mid((a.x + b.x) * 0.5, (a.y + b.y) * 0.5);
        const double distance = mid.distanceTo(point);
        if (i == 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

std::vector<PolyLine3D> PolyLine3D::clipLine(
    const PolyLine3D &subject, bool inside, bool firstOnly) const
{
    std::vector<PolyLine3D> pieces;
    if (m_vertices.size() < 3 || subject.m_vertices.size() < 2)
        return pieces;
    GridPaths grid;
    // The subject first: where its vertices meet the polygon's, they keep their own z.
    const ClipperLib::Path path = grid.add(subject.m_vertices);
    ClipperLib::Path clip = grid.add(m_vertices);
    if (!isClosed())
        clip.push_back(clip.front());
    if (!grid.fits())
        return pieces;

    ClipperLib::Clipper clipper;
    clipper.AddPath(path, ClipperLib::ptSubject, subject.isClosed());
    clipper.AddPath(clip, ClipperLib::ptClip, true);
    ClipperLib::PolyTree tree;
    clipper.Execute(inside ? ClipperLib::ctIntersection : ClipperLib::ctDifference, tree,
        ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    ClipperLib::Paths paths;
    ClipperLib::PolyTreeToPaths(tree, paths);
    std::stable_sort(paths.begin(), paths.end(),
        [](const ClipperLib::Path &a, const ClipperLib::Path &b) { return a.size() > b.size(); });
    for (const ClipperLib::Path &result : paths) {
        pieces.push_back(grid.toLine(result));
        if (firstOnly)
            break;
    }
    return pieces;
}

std::vector<PolyLine3D> PolyLine3D::clipLineInside(const PolyLine3D &subject) const
{
    return clipLine(subject, true, false);
}

std::vector<PolyLine3D> PolyLine3D::clipLineOutside(const PolyLine3D &subject) const
{
    return clipLine(subject, false, false);
}

PolyLine3D PolyLine3D::clipPolygon(const PolyLine3D &other) const
{
    if (other.m_vertices.size() < 3 || m_vertices.size() < 3)
        return PolyLine3D();
    std::vector<PolyLine3D> pieces = clipLine(closedCopy(other), true, true);
    if (pieces.empty())
        return PolyLine3D();
    closeLine(pieces.front());
    return pieces.front();
}

PolyLine3D PolyLine3D::clipToRect(const Rect2D &rect) const
{
    return clipPolygon(PolyLine3D(rect));
}

bool PolyLine3D::intersectsRect(const Rect2D &rect) const
{
    if (!boundingRect().intersects(rect))
        return false;
    return !clipLineInside(closedCopy(PolyLine3D(rect))).empty();
}

bool PolyLine3D::intersectsPolygon(const PolyLine3D &other) const
{
    if (!boundingRect().intersects(other.boundingRect()))
        return false;
    return !clipLineInside(closedCopy(other)).empty();
}

void PolyLine3D::offsetPolygon(double distance)
{
    if (m_vertices.size() < 3 || distance == 0.0 || !fitsGrid(distance) || !allFitGrid(m_vertices))
        return;
    if (isClosed()) {
        if (m_vertices.size() < 4)
            return;
        m_vertices.pop_back();
    }
    GridPaths grid;
    ClipperLib::ClipperOffset offset(2.0, 0.25);
    offset.AddPath(grid.add(m_vertices), ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    ClipperLib::Paths paths;
    offset.Execute(paths, distance * toGrid);
    const ClipperLib::Path *largest = largestByArea(paths);
    if (!largest)
        return;
    *this = grid.toLine(*largest);
    closeLine(*this);
}

std::pair<PolyLine3D, PolyLine3D> PolyLine3D::offsetSides(double distance) const
{
    const double d = std::fabs(distance);
    if (m_vertices.size() < 2)
        return {};
    if (d == 0.0)
        return { *this, *this };

    GridPaths grid;
    ClipperLib::ClipperOffset offset(2.0, 0.25);
    offset.MiterLimit = 5.0;
    offset.AddPath(grid.add(m_vertices), ClipperLib::jtMiter,
        isClosed() ? ClipperLib::etClosedLine : ClipperLib::etOpenSquare);
    if (!grid.fits() || !fitsGrid(d))
        return {};
    ClipperLib::Paths paths;
    offset.Execute(paths, d * toGrid);
    const ClipperLib::Path *largest = largestByArea(paths);
    if (!largest)
        return {};
    PolyLine3D outline = grid.toLine(*largest);
    closeLine(outline);
    if (outline.signedArea() >= 0.0)
        outline.reverse(); // clockwise
    outline.removeLast();
    std::vector<Point3D> &ring = outline.m_vertices;
    if (ring.size() < 4)
        return {};

    const Point3D &first = m_vertices.front();
    const Point3D &second = m_vertices[1];
    const Point3D &last = m_vertices.back();
    const Point3D &beforeLast = m_vertices[m_vertices.size() - 2];
    const double startBearing = second.bearingTo(first);
    const double endBearing = beforeLast.bearingTo(last);
    const Point3D startCap = Point3D::polarPoint(first, d, startBearing);
    const Point3D endCap = Point3D::polarPoint(last, d, endBearing);

    const size_t startEdge = nearestEdge(ring, startCap);
    std::rotate(ring.begin(),
        ring.begin() + static_cast<std::ptrdiff_t>((startEdge + 1) % ring.size()), ring.end());
    const size_t endEdge = nearestEdge(ring, endCap);

    PolyLine3D left;
    PolyLine3D right;
    left.m_vertices.assign(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(endEdge + 1));
    right.m_vertices.assign(ring.begin() + static_cast<std::ptrdiff_t>(endEdge + 1), ring.end());
    right.reverse();
    for (PolyLine3D *side : { &left, &right }) {
        side->removeFirst();
        side->removeLast();
    }
    left.insertPoint(0, Point3D::polarPoint(first, d, startBearing + 90.0));
    left.addPoint(Point3D::polarPoint(last, d, endBearing - 90.0));
    right.insertPoint(0, Point3D::polarPoint(first, d, startBearing - 90.0));
    right.addPoint(Point3D::polarPoint(last, d, endBearing + 90.0));
    return { left, right };
}

PolyLine3D PolyLine3D::offsetLine(double distance) const
{
    const std::pair<PolyLine3D, PolyLine3D> sides = offsetSides(std::fabs(distance));
    return distance < 0.0 ? sides.first : sides.second;
}

PolyLine3D PolyLine3D::corridorPolygon(
    double width, double startExtension, double endExtension) const
{
    if (width == 0.0 || m_vertices.size() < 2)
        return *this;
    PolyLine3D centre = *this;
    centre.extendStart(startExtension);
    if (endExtension != 0.0 && !centre.isClosed())
        centre.extendEnd(endExtension);
    const std::pair<PolyLine3D, PolyLine3D> sides = centre.offsetSides(std::fabs(width * 0.5));
    PolyLine3D corridor = sides.first;
    corridor.append(sides.second, true);
    if (!sides.first.isEmpty())
        corridor.addPoint(sides.first.at(0));
    return corridor;
}

} // namespace Tvl::Math
