/*
 * Derives an object's vertex count and centre from its lines, and drops repeated lines. Nothing is
 * cached, so the results follow each change to the lines.
 */
#include "util/areas/CadObject.h"

#include <algorithm>
#include <limits>

namespace Tvl::Util {

namespace {

bool sameVertices(const Math::PolyLine3D &a, const Math::PolyLine3D &b)
{
    // The counts are compared first, which keeps std::equal within b. A line drawn in reverse
    // order counts as different.
    return a.count() == b.count()
        && std::equal(a.points().begin(), a.points().end(), b.points().begin(),
            [](const Math::Point3D &p, const Math::Point3D &q) {
                return p.x == q.x && p.y == q.y && p.z == q.z;
            });
}

} // namespace

uint32_t CadObject::vertexCount() const
{
    if (lines.empty())
        return 0;
    uint32_t fewest = std::numeric_limits<uint32_t>::max();
    for (const Math::PolyLine3D &line : lines)
        fewest = std::min(fewest, line.count());
    return fewest;
}

Math::Point3D CadObject::centre() const
{
    // Each vertex weighs the same, so a line of 4 vertices pulls the centre twice as much as one
    // of 2.
    Math::Point3D sum;
    std::size_t count = 0;
    for (const Math::PolyLine3D &line : lines) {
        for (const Math::Point3D &point : line.points()) {
            sum = sum + point;
            ++count;
        }
    }
    return count == 0 ? Math::Point3D() : sum / static_cast<double>(count);
}

void CadObject::removeDuplicateLines()
{
    std::vector<Math::PolyLine3D> kept;
    kept.reserve(lines.size());
    for (Math::PolyLine3D &line : lines) {
        // Each line is compared with those kept so far, so the order stays and the time grows with
        // the square of the line count.
        const bool seen = std::any_of(kept.begin(), kept.end(),
            [&line](const Math::PolyLine3D &earlier) { return sameVertices(earlier, line); });
        if (!seen)
            kept.push_back(std::move(line));
    }
    lines = std::move(kept);
}

} // namespace Tvl::Util
