#include "modules/dredging/DredgeEntry.h"

#include "math/OrientedBox2D.h"

#include <cmath>
#include <limits>
#include <vector>

namespace Tvl::Dredge {

namespace {

// Of the candidates, the first nearest to (x, y) in plan.
int nearestInPlan(const Math::PolyLine3D &points, const std::vector<int> &candidates, double x,
    double y)
{
    int best = candidates.front();
    double bestDistance = std::numeric_limits<double>::max();
    for (int index : candidates) {
        const Math::Point3D &p = points.points()[std::size_t(index)];
        const double distance = std::hypot(p.x - x, p.y - y);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = index;
        }
    }
    return best;
}

// Indices of the points at the extreme height: lowest z with lowest, else highest.
std::vector<int> extremeIndices(const Math::PolyLine3D &points, bool lowest)
{
    std::vector<int> indices;
    const auto &list = points.points();
    if (list.empty())
        return indices;
    double extreme = list.front().z;
    for (const Math::Point3D &p : list)
        extreme = lowest ? std::min(extreme, p.z) : std::max(extreme, p.z);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].z == extreme)
            indices.push_back(int(i));
    return indices;
}

} // namespace

DredgeEntry::DredgeEntry(const SurveyConfig::DredgeSettings &settings)
    : SurveyConfig::DredgeSettings(settings)
{ }

bool DredgeEntry::isBayDumping() const
{
    return usesDumpObservations();
}

bool DredgeEntry::isRainbowing() const
{
    return lacksDumpObservations();
}

int32_t DredgeEntry::defaultStatus() const
{
    if (isDigging())
        return StatusDredging;
    return isBayDumping() ? StatusDumping : StatusRainbowing;
}

QString DredgeEntry::activeShapeGroupName() const
{
    if (activeShapeGroup < 0 || activeShapeGroup >= shapeGroupNames.size())
        return QStringLiteral("???");
    return shapeGroupNames.at(activeShapeGroup);
}

int DredgeEntry::deepestWorldPointIndex() const
{
    const std::vector<int> candidates = extremeIndices(worldPoints, true);
    if (candidates.empty())
        return -1;
    if (candidates.size() == 1)
        return candidates.front();
    double x = 0.0;
    double y = 0.0;
    for (int index : candidates) {
        x += worldPoints.points()[std::size_t(index)].x;
        y += worldPoints.points()[std::size_t(index)].y;
    }
    x /= double(candidates.size());
    y /= double(candidates.size());
    return nearestInPlan(worldPoints, candidates, x, y);
}

int DredgeEntry::fixedDigPointIndex() const
{
    // Down is positive in the model, so the blade is at the largest down coordinate.
    const std::vector<int> candidates = extremeIndices(modelPoints, false);
    if (candidates.empty())
        return -1;
    Math::PolyLine3D blade;
    for (int index : candidates)
        blade.addPoint(modelPoints.points()[std::size_t(index)]);
    const Math::Point3D centre = Math::OrientedBox2D(blade, true).center();
    return nearestInPlan(modelPoints, candidates, centre.x, centre.y);
}

} // namespace Tvl::Dredge
