/*
 * Turns the beams of a ping or of beam groups into single-precision points around a reference
 * point, and can mark the beams behind those points as rejected. Each factory sets the reference
 * first, since every coordinate is taken relative to it, and then adds the beams that pass the
 * filters. The points keep plain pointers to their beams, so the beams must outlive the cloud and
 * must not move in memory. rejectBeams writes through these pointers into the original data.
 */
#include "data/clustering/BeamPointCloud.h"

#include "data/results/PingBeam.h"
#include "data/results/PingResult.h"
#include "math/Rect2D.h"

namespace Tvl::Filter {

namespace {

constexpr quint8 rejectedFlag = Data::PingResult::BeamFlagRejected;
constexpr quint8 acceptedByFilterFlag = 0x04;
constexpr quint8 rejectedByFilterFlag = 0x08;
constexpr quint8 editedFlag = 0x20;

bool isAccepted(const Data::PingBeam *beam)
{
    return beam != nullptr && !(beam->flags & rejectedFlag);
}

bool takesGroup(const BeamPointGroup &group, bool includeType2)
{
    return group.type == 1 || (includeType2 && group.type == 2);
}

// Type 2 groups, when included, enter with weight 0, so their points are present but can be told
// from those of type 1.
float weightOf(const BeamPointGroup &group)
{
    return group.type == 1 ? 1.0f : 0.0f;
}

} // namespace

BeamPointCloud::BeamPointCloud()
    : m_points(std::make_shared<std::vector<TvlPointType>>())
{ }

BeamPointCloud BeamPointCloud::fromPing(Data::PingResult &ping, bool flat)
{
    BeamPointCloud cloud;
    cloud.m_reference = Math::Point3D(ping.tdEasting, ping.tdNorthing, ping.tdHeight);
    for (Data::PingBeam &beam : ping.beams) {
        if (isAccepted(&beam))
            cloud.add(beam, flat, 1.0f);
    }
    return cloud;
}

BeamPointCloud BeamPointCloud::fromGroupBeams(const std::vector<BeamPointGroup> &groups, bool flat,
    bool includeType2, const std::optional<Math::Point3D> &reference)
{
    BeamPointCloud cloud;
    cloud.m_reference = groupsReference(groups, reference);
    for (const BeamPointGroup &group : groups) {
        if (!takesGroup(group, includeType2))
            continue;
        for (Data::PingBeam *beam : group.beams) {
            if (isAccepted(beam))
                cloud.add(*beam, flat, weightOf(group));
        }
    }
    return cloud;
}

BeamPointCloud BeamPointCloud::fromGroupBeams(const std::vector<BeamPointGroup> &groups)
{
    return fromGroupBeams(groups, false, true);
}

BeamPointCloud BeamPointCloud::fromGroupBeamsFlat(const std::vector<BeamPointGroup> &groups,
    bool includeType2, const std::optional<Math::Point3D> &reference)
{
    return fromGroupBeams(groups, true, includeType2, reference);
}

BeamPointCloud BeamPointCloud::fromGroupPositions(const std::vector<BeamPointGroup> &groups,
    bool includeType2, bool flat, const std::optional<Math::Point3D> &reference)
{
    BeamPointCloud cloud;
    cloud.m_reference = groupsReference(groups, reference);
    const Math::Point3D &r = cloud.m_reference;
    for (const BeamPointGroup &group : groups) {
        if (!takesGroup(group, includeType2))
            continue;
        // The beams only decide whether the group counts. The first accepted one supplies the
        // pointer and the loop ends; a group with none leaves no point.
        for (Data::PingBeam *beam : group.beams) {
            if (!isAccepted(beam))
                continue;
            TvlPointType p;
            p.x = static_cast<float>(group.position.x - r.x);
            p.y = static_cast<float>(group.position.y - r.y);
            p.z = flat ? 0.0f : static_cast<float>(group.height - r.z);
            p.weight = weightOf(group);
            p.beam = beam;
            cloud.m_points->push_back(p);
            break;
        }
    }
    return cloud;
}

// All groups widen the rectangle, even those of a type the caller then leaves out. It is the
// middle of the extent, not the mean: x values of 10, 14 and 30 give 20.
Math::Point3D BeamPointCloud::groupsReference(
    const std::vector<BeamPointGroup> &groups, const std::optional<Math::Point3D> &reference)
{
    if (reference)
        return *reference;
    if (groups.empty())
        return Math::Point3D();
    Math::Rect2D rect;
    const Math::Point3D &first = groups.front().position;
    // Starting from the first position keeps the rectangle's initial values out of the minimum and
    // maximum.
    rect.set(first.x, first.y, first.x, first.y);
    for (const BeamPointGroup &group : groups) {
        rect.left = std::min(rect.left, group.position.x);
        rect.right = std::max(rect.right, group.position.x);
        rect.bottom = std::min(rect.bottom, group.position.y);
        rect.top = std::max(rect.top, group.position.y);
    }
    return rect.center();
}

// Calls accumulate: factors 2 and 3 together scale by 6.
void BeamPointCloud::scaleHeights(float factor)
{
    for (TvlPointType &p : *m_points)
        p.z *= factor;
}

void BeamPointCloud::add(Data::PingBeam &beam, bool flat, float weight)
{
    TvlPointType p;
    // The subtraction comes before the narrowing to float. Near 6,000,000 a float moves in steps
    // of 0.5, so narrowing the full coordinate first would lose the detail between soundings.
    p.x = static_cast<float>(beam.easting - m_reference.x);
    p.y = static_cast<float>(beam.northing - m_reference.y);
    p.z = flat ? 0.0f : static_cast<float>(Data::getBeamZ(beam) - m_reference.z);
    p.weight = weight;
    p.beam = &beam;
    m_points->push_back(p);
}

void rejectBeams(const BeamPointCloud &cloud)
{
    for (const TvlPointType &p : cloud.points()) {
        if (p.beam == nullptr)
            continue;
        // The accepted-by-filter bit is cleared so that it cannot stand beside the
        // rejected-by-filter bit; flags not named here are kept.
        p.beam->flags &= ~acceptedByFilterFlag;
        p.beam->flags |= rejectedFlag | rejectedByFilterFlag;
        p.beam->flags |= editedFlag;
    }
}

} // namespace Tvl::Filter
