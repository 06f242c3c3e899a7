#pragma once

#include "decode/sp/PingEdit.h"
#include "math/Rect2D.h"

#include <QtGlobal>

#include <vector>

namespace Tvl::Data {
class IFootPrintIterator;
class PingResult;
struct PingBeam;
} // namespace Tvl::Data

namespace Tvl::Sp {

// The beam and correction edits of a set of stored pings, applied to the point files by
// PointFileCache::applyEdits. Once applied it holds the values it replaced, and makeUndo
// turns it into the edit that restores them.
class PingEditList
{
public:
    static constexpr quint8 EditedFlag = 0x20;
    static constexpr quint8 StoredFlagMask = 0x9f;

    // Each rebuilds the list from the edited beams and corrected pings.
    void addPings(const std::vector<Data::PingResult> &pings);
    void addPings(const std::vector<const Data::PingResult *> &pings);
    void addPings(const Data::PingResult &ping);
    // Appends the edited footprints, one ping edit per run of footprints of one record.
    void addFootprints(Data::IFootPrintIterator &footprints);
    void merge(const PingEditList &other);
    void makeUndo();
    // Drops the edits not written as sequence `first` or later (a write that failed leaves
    // an edit's sequence as it was), with their share of the counts and the estimate.
    void keepWrittenFrom(qint64 first);
    bool isEmpty() const;
    void clear();
    // By file, then record position, then latest write first (or, with replayInWriteOrder,
    // earliest write first); stable.
    void sort();

    qint64 estimatedSize = 0;
    qint32 acceptedCount = 0;
    qint32 rejectedCount = 0;
    Math::Rect2D area;
    std::vector<PingEdit> edits;
    // A redo writes a record changed twice in one step in the order it was first written, so
    // that it ends in its last state; an undo goes the other way.
    bool replayInWriteOrder = false;

private:
    void addPing(const Data::PingResult &ping);
    void appendEdit(PingEdit &&edit);
    BeamEdit beamEditOf(const Data::PingBeam &beam, qint32 beamIndex);
    void countBeam(const Data::PingBeam &beam);
};

} // namespace Tvl::Sp
