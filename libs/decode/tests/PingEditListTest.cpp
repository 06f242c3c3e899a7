#include "decode/sp/PingEditList.h"

#include "data/results/FootPrintPIterator.h"
#include "data/results/PingResult.h"

#include "PointFiles.h"

#include <gtest/gtest.h>

using namespace Tvl::Sp;
using Tvl::Data::PingBeam;
using Tvl::Data::PingResult;

namespace {

PingResult pingOf(qint32 fileId, qint64 position, int number)
{
    PingResult ping = PointFiles::makePing(number, 4);
    ping.fileId = fileId;
    ping.recordPosition = position;
    ping.recordLength = 200 + number;
    ping.updateBeamsFromHeader();
    return ping;
}

} // namespace

TEST(PingEditList, PingsWithoutEditsGiveAnEmptyList)
{
    PingEditList list;
    list.addPings(std::vector<PingResult> { pingOf(1, 300, 1), pingOf(1, 600, 2) });
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.estimatedSize, 0);
    EXPECT_EQ(list.acceptedCount + list.rejectedCount, 0);
    EXPECT_TRUE(list.area.isNull());
}

TEST(PingEditList, EditedBeamsAndCorrectedPings)
{
    PingResult late = pingOf(2, 100, 1);
    late.beams[2].flags = 0x20 | 0x40 | 0x01 | 0x80;
    late.beams[2].classification = 9;
    PingResult early = pingOf(1, 900, 2);
    early.beams[0].flags = 0x20 | 0x10;
    early.beams[0].verticalCorrection = 0.5f;
    PingResult corrected = pingOf(1, 300, 3);
    corrected.correctionEdited = true;
    corrected.flags |= PingResult::FlagApplyCorrections;
    corrected.verticalCorrection = -0.25f;
    corrected.beams[1].flags = 0x01; // counted, not edited

    PingEditList list;
    list.addPings(std::vector<const PingResult *> { &late, nullptr, &early, &corrected });
    ASSERT_EQ(list.edits.size(), 3u);
    EXPECT_EQ(list.edits[0].recordPosition, 300);
    EXPECT_EQ(list.edits[1].recordPosition, 900);
    EXPECT_EQ(list.edits[2].fileId, 2);

    const PingEdit &c = list.edits[0];
    EXPECT_TRUE(c.hasCorrectionEdit);
    EXPECT_TRUE(c.correctionApplies);
    EXPECT_EQ(c.correction, -0.25f);
    EXPECT_TRUE(c.beamEdits.empty());
    EXPECT_EQ(c.pingNumber, 3);
    EXPECT_EQ(c.recordLength, 203);

    const BeamEdit &withCorrection = list.edits[1].beamEdits.at(0);
    EXPECT_EQ(withCorrection.flags, 0x10);
    EXPECT_TRUE(withCorrection.hasCorrection);
    EXPECT_EQ(withCorrection.correction, 0.5f);
    EXPECT_EQ(withCorrection.beamIndex, 0);
    const BeamEdit &rejected = list.edits[2].beamEdits.at(0);
    EXPECT_EQ(rejected.flags, 0x81);
    EXPECT_FALSE(rejected.hasCorrection);
    EXPECT_EQ(rejected.classification, 9);
    EXPECT_EQ(rejected.intensity, 12.0f);
    EXPECT_EQ(rejected.beamIndex, 2);

    // All four beams of the corrected ping, and one edited beam of each other ping.
    EXPECT_EQ(list.rejectedCount, 2);
    EXPECT_EQ(list.acceptedCount, 4);
    EXPECT_EQ(list.estimatedSize, 3 * 39 + 2 * 28);
    // Beams lie 0.5 m apart (-1 to +0.5) around each ping's easting, 500000 + 10 x number:
    // the edited beam of ping 1 lies at its easting, the corrected ping spans all its beams.
    EXPECT_EQ(list.area.left, 500000.0 + 10.0 * 1);
    EXPECT_EQ(list.area.right, 500000.0 + 10.0 * 3 + 0.5);

    list.clear();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(list.area.isNull());
}

TEST(PingEditList, FootprintsAreGatheredByRecord)
{
    PingResult first = pingOf(1, 300, 1);
    PingResult second = pingOf(1, 600, 2);
    first.beams[1].flags = 0x20;
    first.beams[3].flags = 0x21;
    second.beams[2].flags = 0x20;
    const std::vector<const PingBeam *> footprints { &first.beams[0], &first.beams[1],
        &first.beams[2], &first.beams[3], &second.beams[2], &second.beams[3] };
    Tvl::Data::FootPrintPIterator it(footprints);

    PingEditList list;
    list.addPings(pingOf(3, 0, 9)); // nothing edited
    list.edits.push_back(PingEdit()); // kept: footprints append
    list.addFootprints(it);
    ASSERT_EQ(list.edits.size(), 3u);
    const PingEdit &a = list.edits[1];
    EXPECT_EQ(a.recordPosition, 300);
    EXPECT_EQ(a.pingNumber, 1);
    EXPECT_EQ(a.recordLength, 201);
    ASSERT_EQ(a.beamEdits.size(), 2u);
    EXPECT_EQ(a.beamEdits[0].beamIndex, 1);
    EXPECT_EQ(a.beamEdits[1].beamIndex, 3);
    EXPECT_EQ(a.beamEdits[1].flags, 0x01);
    EXPECT_EQ(a.beamEdits[1].intensity, 13.0f);
    ASSERT_EQ(list.edits[2].beamEdits.size(), 1u);
    EXPECT_EQ(list.edits[2].beamEdits[0].beamIndex, 2); // its index in its own ping
    EXPECT_EQ(list.acceptedCount, 2);
    EXPECT_EQ(list.rejectedCount, 1);

    // A free-standing footprint is numbered by its place in the sequence.
    PingBeam loose = first.beams[1];
    loose.ping = nullptr;
    const std::vector<const PingBeam *> one { &first.beams[0], &loose };
    Tvl::Data::FootPrintPIterator single(one);
    PingEditList looseList;
    looseList.addFootprints(single);
    ASSERT_EQ(looseList.edits.size(), 1u);
    EXPECT_EQ(looseList.edits[0].beamEdits[0].beamIndex, 1);
    EXPECT_EQ(looseList.edits[0].pingNumber, 0);
}

TEST(PingEditList, MergeSortAndUndo)
{
    PingEditList a;
    PingEdit e;
    e.fileId = 2;
    e.recordPosition = 10;
    e.sequence = 1;
    e.hasCorrectionEdit = true;
    e.correctionApplies = true;
    e.correction = 2.0f;
    e.previousCorrectionApplies = false;
    e.previousCorrection = 0.5f;
    BeamEdit b;
    b.flags = 0x01;
    b.hasCorrection = true;
    b.classification = 4;
    b.intensity = 3.0f;
    b.correction = 1.0f;
    b.previousFlags = 0x10;
    b.previousHasCorrection = false;
    b.previousClassification = 1;
    b.previousIntensity = 7.0f;
    b.previousCorrection = 0.25f;
    e.beamEdits.push_back(b);
    a.edits.push_back(e);
    a.acceptedCount = 1;
    a.estimatedSize = 67;
    a.area.set(0.0, 10.0, 5.0, 0.0);

    PingEditList other;
    PingEdit f = e;
    f.sequence = 5; // written later: sorts first
    PingEdit g = e;
    g.fileId = 1;
    g.recordPosition = 99;
    other.edits = { f, g };
    other.rejectedCount = 2;
    other.estimatedSize = 100;
    other.area.set(-5.0, 20.0, 1.0, 5.0);

    a.merge(other);
    EXPECT_EQ(a.acceptedCount, 1);
    EXPECT_EQ(a.rejectedCount, 2);
    EXPECT_EQ(a.estimatedSize, 167);
    EXPECT_EQ(a.area, Tvl::Math::Rect2D(-5.0, 20.0, 5.0, 0.0));
    a.sort();
    EXPECT_EQ(a.edits[0].fileId, 1);
    EXPECT_EQ(a.edits[1].sequence, 5);
    EXPECT_EQ(a.edits[2].sequence, 1);

    a.makeUndo();
    const PingEdit &u = a.edits[2];
    EXPECT_FALSE(u.correctionApplies);
    EXPECT_EQ(u.correction, 0.5f);
    EXPECT_TRUE(u.hasCorrectionEdit);
    const BeamEdit &ub = u.beamEdits[0];
    EXPECT_EQ(ub.flags, 0x10);
    EXPECT_FALSE(ub.hasCorrection);
    EXPECT_EQ(ub.classification, 1);
    EXPECT_EQ(ub.intensity, 7.0f);
    EXPECT_EQ(ub.correction, 0.25f);
}

TEST(PingEditList, KeepWrittenFromDropsTheUnwrittenWithTheirShare)
{
    Tvl::Sp::PingEditList list;
    for (const qint64 sequence : { qint64(3), qint64(0), qint64(5) }) {
        Tvl::Sp::PingEdit edit;
        edit.sequence = sequence;
        Tvl::Sp::BeamEdit rejected;
        rejected.flags = 0x01;
        Tvl::Sp::BeamEdit accepted;
        edit.beamEdits = { rejected, accepted };
        list.edits.push_back(edit);
    }
    list.estimatedSize = 3 * (39 + 2 * 28);
    list.keepWrittenFrom(3);
    ASSERT_EQ(list.edits.size(), 2u);
    EXPECT_EQ(list.edits[1].sequence, 5);
    EXPECT_EQ(list.estimatedSize, 2 * (39 + 2 * 28));
    EXPECT_EQ(list.rejectedCount, 2);
    EXPECT_EQ(list.acceptedCount, 2);
    list.keepWrittenFrom(6);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.estimatedSize, 0);
}
