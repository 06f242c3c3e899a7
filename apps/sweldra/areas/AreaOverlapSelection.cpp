/*
 * Picks the areas of a collection whose overlap with a reference polygon makes up enough of their
 * own size. select clips each area against the reference and leaves the verdict to sharePasses.
 */
#include "areas/AreaOverlapSelection.h"

#include "util/areas/TvlGeometryCollection.h"

bool AreaOverlapSelection::sharePasses(double share, double minimumPercent)
{
    // 50 gives 0.5; exactly 100 gives about 0.999999, so a share of 0.9999995 still passes.
    const double threshold = minimumPercent == 100.0 ? 100.0 / 100.0001 : minimumPercent / 100.0;
    return share >= threshold;
}

std::vector<int32_t> AreaOverlapSelection::select(
    const Tvl::Util::TvlGeometryCollection &areas, int32_t referenceId, double minimumPercent)
{
    std::vector<int32_t> chosen;
    const Tvl::Util::GeometryEntry *reference = areas.findById(referenceId);
    if (!reference)
        return chosen;
    for (const Tvl::Util::GeometryEntry &area : areas.entries()) {
        if (area.id == referenceId)
            continue;
        const double own = area.line.area();
        // Written as a negation so that NaN is skipped too; it also guards the division below.
        if (!(own > 0.0))
            continue;
        const bool bothPolygons = reference->line.count() >= 3 && area.line.count() >= 3;
        const double shared = bothPolygons ? reference->line.clipPolygon(area.line).area() : 0.0;
        // Measured against the area's own size, not the reference's: 150 shared of 200 is 0.75.
        if (sharePasses(shared / own, minimumPercent))
            chosen.push_back(area.id);
    }
    return chosen;
}
