/*
 * Collects the edits of pings or footprints into one entry per stored record or run of footprints,
 * and keeps a size estimate, accepted and rejected counts and a covered area beside them. The
 * addPings overloads start from an empty list, while addFootprints and merge append and leave the
 * order to a later sort. Once the edits are written and hold the replaced values, makeUndo
 * reverses them in place.
 */
#include "decode/sp/PingEditList.h"

#include "data/results/IFootPrintIterator.h"
#include "data/results/PingBeam.h"
#include "data/results/PingResult.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace Tvl::Sp {

namespace {

// What one ping edit and one beam edit add to the size estimate.
constexpr qint64 pingEditBytes = 39;
// An edit with three beams counts as 39 + 3 * 28 = 123. appendEdit and keepWrittenFrom must use
// the same formula.
constexpr qint64 beamEditBytes = 28;

// The beam's index in its own ping, or -1 when it is not held by one.
qint32 indexInPing(const Data::PingBeam &beam)
{
    if (beam.ping == nullptr || beam.ping->beams.empty())
        return -1;
    const Data::PingBeam *first = beam.ping->beams.data();
    const Data::PingBeam *end = first + beam.ping->beams.size();
    // The beam may be a copy lying outside its ping's vector. std::less orders unrelated pointers
    // reliably, which the built-in comparison does not promise.
    const std::less<const Data::PingBeam *> before;
    if (before(&beam, first) || !before(&beam, end))
        return -1;
    // Subtracting is defined only because the check above placed both pointers in one array.
    return static_cast<qint32>(&beam - first);
}

} // namespace

void PingEditList::addPings(const std::vector<Data::PingResult> &pings)
{
    clear();
    for (const Data::PingResult &ping : pings)
        addPing(ping);
    sort();
}

void PingEditList::addPings(const std::vector<const Data::PingResult *> &pings)
{
    clear();
    for (const Data::PingResult *ping : pings) {
        // Null entries are skipped.
        if (ping != nullptr)
            addPing(*ping);
    }
    sort();
}

void PingEditList::addPings(const Data::PingResult &ping)
{
    clear();
    // One ping gives at most one edit, so there is nothing to sort.
    addPing(ping);
}

void PingEditList::addPing(const Data::PingResult &ping)
{
    PingEdit edit;
    // A correction that was switched off is an edit too: it is recorded with correctionApplies
    // false.
    if (ping.correctionEdited) {
        edit.hasCorrectionEdit = true;
        edit.correctionApplies = (ping.flags & Data::PingResult::FlagApplyCorrections) != 0;
        edit.correction = ping.verticalCorrection;
        // The correction belongs to the whole ping, so the area takes in its unedited beams as
        // well.
        for (const Data::PingBeam &beam : ping.beams)
            area.extendTo(beam.easting, beam.northing);
    }
    for (size_t i = 0; i < ping.beams.size(); ++i) {
        const Data::PingBeam &beam = ping.beams[i];
        if (beam.flags & EditedFlag) {
            edit.beamEdits.push_back(beamEditOf(beam, static_cast<qint32>(i)));
            area.extendTo(beam.easting, beam.northing);
            countBeam(beam);
        } else if (ping.correctionEdited) {
            // With a ping correction, unedited beams are counted but get no beam edit: 256 beams
            // with 2 edited add 256 to the counts and 2 beam edits.
            countBeam(beam);
        }
    }
    if (edit.beamEdits.empty() && !edit.hasCorrectionEdit)
        return;
    edit.fileId = ping.fileId;
    edit.pingNumber = ping.pingNumber;
    edit.pingKnown = true;
    edit.pingTime = ping.time;
    // Hashes all the soundings, so it is done only after the return for pings without edits.
    edit.places = PingEdit::placesOf(ping);
    edit.recordPosition = ping.recordPosition;
    edit.recordLength = ping.recordLength;
    appendEdit(std::move(edit));
}

void PingEditList::addFootprints(Data::IFootPrintIterator &footprints)
{
    footprints.reset();
    PingEdit current;
    bool open = false;
    qint32 position = -1;
    while (const Data::PingBeam *beam = footprints.next()) {
        // Advances for unedited footprints too, so that it stays the place in the full sequence.
        ++position;
        if (!(beam->flags & EditedFlag))
            continue;
        // A change of file or record ends the run. A record met again later starts a second edit.
        if (open
            && (beam->fileId != current.fileId || beam->recordPosition != current.recordPosition)) {
            appendEdit(std::move(current));
            open = false;
        }
        if (!open) {
            // The earlier edit was moved from, so a fresh one is assigned. pingKnown stays false
            // here, and isOfPing then accepts any ping.
            current = PingEdit();
            current.fileId = beam->fileId;
            current.pingNumber = Data::pingNumberOf(*beam);
            current.recordPosition = beam->recordPosition;
            current.recordLength = beam->recordLength;
            open = true;
        }
        // A footprint held by its ping knows its index there; a free-standing one has only
        // its place in the sequence.
        const qint32 own = indexInPing(*beam);
        current.beamEdits.push_back(beamEditOf(*beam, own >= 0 ? own : position));
        area.extendTo(beam->easting, beam->northing);
        countBeam(*beam);
    }
    // The last run has no following footprint to close it.
    if (open)
        appendEdit(std::move(current));
}

void PingEditList::merge(const PingEditList &other)
{
    estimatedSize += other.estimatedSize;
    acceptedCount += other.acceptedCount;
    rejectedCount += other.rejectedCount;
    area.unite(other.area);
    // The other list must not be this one, as a vector cannot insert a range of its own elements.
    edits.insert(edits.end(), other.edits.begin(), other.edits.end());
}

void PingEditList::makeUndo()
{
    // Call this only after the edits were written; until then the previous values are just their
    // defaults. They are left in place, so a second call does not bring the edit back.
    for (PingEdit &edit : edits) {
        edit.correctionApplies = edit.previousCorrectionApplies;
        edit.correction = edit.previousCorrection;
        for (BeamEdit &beam : edit.beamEdits) {
            beam.flags = beam.previousFlags;
            beam.hasCorrection = beam.previousHasCorrection;
            beam.classification = beam.previousClassification;
            beam.intensity = beam.previousIntensity;
            beam.correction = beam.previousCorrection;
        }
    }
}

void PingEditList::keepWrittenFrom(qint64 first)
{
    std::vector<PingEdit> kept;
    kept.reserve(edits.size());
    estimatedSize = 0;
    acceptedCount = 0;
    rejectedCount = 0;
    for (PingEdit &edit : edits) {
        // A new edit has sequence 0, so any positive first drops those never written.
        if (edit.sequence < first)
            continue;
        for (const BeamEdit &beam : edit.beamEdits) {
            if (beam.flags & Data::PingResult::BeamFlagRejected)
                ++rejectedCount;
            else
                ++acceptedCount;
        }
        estimatedSize += pingEditBytes + beamEditBytes * qint64(edit.beamEdits.size());
        kept.push_back(std::move(edit));
    }
    edits.swap(kept);
}

bool PingEditList::isEmpty() const
{
    return edits.empty();
}

void PingEditList::clear()
{
    // replayInWriteOrder is left alone, so the chosen order still holds when addPings clears and
    // then sorts.
    estimatedSize = 0;
    acceptedCount = 0;
    rejectedCount = 0;
    area.reset();
    edits.clear();
}

void PingEditList::sort()
{
    const bool ascending = replayInWriteOrder;
    std::stable_sort(edits.begin(), edits.end(), [ascending](const PingEdit &a, const PingEdit &b) {
        if (a.fileId != b.fileId)
            return a.fileId < b.fileId;
        if (a.recordPosition != b.recordPosition)
            return a.recordPosition < b.recordPosition;
        // For writes 5 and 9 of one record, an undo handles 9 before 5 and ends at the state
        // before 5; a redo handles 5 before 9.
        return ascending ? a.sequence < b.sequence : a.sequence > b.sequence;
    });
}

void PingEditList::appendEdit(PingEdit &&edit)
{
    // Must come before the move, which takes the beam edits away.
    estimatedSize += pingEditBytes + beamEditBytes * qint64(edit.beamEdits.size());
    edits.push_back(std::move(edit));
}

BeamEdit PingEditList::beamEditOf(const Data::PingBeam &beam, qint32 beamIndex)
{
    BeamEdit edit;
    // The mask clears bits 0x20 and 0x40: flags 0x25 are kept as 0x05.
    edit.flags = beam.flags & StoredFlagMask;
    edit.hasCorrection = (beam.flags & Data::PingResult::BeamFlagApplyCorrection) != 0;
    // Without the flag the correction stays 0, so an unused value on the beam is not carried
    // along.
    if (edit.hasCorrection)
        edit.correction = beam.verticalCorrection;
    edit.classification = beam.classification;
    edit.intensity = beam.intensity;
    edit.beamIndex = beamIndex;
    return edit;
}

void PingEditList::countBeam(const Data::PingBeam &beam)
{
    if (beam.flags & Data::PingResult::BeamFlagRejected)
        ++rejectedCount;
    else
        ++acceptedCount;
}

} // namespace Tvl::Sp
