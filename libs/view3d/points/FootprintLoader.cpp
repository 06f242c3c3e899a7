/*
 * Copies footprints from an iterator into a point store in two passes. The first pass finds out
 * which optional arrays are worth allocating, the second fills the points in iteration order, and
 * the display chain is connected last, once each index holds a point.
 */
#include "view3d/points/FootprintLoader.h"

#include "data/results/IFootPrintIterator.h"
#include "data/results/PingBeam.h"
#include "view3d/points/PointsWrapper.h"

namespace Tvl::VTKWidgets {

// A status without bit 0 counts as accepted whatever its other bits say: 0x04 gives 0, 0x05 gives
// 5, and 0xF3 gives 3.
uint8_t footprintFlag(uint8_t status)
{
    return (status & 0x01) != 0 ? uint8_t(status & 0x0F) : uint8_t(0);
}

void loadFootprints(
    PointsWrapper &store, const Math::Point3D &origin, Data::IFootPrintIterator &footprints)
{
    bool withColors = false;
    bool withIntensity = false;
    bool withQuality = false;
    footprints.reset();
    while (const Data::PingBeam *beam = footprints.next()) {
        withColors = withColors || beam->value32 != 0;
        withIntensity = withIntensity || beam->intensity != 0.0f;
        withQuality = withQuality || beam->value16 != 0;
    }
    // The first pass ran the iterator to its end, so it has to start again for the copy.
    footprints.reset();
    store.allocate(int(footprints.size()), withColors, withIntensity, withQuality);
    int index = 0;
    while (const Data::PingBeam *beam = footprints.next()) {
        if (index >= store.pointCount())
            break;
        // Only x and y are made relative to the origin; z is stored as delivered. Ids keep their
        // low 16 bits, so 65537 becomes 1.
        store.setPoint(index, beam->easting - origin.x, beam->northing - origin.y,
            Data::getBeamZ(*beam), footprintFlag(beam->flags), uint16_t(beam->fileId & 0xFFFF),
            uint16_t(beam->systemId & 0xFFFF), beam->classification, beam->intensity,
            float(uint16_t(beam->value16)), uint32_t(beam->value32));
        ++index;
    }
    // A pointer iterator passes over null entries: the rest of the store stays at the origin
    // and hidden.
    for (int i = index; i < store.pointCount(); ++i) {
        // Flag 1 marks the filler as rejected, which also keeps it out of valueRange.
        store.setPoint(i, 0.0, 0.0, 0.0, 1, 0, 0, 0, 0.0f, 0.0f, 0u);
        store.visibleMask[std::size_t(i)] = false;
    }
    store.buildPipeline();
}

} // namespace Tvl::VTKWidgets
