#pragma once

#include "data/clustering/BeamPointGroup.h"
#include "data/clustering/TvlPointType.h"
#include "math/Point3D.h"

#include <memory>
#include <optional>
#include <vector>

namespace Tvl::Data {
class PingResult;
}

namespace Tvl::Filter {

// Soundings as points relative to a reference point, in one row; copies share the points.
// Rejected beams never enter a cloud.
class BeamPointCloud
{
public:
    BeamPointCloud();

    // Every accepted beam of the ping, relative to its transducer.
    static BeamPointCloud fromPing(Data::PingResult &ping, bool flat);
    // Every accepted beam of the groups of type 1 (and 2 when asked). Without a reference
    // the centre of the rectangle around the group positions is taken.
    static BeamPointCloud fromGroupBeams(const std::vector<BeamPointGroup> &groups, bool flat,
        bool includeType2, const std::optional<Math::Point3D> &reference = std::nullopt);
    static BeamPointCloud fromGroupBeams(const std::vector<BeamPointGroup> &groups);
    static BeamPointCloud fromGroupBeamsFlat(const std::vector<BeamPointGroup> &groups,
        bool includeType2, const std::optional<Math::Point3D> &reference = std::nullopt);
    // One point per group with an accepted beam, at the group's own position and height,
    // its first accepted beam as source.
    static BeamPointCloud fromGroupPositions(const std::vector<BeamPointGroup> &groups,
        bool includeType2, bool flat, const std::optional<Math::Point3D> &reference = std::nullopt);

    const std::vector<TvlPointType> &points() const { return *m_points; }
    // Multiplies every point's z, in single precision; copies see it too.
    void scaleHeights(float factor);
    int size() const { return static_cast<int>(m_points->size()); }
    int width() const { return size(); }
    int height() const { return 1; }
    const Math::Point3D &reference() const { return m_reference; }

private:
    static Math::Point3D groupsReference(
        const std::vector<BeamPointGroup> &groups, const std::optional<Math::Point3D> &reference);
    void add(Data::PingBeam &beam, bool flat, float weight);

    std::shared_ptr<std::vector<TvlPointType>> m_points;
    Math::Point3D m_reference;
};

// Marks every source beam of the cloud rejected and edited.
void rejectBeams(const BeamPointCloud &cloud);

} // namespace Tvl::Filter
