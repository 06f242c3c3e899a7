/*
 * Compares two setups exactly, without tolerance and with the areas and their points in order, so
 * the same outline begun at another point counts as different.
 */
#include "viewlayers/RecordingAreaSetup.h"

namespace Tvl::ViewLayers {

bool RecordingAreaSetup::operator==(const RecordingAreaSetup &o) const
{
    if (mode != o.mode || maxOffTrack != o.maxOffTrack || solOffset != o.solOffset
        || eolOffset != o.eolOffset || areas.size() != o.areas.size())
        return false;
    for (size_t i = 0; i < areas.size(); ++i) {
        const auto &a = areas[i].points();
        const auto &b = o.areas[i].points();
        // Equal sizes let the loop below index both lists.
        if (a.size() != b.size())
            return false;
        for (size_t j = 0; j < a.size(); ++j) {
            if (a[j].x != b[j].x || a[j].y != b[j].y || a[j].z != b[j].z)
                return false;
        }
    }
    return true;
}

} // namespace Tvl::ViewLayers
