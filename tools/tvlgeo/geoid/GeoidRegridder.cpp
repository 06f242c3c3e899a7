#include "tvlgeo/geoid/GeoidRegridder.h"

#include "tvlgeo/geoid/GtxGrid.h"

#include "grid/tools/TriangleIndex.h"
#include "grid/tools/Triangulation.h"
#include "math/TinTriangle.h"
#include "util/IProgress.h"

#include <cmath>
#include <limits>

namespace Tvl::TvlGeo {

namespace {

constexpr double DegToRad = 0.017453292519943295;

double lonStepAt(double latStep, double latitude)
{
    const double c = std::cos(latitude * DegToRad);
    return c == 0.0 ? latStep : latStep / c;
}

std::int32_t countFor(double extent, double step)
{
    const double steps = std::ceil(extent / step);
    if (!std::isfinite(steps) || steps < 0.0
        || steps >= double(std::numeric_limits<std::int32_t>::max()))
        return 0;
    return static_cast<std::int32_t>(steps) + 1;
}

} // namespace

GeoidRegridder::GeoidRegridder(std::uint32_t spacingMode, double latSpacing, double lonSpacing)
    : m_spacingMode(spacingMode)
    , m_latSpacing(latSpacing)
    , m_lonSpacing(lonSpacing)
{ }

bool GeoidRegridder::regrid(GtxGrid &grid, Util::IProgress *progress) const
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

    // The index holds copies of the scattered nodes, so they can go.
    grid.northFirst = false;
    grid.nullValue = GtxGrid::DefaultNullValue;
    grid.latOrigin = box.bottom;
    grid.lonOrigin = box.left;
    grid.latStep = latStep;
    grid.lonStep = lonStep;
    grid.columnCount = countFor(box.right - box.left, lonStep);
    grid.rowCount = countFor(box.top - box.bottom, latStep);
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
            if (const Math::TinTriangle *triangle = index.triangleAt(node.x, node.y))
                node.z = Math::interpolateInTriangle(*triangle, node.x, node.y);
        }
        if (progress)
            cancelled = progress->setProgress(10 + (j * 90) / grid.rowCount);
    }
    return !cancelled;
}

} // namespace Tvl::TvlGeo
