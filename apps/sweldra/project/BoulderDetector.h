#pragma once

#include "areas/BoulderSearchParameters.h"
#include "project/PartitionBoulders.h"

#include <cstdint>
#include <map>
#include <utility>

class ProjectManagement;

namespace Tvl::Util {
class IProgress;
}

namespace BoulderDetect {

// Finds the boulders of the project grid over the search area, one worker task per grid
// partition, drops those found twice on partition borders and adds one favourite selected area
// per boulder.
class BoulderDetector
{
public:
    BoulderDetector(ProjectManagement &project, int32_t layer = 0);

    // The number of boulders added; -1 when cancelled or when no partition meets the area.
    int run(const BoulderSearchParameters &parameters, Tvl::Util::IProgress *progress);

    // The polygon of a boulder's area: the top ring, then the base ring from the vertex
    // nearest the top ring's start round to it again.
    static Tvl::Math::PolyLine3D outline(const Boulder &boulder);
    static QString name(int number, const Boulder &boulder);

private:
    struct Entry
    {
        PartitionBoulders boulders;
        bool processed = false;
    };

    void removeDuplicates();
    int addToSelectedAreas();

    ProjectManagement &m_project;
    int32_t m_layer;
    BoulderSearchParameters m_parameters;
    std::map<std::pair<int32_t, int32_t>, Entry> m_partitions;
};

} // namespace BoulderDetect
