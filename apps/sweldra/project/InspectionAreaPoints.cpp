/*
 * Holds the pings of an inspection area, picks out the beams inside it, and serves slices, edits
 * and a preview copy from them. A load runs clear, reservePings, addPing for each ping and then
 * finishLoad, which gathers pointers to the inside beams. Those pointers are shared by the slice,
 * the edit methods and the queries, so m_pings must not grow or shrink after finishLoad. Edits go
 * straight into the held pings and set a changed bit, which stays until one of the mark-clearing
 * methods or a new load removes it.
 */
#include "project/InspectionAreaPoints.h"

#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "grid/tools/ToolClosestCellFinder.h"
#include "decode/sp/PingEditList.h"
#include "math/Bearings.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr quint8 rejectedBit = 0x01;
constexpr quint8 manualBit = 0x04;
constexpr quint8 filterBit = 0x08;
constexpr quint8 changedBit = 0x20;
constexpr int referenceLayer = 1;

Tvl::Data::PingBeam &editable(const Tvl::Data::PingBeam *beam)
{
    // The lists point into this object's own pings.
    return const_cast<Tvl::Data::PingBeam &>(*beam);
}

} // namespace

qint64 InspectionAreaPoints::cellKey(qint32 column, qint32 row)
{
    // The row goes through quint32 so that a negative one fills only the low half: row -1 becomes
    // 0xFFFFFFFF and leaves the column's bits alone. Column 2, row 3 gives 0x200000003.
    return (qint64(column) << 32) | qint64(quint32(row));
}

void InspectionAreaPoints::clear(bool keepPings)
{
    m_inside.clear();
    m_previewPings.clear();
    m_previewBeams.clear();
    m_record = Record();
    m_sliceBeams.clear();
    m_sliceCells.clear();
    m_sliceProfile.clear();
    m_pointSelection.clear();
    // addPing only adds to this count, so it has to be zeroed here before the next load.
    m_borderCount = 0;
    if (!keepPings)
        m_pings.clear();
}

void InspectionAreaPoints::reservePings(size_t count)
{
    // Swapping with an empty vector gives the memory back, which clear() would not: a capacity of
    // 10000 is released for a query of 3000 pings, but kept for one of 4000. Either way the old
    // pings are gone, and m_inside is not valid again until finishLoad.
    if (m_pings.capacity() > 3 * count)
        std::vector<Tvl::Data::PingResult>().swap(m_pings);
    m_pings.clear();
    m_pings.reserve(count);
}

void InspectionAreaPoints::addPing(const Tvl::Data::PingResult &ping,
    const Tvl::Math::OrientedBox2D &area, const Tvl::Math::OrientedBox2D &grownArea,
    const Tvl::Grid::Grid &grid)
{
    m_pings.push_back(ping);
    Tvl::Data::PingResult &held = m_pings.back();
    // Has to come before the loop, since it also clears the area flags set there.
    held.resetMarks(true);
    for (Tvl::Data::PingBeam &beam : held.beams) {
        const bool inside = area.contains(beam.easting, beam.northing);
        // Inside and border exclude each other, so no beam counts twice. A beam in neither area
        // gets 0 but stays with its ping, which is held whole.
        const bool border = !inside && grownArea.contains(beam.easting, beam.northing);
        beam.areaFlags = (inside ? AreaInside : 0) | (border ? AreaBorder : 0);
        if (!grid.cellIndexAt(beam.easting, beam.northing, beam.cellColumn, beam.cellRow)) {
            beam.cellColumn = 0;
            beam.cellRow = 0;
        }
        if (border)
            ++m_borderCount;
    }
}

void InspectionAreaPoints::finishLoad(const Tvl::Math::OrientedBox2D &area)
{
    // Pointers are taken only now because addPing may make m_pings reallocate, which would leave
    // earlier ones dangling. The list follows the order of pings and beams, and markRejected's
    // indexes count in that order.
    m_inside.clear();
    for (const Tvl::Data::PingResult &ping : m_pings) {
        for (const Tvl::Data::PingBeam &beam : ping.beams) {
            if (beam.areaFlags & AreaInside)
                m_inside.push_back(&beam);
        }
    }
    if (m_inside.size() < m_inside.capacity() / 3)
        m_inside.shrink_to_fit();
    m_record.insideCount = static_cast<qint32>(m_inside.size());
    m_record.pingCount = static_cast<qint32>(m_pings.size());
    m_record.area = area;
    m_record.borderCount = m_borderCount;
}

// Each switch to on takes a fresh copy of the pings, so changes tried in an earlier preview are
// lost. The copy carries the area flags, so m_previewBeams lines up with m_inside index by index.
// Switching changes only the source: the slice keeps its old beams until buildSlice runs again.
void InspectionAreaPoints::setPreview(bool on)
{
    m_previewActive = on;
    if (!on)
        return;
    m_previewPings = m_pings;
    m_previewBeams.clear();
    for (const Tvl::Data::PingResult &ping : m_previewPings) {
        for (const Tvl::Data::PingBeam &beam : ping.beams) {
            if (beam.areaFlags & AreaInside)
                m_previewBeams.push_back(&beam);
        }
    }
}

void InspectionAreaPoints::buildSlice(const Tvl::Math::OrientedBox2D &slice,
    const Tvl::Math::PolyLine3D &line, bool withCells, bool withProfile, Tvl::Grid::Grid &grid)
{
    m_sliceBeams.clear();
    m_sliceCells.clear();
    m_sliceProfile.clear();
    const Tvl::Data::FootprintPCollection_t &source = m_previewActive ? m_previewBeams : m_inside;
    Tvl::Grid::ToolCellFinder cells(grid, 0);
    const bool haveCells = withCells && grid.layerCount() > 0;
    for (const Tvl::Data::PingBeam *beam : source) {
        if (!slice.contains(beam->easting, beam->northing))
            continue;
        m_sliceBeams.push_back(beam);
        if (!haveCells)
            continue;
        const qint64 key = cellKey(beam->cellColumn, beam->cellRow);
        // Many beams share a cell, and its centre and mean are read once. Empty cells are not
        // stored, so they are looked up again for each beam over them.
        if (m_sliceCells.contains(key))
            continue;
        const Tvl::Grid::Cell *cell = cells.cellAt(beam->cellColumn, beam->cellRow);
        if (cell && !cell->isEmpty()) {
            const Tvl::Math::Point3D centre = grid.cellCentre(beam->cellColumn, beam->cellRow);
            m_sliceCells.insert(key, Tvl::Math::Point3D(centre.x, centre.y, cell->mean()));
        }
    }
    // The reference layer has index 1, so the grid needs at least two layers.
    if (withProfile && line.count() >= 2 && grid.layerCount() > referenceLayer)
        sampleProfile(slice, line, grid);
}

// Samples heights on the straight line between the first and last points of the line; vertices
// between them have no effect. Positions where the finder has no height are left out, so the
// profile can have fewer points than steps.
void InspectionAreaPoints::sampleProfile(
    const Tvl::Math::OrientedBox2D &slice, const Tvl::Math::PolyLine3D &line, Tvl::Grid::Grid &grid)
{
    const Tvl::Math::Point3D a = line.at(0);
    const Tvl::Math::Point3D b = line.at(line.count() - 1);
    const double length = a.distanceTo(b);
    const double bearing = a.bearingTo(b);
    const double cellSize = grid.cellSize();
    // Written this way round to catch NaN as well. With a step of zero, d would not advance and
    // the loop would run until the time limit.
    if (!(cellSize > 0.0))
        return;
    const bool singleBeams = !m_sliceBeams.empty()
        && std::all_of(m_sliceBeams.begin(), m_sliceBeams.end(),
            [](const Tvl::Data::PingBeam *beam) { return !beam->ping || beam->ping->beams.size() < 2; });
    const bool single = slice == m_record.area && singleBeams;
    // Single-beam lines over the whole area lie far apart: look further for a cell.
    const int ring = single
        ? std::min(100, int(1.2 * std::ceil(std::min(slice.length(), slice.width()) / cellSize)))
        : 0;
    Tvl::Grid::ToolClosestCellFinder finder(grid, referenceLayer, ring);
    if (single)
        finder.limitTo(slice);
    QElapsedTimer timer;
    timer.start();
    // Half-cell steps: a line of length 10 over cells of 1 takes 21 samples. Running out of time
    // keeps the points found so far, so the profile may stop short of the line's end.
    for (double d = 0.0; d <= length; d += cellSize / 2.0) {
        if (timer.elapsed() > m_profileTimeLimitMs)
            break;
        double x = 0.0;
        double y = 0.0;
        Tvl::Math::polarOffset(a.x, a.y, d, bearing, x, y);
        double height = 0.0;
        if (finder.heightAt(x, y, height))
            m_sliceProfile.addPoint(Tvl::Math::Point3D(x, y, height));
    }
}

std::vector<Tvl::Data::PingBeam *> InspectionAreaPoints::editableInsideBeams()
{
    std::vector<Tvl::Data::PingBeam *> beams;
    beams.reserve(m_inside.size());
    for (const Tvl::Data::PingBeam *beam : m_inside)
        beams.push_back(&editable(beam));
    return beams;
}

// Indexes count within m_inside; those out of range are skipped. A repeated index does nothing the
// second time, because the beam then already has the wanted state. The extent grows only by beams
// that changed, and an existing preview copy is not touched.
bool InspectionAreaPoints::markRejected(
    bool reject, const std::vector<qint32> &indexes, Tvl::Math::Rect2D *extent)
{
    if (extent)
        extent->reset();
    bool changed = false;
    for (const qint32 index : indexes) {
        if (index < 0 || size_t(index) >= m_inside.size())
            continue;
        Tvl::Data::PingBeam &beam = editable(m_inside[size_t(index)]);
        if (bool(beam.flags & rejectedBit) == reject)
            continue;
        beam.flags |= changedBit;
        // Rejecting a beam with flags 0 gives 0x25: rejected, manual and changed. Accepting one
        // with 0x09, rejected by a filter, leaves 0x20. Accepting does not remove the manual bit.
        if (reject) {
            beam.flags |= rejectedBit | manualBit;
            beam.flags &= quint8(~filterBit);
        } else {
            beam.flags &= quint8(~(rejectedBit | filterBit));
        }
        if (extent)
            extent->extendTo(beam.easting, beam.northing);
        changed = true;
    }
    return changed;
}

void InspectionAreaPoints::clearChangeMarks(const std::set<PingKey> &kept)
{
    for (Tvl::Data::PingResult &ping : m_pings) {
        if (kept.count(PingKey(ping.fileId, ping.recordPosition)) == 0)
            ping.resetMarks(false);
    }
}

std::set<InspectionAreaPoints::PingKey> InspectionAreaPoints::takePendingEdits(
    const Tvl::Sp::PingEditList &pending)
{
    // Looks edits up by file and record position; if two share a key, the later one in the list
    // wins. The map points into pending, which has to stay unchanged during the call.
    std::map<PingKey, const Tvl::Sp::PingEdit *> byPing;
    for (const Tvl::Sp::PingEdit &edit : pending.edits)
        byPing[PingKey(edit.fileId, edit.recordPosition)] = &edit;
    std::set<PingKey> taken;
    if (byPing.empty())
        return taken;
    for (Tvl::Data::PingResult &ping : m_pings) {
        const auto it = byPing.find(PingKey(ping.fileId, ping.recordPosition));
        if (it == byPing.end())
            continue;
        const Tvl::Sp::PingEdit &edit = *it->second;
        // Another ping at the place: the edit stays held, and its write refuses it.
        if (!edit.isOfPing(ping))
            continue;
        for (const Tvl::Sp::BeamEdit &b : edit.beamEdits) {
            // An index beyond the ping's beams is passed over, while the edit's other beams and
            // its correction still apply.
            if (b.beamIndex < 0 || size_t(b.beamIndex) >= ping.beams.size())
                continue;
            Tvl::Data::PingBeam &beam = ping.beams[size_t(b.beamIndex)];
            // Only the storable bits come from the edit; the changed bit is set anew so that the
            // beam counts as edited again.
            beam.flags = quint8((b.flags & Tvl::Sp::PingEditList::StoredFlagMask) | changedBit);
            beam.classification = b.classification;
            beam.intensity = b.intensity;
            if (b.hasCorrection)
                beam.verticalCorrection = b.correction;
        }
        if (edit.hasCorrectionEdit) {
            ping.correctionEdited = true;
            ping.verticalCorrection = edit.correction;
            if (edit.correctionApplies)
                ping.flags |= Tvl::Data::PingResult::FlagApplyCorrections;
            else
                ping.flags &= quint16(~Tvl::Data::PingResult::FlagApplyCorrections);
        }
        taken.insert(it->first);
    }
    return taken;
}

void InspectionAreaPoints::dropChangeMarksOf(const std::set<qint32> &fileIds)
{
    for (Tvl::Data::PingResult &ping : m_pings) {
        if (fileIds.count(ping.fileId) != 0)
            ping.resetMarks(false);
    }
}

std::set<InspectionAreaPoints::PingKey> InspectionAreaPoints::loadedPingKeys() const
{
    std::set<PingKey> keys;
    for (const Tvl::Data::PingResult &ping : m_pings)
        keys.insert(PingKey(ping.fileId, ping.recordPosition));
    return keys;
}

std::set<qint32> InspectionAreaPoints::loadedFileIds() const
{
    std::set<qint32> ids;
    const Tvl::Data::PingBeam *previous = nullptr;
    // Goes by the inside beams, so a file with beams only in the border is not listed. Beams of
    // one file tend to follow each other, and comparing with the previous one saves most
    // insertions; the set takes care of the rest.
    for (const Tvl::Data::PingBeam *beam : m_inside) {
        if (!previous || previous->fileId != beam->fileId)
            ids.insert(beam->fileId);
        previous = beam;
    }
    return ids;
}

const Tvl::Data::PingBeam *InspectionAreaPoints::shallowestBeam() const
{
    const Tvl::Data::PingBeam *best = nullptr;
    double bestZ = 0.0;
    for (const Tvl::Data::PingBeam *beam : m_inside) {
        if (beam->flags & rejectedBit)
            continue;
        const double z = Tvl::Data::getBeamZ(*beam);
        // Heights grow upwards, so the shallowest beam has the greatest z: -12.4 wins over -15.0.
        // The first beam wins a tie, and the result is null when there are no beams or all are
        // rejected.
        if (!best || z > bestZ) {
            best = beam;
            bestZ = z;
        }
    }
    return best;
}

bool InspectionAreaPoints::hasChangedBeams() const
{
    return std::any_of(m_inside.begin(), m_inside.end(),
        [](const Tvl::Data::PingBeam *beam) { return (beam->flags & changedBit) != 0; });
}

bool InspectionAreaPoints::hasMultiBeamPings() const
{
    // Answers for the slice as buildSlice last left it, not for the whole area.
    return std::any_of(m_sliceBeams.begin(), m_sliceBeams.end(),
        [](const Tvl::Data::PingBeam *beam) { return beam->ping && beam->ping->beams.size() > 1; });
}

size_t InspectionAreaPoints::pointSelectionSize() const
{
    size_t total = 0;
    for (const Tvl::Data::FootprintPCollection_t &list : m_pointSelection)
        total += list.size();
    return total;
}
