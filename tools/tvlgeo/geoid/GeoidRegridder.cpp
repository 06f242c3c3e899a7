#include "tvlgeo/geoid/GeoidRegridder.h"

#include "tvlgeo/geoid/GtxGrid.h"

#include "grid/tools/TriangleIndex.h"
#include "grid/tools/Triangulation.h"
#include "math/TinTriangle.h"
#include "util/IProgress.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

namespace Tvl::TvlGeo {

namespace {

constexpr double DegToRad = 0.017453292519943295;
// How far the grid may reach beyond the data, in degrees.
constexpr double Margin = 1e-7;

// A coordinate within the margin outside the data's edges on the edge.
double ontoEdge(double value, double low, double high)
{
    if (value < low && low - value <= 2.0 * Margin)
        return low;
    if (value > high && value - high <= 2.0 * Margin)
        return high;
    return value;
}

double lonStepAt(double latStep, double latitude)
{
    const double c = std::cos(latitude * DegToRad);
    return c == 0.0 ? latStep : latStep / c;
}

struct Axis
{
    double origin = 0.0;
    double step = 0.0;
    std::int32_t count = 0;
};

// The nodes along one axis over the data from `low` to `high`, the last reaching the far edge.
// A transformation moves the rows and columns of a grid by slightly different amounts, so its
// edges lie a little more or less than whole steps apart: the grid then reaches 1e-7 degrees
// (about 1 cm) beyond the data, so that an edge node placed by another tool's rounding still
// falls inside (so does a grid past the antimeridian, `wrapped`, whose longitudes a reader
// takes a turn round). A step is widened rather than a row of nodes added mostly past the
// data: by up to 1 percent with the input's own steps (`keepsSteps`), by up to 1e-5 of itself
// where the user chose it. Data within that much of one node along the axis lie on one
// node. A step that places no nodes (none, not finite, or too many) gives a count of 0.
Axis placeAxis(double low, double high, double step, bool keepsSteps, bool wrapped)
{
    Axis axis { low, step, 0 };
    if (!(step > 0.0) || !std::isfinite(step))
        return axis;
    double extent = high - low;
    const double whole = std::round(extent / step);
    if (wrapped || std::abs(extent / step - whole) > 1e-9 * std::max(1.0, whole)) {
        axis.origin -= Margin;
        extent += 2.0 * Margin;
    }
    const double exact = extent / step;
    const double steps = std::ceil(exact - (keepsSteps ? 0.01 : 1e-5));
    if (!std::isfinite(steps) || steps < 0.0
        || steps >= double(std::numeric_limits<std::int32_t>::max()))
        return axis;
    // Short of the far edge by more than a rounding; with no step to widen, one node.
    if (steps > 0.0 && steps * step < extent - 1e-9 * step)
        axis.step = extent / steps;
    axis.count = static_cast<std::int32_t>(steps) + 1;
    return axis;
}

// For every scattered node the grid nodes at the corners of the cell that holds it, each with
// the node nearest to it: these must hold data for the node's height to be read back at its
// place. Only nodes of a triangle count (`inTriangle`): of nodes given twice the triangulation
// keeps one.
std::vector<int> nearestNodesAtCorners(const GtxGrid &grid, const std::vector<Math::Point3D> &nodes,
    const std::vector<std::vector<int>> &inTriangle)
{
    std::vector<int> nearest(grid.nodes.size(), -1);
    std::vector<double> distance(grid.nodes.size(), std::numeric_limits<double>::max());
    const auto cellOf = [](double offset, double step, std::int32_t count) {
        const double cell = std::floor(offset / step);
        return static_cast<std::int32_t>(std::clamp(cell, 0.0, double(std::max(count - 2, 0))));
    };
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (inTriangle[i].empty())
            continue;
        const std::int32_t k0 = cellOf(nodes[i].x - grid.lonOrigin, grid.lonStep, grid.columnCount);
        const std::int32_t j0 = cellOf(nodes[i].y - grid.latOrigin, grid.latStep, grid.rowCount);
        for (std::int32_t j = j0; j <= std::min(j0 + 1, grid.rowCount - 1); ++j) {
            for (std::int32_t k = k0; k <= std::min(k0 + 1, grid.columnCount - 1); ++k) {
                const std::size_t n = std::size_t(j) * std::size_t(grid.columnCount) + k;
                const double dx = grid.nodes[n].x - nodes[i].x;
                const double dy = grid.nodes[n].y - nodes[i].y;
                const double d = dx * dx + dy * dy;
                if (d < distance[n]) {
                    distance[n] = d;
                    nearest[n] = int(i);
                }
            }
        }
    }
    return nearest;
}

// The height at a grid node just outside the triangulation: the plane of the triangle at the
// nearest scattered node that the grid node lies least far outside of (its smallest
// barycentric weight the largest), carried on to it; a sliver along the edge would tilt the
// height a long way.
bool extrapolate(Math::Point3D &at, int nearest, const std::vector<Math::Point3D> &nodes,
    const std::vector<std::vector<int>> &trianglesAt, const Math::Triangulation &triangulation)
{
    const auto cross = [](double ux, double uy, double vx, double vy) { return ux * vy - uy * vx; };
    const Math::Triangulation::Triangle *best = nullptr;
    double bestWeight = std::numeric_limits<double>::lowest();
    for (int t : trianglesAt[std::size_t(nearest)]) {
        const Math::Triangulation::Triangle &triangle = triangulation.triangles()[std::size_t(t)];
        const Math::Point3D &a = nodes[std::size_t(triangle.corners[0])];
        const Math::Point3D &b = nodes[std::size_t(triangle.corners[1])];
        const Math::Point3D &c = nodes[std::size_t(triangle.corners[2])];
        const double e = cross(a.x - c.x, a.y - c.y, b.x - c.x, b.y - c.y);
        if (e == 0.0)
            continue;
        const double wa = cross(at.x - c.x, at.y - c.y, b.x - c.x, b.y - c.y) / e;
        const double wb = cross(a.x - c.x, a.y - c.y, at.x - c.x, at.y - c.y) / e;
        const double weight = std::min({ wa, wb, 1.0 - wa - wb });
        if (weight > bestWeight) {
            bestWeight = weight;
            best = &triangle;
        }
    }
    if (!best)
        return false;
    Math::Point3D a = nodes[std::size_t(best->corners[0])];
    Math::Point3D b = nodes[std::size_t(best->corners[1])];
    Math::Point3D c = nodes[std::size_t(best->corners[2])];
    at.z = Math::interpolateInTriangle(Math::TinTriangle(&a, &b, &c, true), at.x, at.y);
    return true;
}

} // namespace

GeoidRegridder::GeoidRegridder(std::uint32_t spacingMode, double latSpacing, double lonSpacing)
    : m_spacingMode(spacingMode)
    , m_latSpacing(latSpacing)
    , m_lonSpacing(lonSpacing)
{ }

bool GeoidRegridder::regrid(GtxGrid &grid, Util::IProgress *progress, QString *error) const
{
    if (grid.nodes.empty())
        return false;
    const Math::Rect2D box = grid.boundingRect();
    if (progress)
        progress->setProgress(10);

    // Every Delaunay triangle is kept: a geoid is smooth, and long edges only join far nodes.
    Math::Triangulation triangulation(std::numeric_limits<double>::max());
    triangulation.resize(static_cast<int>(grid.nodes.size()));
    for (std::size_t i = 0; i < grid.nodes.size(); ++i)
        triangulation.setPoint(int(i), grid.nodes[i].x, grid.nodes[i].y, int(i));
    triangulation.triangulate();
    Math::TriangleIndex index(triangulation, grid.nodes);

    const double centreLatitude = (box.top + box.bottom) / 2.0;
    double latStep = grid.latStep;
    double lonStep = grid.lonStep;
    switch (m_spacingMode) {
    case 0:
        if (grid.lonStep == 0.0) {
            const double s = std::sqrt(
                (box.right - box.left) * (box.top - box.bottom) / double(grid.nodes.size()));
            latStep = s;
            lonStep = lonStepAt(s, centreLatitude);
        }
        break;
    case 1:
        latStep = m_latSpacing;
        lonStep = lonStepAt(m_latSpacing, centreLatitude);
        break;
    default:
        latStep = m_latSpacing;
        lonStep = m_lonSpacing;
        break;
    }

    const std::vector<Math::Point3D> scattered = std::move(grid.nodes);
    grid.northFirst = false;
    grid.nullValue = GtxGrid::DefaultNullValue;
    const bool keepsSteps = m_spacingMode == 0;
    const Axis columns = placeAxis(box.left, box.right, lonStep, keepsSteps, box.right > 180.0);
    const Axis rows = placeAxis(box.bottom, box.top, latStep, keepsSteps, false);
    for (const auto &[axis, name, low, high, step] :
        { std::tuple(&rows, "latitude", box.bottom, box.top, latStep),
            std::tuple(&columns, "longitude", box.left, box.right, lonStep) }) {
        if (axis->count > 0)
            continue;
        if (error)
            *error
                = QStringLiteral("The %1 step of %2 places no grid over the nodes from %3 to %4.")
                      .arg(QLatin1String(name))
                      .arg(step)
                      .arg(low, 0, 'f', 9)
                      .arg(high, 0, 'f', 9);
        return false;
    }
    grid.latOrigin = rows.origin;
    grid.lonOrigin = columns.origin;
    grid.latStep = rows.step;
    grid.lonStep = columns.step;
    grid.columnCount = columns.count;
    grid.rowCount = rows.count;
    grid.nodes.assign(std::size_t(grid.rowCount) * std::size_t(grid.columnCount), {});

    bool cancelled = false;
    for (std::int32_t j = 0; j < grid.rowCount; ++j) {
        if (cancelled)
            return false;
        for (std::int32_t k = 0; k < grid.columnCount; ++k) {
            Math::Point3D &node = grid.nodes[std::size_t(j) * std::size_t(grid.columnCount) + k];
            node.x = k * grid.lonStep + grid.lonOrigin;
            node.y = j * grid.latStep + grid.latOrigin;
            node.z = GtxGrid::DefaultNullValue;
            // A node the margin put just outside the data takes the height at the data's edge.
            const double x = ontoEdge(node.x, box.left, box.right);
            const double y = ontoEdge(node.y, box.bottom, box.top);
            if (const Math::TinTriangle *triangle = index.triangleAt(x, y))
                node.z = Math::interpolateInTriangle(*triangle, x, y);
        }
        if (progress)
            cancelled = progress->setProgress(10 + (j * 90) / grid.rowCount);
    }
    if (cancelled)
        return false;

    // Rows and columns that a transformation bent leave grid nodes at the data's edges just
    // outside every triangle; those around a scattered node get its triangle's plane.
    std::vector<std::vector<int>> trianglesAt(scattered.size());
    for (std::size_t t = 0; t < triangulation.triangles().size(); ++t)
        for (int corner : triangulation.triangles()[t].corners)
            if (corner >= 0 && std::size_t(corner) < scattered.size())
                trianglesAt[std::size_t(corner)].push_back(int(t));
    const std::vector<int> nearest = nearestNodesAtCorners(grid, scattered, trianglesAt);
    for (std::size_t n = 0; n < grid.nodes.size(); ++n) {
        if (nearest[n] >= 0 && grid.nodes[n].z == GtxGrid::DefaultNullValue)
            extrapolate(grid.nodes[n], nearest[n], scattered, trianglesAt, triangulation);
    }
    return !cancelled;
}

} // namespace Tvl::TvlGeo
