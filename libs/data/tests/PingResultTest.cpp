/*
 * Exercises a sonar ping: a header with the transducer position, attitude and corrections, and a
 * vector of beams that point back to their ping. The stream tests compare against bytes laid out
 * by hand and then break the version, the beam count and the nadir index. The others build small
 * swaths with known geometry and check corrected heights, beam angles, searches, removals, and the
 * transducer reference derived from the beams. Beam flag 0x01 marks a rejected beam throughout.
 * updateBeamsFromHeader has to run once the beams are in place, as corrections that belong to the
 * ping reach a beam through its back pointer.
 */
#include "data/results/PingResult.h"

#include "StreamTestUtil.h"
#include "data/ItemId.h"
#include "data/ItemValue.h"
#include "math/PointInPolygon.h"
#include "math/PolyLine3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Tvl::Data;
using Tvl::Data::Testing::hexBytes;
using Tvl::Data::Testing::readFromBytes;
using Tvl::Data::Testing::writtenBytes;

namespace {

// Header after the version; floats are 8 bytes on a stream of default precision.
const char *const headerHex = "41d954fc40100000" // time
                              "408f400000000000 409f400000000000" // td easting, northing
                              "3ff8000000000000" // td height 1.5
                              "3fe0000000000000 bfe0000000000000" // pitch, roll
                              "4056800000000000 3fd0000000000000" // heading 90, heave
                              "3ff0000000000000 4000000000000000" // ping values 1, 2
                              "3fe0000000000000" // vertical correction
                              "00000003 00000004 00000005 00000006"
                              "0000000100000000 00000064" // record locator
                              "0000000000000007 00000008" // stored locator
                              "01 00008001 00000000 00000001"; // edited, flags, nadir, count
// Has to agree with the beam set up in streamedPing, in stream order. The beam's workValue has no
// place here because it is not streamed.
const char *const beamHex = "00000003 00000064 0000000100000000" // file id, record
                            "41d954fc40100000 00000004 00000001" // time, system, number
                            "4046800000000000 3ff8000000000000" // angle 45, intensity 1.5
                            "ffffffff 3fd0000000000000" // value32, correction
                            "c8 13 fffe 00000009 fffffff7" // class, flags, v16, aux
                            "408f900000000000 409f400000000000 c024000000000000";
// Kept apart from the beam bytes because version 2 streams carry these two values and version 1
// streams end without them.
const char *const uncertaintiesHex = "3fe0000000000000 3fe8000000000000";

// Builds the ping that the hand-written bytes describe, so a change to a value here needs the same
// change there. The fractions are exact in binary, which lets the tests compare floats for
// equality.
PingResult streamedPing()
{
    PingResult ping;
    ping.time = 1700000000.25;
    ping.tdEasting = 1000.0;
    ping.tdNorthing = 2000.0;
    ping.tdHeight = 1.5;
    ping.pitch = 0.5;
    ping.roll = -0.5;
    ping.heading = 90.0;
    ping.heave = 0.25;
    ping.pingValueA = 1.0f;
    ping.pingValueB = 2.0f;
    ping.verticalCorrection = 0.5f;
    ping.fileId = 3;
    ping.systemId = 4;
    ping.observationId = 5;
    ping.pingNumber = 6;
    // 2 to the power 32, the first number that no longer fits in 32 bits.
    ping.recordPosition = 4294967296LL;
    ping.recordLength = 100;
    ping.storedRecordPosition = 7;
    ping.storedRecordLength = 8;
    ping.correctionEdited = true;
    ping.flags = 0x8001;
    ping.nadirBeamIndex = 0;
    PingBeam beam;
    beam.time = ping.time;
    beam.beamNumber = 1;
    // A value that lives in memory alone: copies keep the 3, and a stream round trip brings back
    // 0.
    beam.workValue = 3.0f;
    beam.beamAngle = 45.0f;
    beam.intensity = 1.5f;
    beam.value32 = -1;
    beam.verticalCorrection = 0.25f;
    beam.classification = 200;
    beam.flags = 0x13;
    beam.value16 = -2;
    beam.auxA = 9;
    beam.auxB = -9;
    beam.easting = 1010.0;
    beam.northing = 2000.0;
    beam.height = -10.0;
    beam.thu = 0.5f;
    beam.tvu = 0.75f;
    ping.beams.push_back(beam);
    // Has to come after push_back, as it works on the beams already in the vector. The ping is
    // then returned by value, which is fine because moving a ping points its beams at the new
    // object.
    ping.updateBeamsFromHeader();
    return ping;
}

// Makes a beam that is not yet tied to a ping. Pass 0x01 as flags for a rejected beam.
PingBeam beamAt(double easting, double northing, double height, quint8 flags = 0)
{
    PingBeam beam;
    beam.easting = easting;
    beam.northing = northing;
    beam.height = height;
    beam.flags = flags;
    return beam;
}

PingBeam beamWithAngle(float angle, quint8 flags = 0)
{
    PingBeam beam;
    beam.beamAngle = angle;
    beam.flags = flags;
    return beam;
}

// The numbers 5 and -2 match the ids that a ping with observation id 5 lists itself, which gives
// the key "B5,-2".
ItemId pingId(qint32 itemType)
{
    ItemId id;
    id.dataKind = 100;
    id.firstId = 5;
    id.secondId = -2;
    id.itemType = itemType;
    return id;
}

} // namespace

TEST(PingResultTest, StreamFormByFieldTable)
{
    const QByteArray expected = hexBytes("00000002") + hexBytes(headerHex) + hexBytes(beamHex)
        + hexBytes(uncertaintiesHex);
    bool ok = false;
    // Compared as hex text so that a mismatch prints readable digits.
    EXPECT_EQ(writtenBytes(streamedPing(), &ok).toHex(), expected.toHex());
    EXPECT_TRUE(ok);
}

TEST(PingResultTest, WriteThenReadRestoresEverySerialisedField)
{
    const PingResult original = streamedPing();
    PingResult read;
    ASSERT_TRUE(readFromBytes(read, writtenBytes(original)));
    EXPECT_EQ(read.time, original.time);
    EXPECT_EQ(read.tdEasting, 1000.0);
    EXPECT_EQ(read.tdNorthing, 2000.0);
    EXPECT_EQ(read.tdHeight, 1.5);
    EXPECT_EQ(read.pitch, 0.5);
    EXPECT_EQ(read.roll, -0.5);
    EXPECT_EQ(read.heading, 90.0);
    EXPECT_EQ(read.heave, 0.25);
    EXPECT_EQ(read.pingValueA, 1.0f);
    EXPECT_EQ(read.pingValueB, 2.0f);
    EXPECT_EQ(read.verticalCorrection, 0.5f);
    EXPECT_EQ(read.fileId, 3);
    EXPECT_EQ(read.systemId, 4);
    EXPECT_EQ(read.observationId, 5);
    EXPECT_EQ(read.pingNumber, 6);
    EXPECT_EQ(read.recordPosition, 4294967296LL);
    EXPECT_EQ(read.recordLength, 100);
    EXPECT_EQ(read.storedRecordPosition, 7);
    EXPECT_EQ(read.storedRecordLength, 8);
    EXPECT_TRUE(read.correctionEdited);
    EXPECT_EQ(read.flags, 0x8001);
    EXPECT_EQ(read.nadirBeamIndex, 0);
    ASSERT_EQ(read.beams.size(), 1u);
    const PingBeam &beam = read.beams[0];
    // Reading does not set the back pointer. Until updateBeamsFromHeader is called, a beam's
    // corrected height leaves out the ping's share.
    EXPECT_EQ(beam.ping, nullptr);
    EXPECT_EQ(beam.fileId, 3);
    EXPECT_EQ(beam.recordLength, 100);
    EXPECT_EQ(beam.recordPosition, 4294967296LL);
    EXPECT_EQ(beam.time, 1700000000.25);
    EXPECT_EQ(beam.systemId, 4);
    EXPECT_EQ(beam.beamNumber, 1);
    EXPECT_EQ(beam.workValue, 0.0f);
    EXPECT_EQ(beam.beamAngle, 45.0f);
    EXPECT_EQ(beam.intensity, 1.5f);
    EXPECT_EQ(beam.value32, -1);
    EXPECT_EQ(beam.verticalCorrection, 0.25f);
    EXPECT_EQ(beam.classification, 200);
    EXPECT_EQ(beam.flags, 0x13);
    EXPECT_EQ(beam.value16, -2);
    EXPECT_EQ(beam.auxA, 9);
    EXPECT_EQ(beam.auxB, -9);
    EXPECT_EQ(beam.easting, 1010.0);
    EXPECT_EQ(beam.northing, 2000.0);
    EXPECT_EQ(beam.height, -10.0);
    EXPECT_EQ(beam.thu, 0.5f);
    EXPECT_EQ(beam.tvu, 0.75f);

    read.updateBeamsFromHeader();
    EXPECT_EQ(read.beams[0].ping, &read);
}

// The stream ends right after the beam's last coordinate. A reader that asked for the
// uncertainties regardless of version would run out of bytes; here they must stay 0.
TEST(PingResultTest, VersionOneStreamHasNoUncertainties)
{
    const QByteArray bytes = hexBytes("00000001") + hexBytes(headerHex) + hexBytes(beamHex);
    PingResult read;
    ASSERT_TRUE(readFromBytes(read, bytes));
    ASSERT_EQ(read.beams.size(), 1u);
    EXPECT_EQ(read.beams[0].height, -10.0);
    EXPECT_EQ(read.beams[0].thu, 0.0f);
    EXPECT_EQ(read.beams[0].tvu, 0.0f);
}

TEST(PingResultTest, OtherVersionsAreRefusedAndLeaveThePingCleared)
{
    for (const char *version : { "00000003", "00000000" }) {
        const QByteArray bytes = hexBytes(version) + hexBytes(headerHex) + hexBytes(beamHex)
            + hexBytes(uncertaintiesHex);
        // Starts filled, so values left over from before the refused read would be noticed.
        PingResult read = streamedPing();
        EXPECT_FALSE(readFromBytes(read, bytes)) << version;
        EXPECT_EQ(read.time, 0.0);
        EXPECT_EQ(read.systemId, 0);
        EXPECT_EQ(read.flags, 0);
        EXPECT_FALSE(read.correctionEdited);
        EXPECT_TRUE(read.beams.empty());
        EXPECT_EQ(read.nadirBeamIndex, 0); // clear keeps the index
    }
}

TEST(PingResultTest, BeamCountsThatCannotBeInTheStreamAreRefused)
{
    // The stream holds a single beam. The counts claim one too many, -1 when read as signed, and
    // 2147483647, which the reader has to refuse without leaving partly read beams behind.
    for (const char *count : { "00000002", "ffffffff", "7fffffff" }) {
        QByteArray header = hexBytes(headerHex);
        // The count is the last four bytes of the header.
        header.replace(header.size() - 4, 4, hexBytes(count));
        const QByteArray bytes
            = hexBytes("00000002") + header + hexBytes(beamHex) + hexBytes(uncertaintiesHex);
        PingResult read;
        EXPECT_FALSE(readFromBytes(read, bytes)) << count;
        EXPECT_TRUE(read.beams.empty()) << count;
    }
}

TEST(PingResultTest, NadirIndexOutsideTheBeamsIsNotUsed)
{
    QByteArray header = hexBytes(headerHex);
    header.replace(header.size() - 8, 4, hexBytes("00000005")); // nadir index 5 of 1 beam
    PingResult read;
    ASSERT_TRUE(readFromBytes(
        read, hexBytes("00000002") + header + hexBytes(beamHex) + hexBytes(uncertaintiesHex)));
    // The index is kept as read, but lookups check it against the beam count. With 5 outside a
    // vector of one, the middle beam 1 / 2 = 0 is used, and item 612 gives its number, 1.
    EXPECT_EQ(read.nadirBeamIndex, 5);
    EXPECT_EQ(read.referenceBeam(), &read.beams[0]);
    ItemValue value;
    ASSERT_TRUE(read.getItemValue(pingId(612), value));
    EXPECT_EQ(value.value, QVariant(1u));
}

TEST(PingResultTest, CopiesOwnTheirBeams)
{
    const PingResult original = streamedPing();
    // A plain copy of the vector would leave the beams pointing at the source ping, and the
    // pointers would dangle once that ping is gone. Copy, assignment and move must each redirect
    // them.
    PingResult copy(original);
    EXPECT_EQ(copy.beams[0].ping, &copy);
    PingResult assigned;
    assigned = original;
    EXPECT_EQ(assigned.beams[0].ping, &assigned);
    EXPECT_EQ(assigned.beams[0].workValue, 3.0f);
    PingResult moved(std::move(copy));
    EXPECT_EQ(moved.beams[0].ping, &moved);
    EXPECT_EQ(original.beams[0].ping, &original);

    // Assigned into a ping of more beams and another header: nothing of it is left.
    PingResult reused;
    reused.pingNumber = 99;
    reused.recordPosition = 12345;
    reused.storedRecordLength = 7;
    reused.nadirBeamIndex = 40;
    // 51 beams before the assignment, one after it, so the vector has to shrink as well as be
    // overwritten.
    reused.beams.resize(original.beams.size() + 50);
    reused = original;
    ASSERT_EQ(reused.beams.size(), original.beams.size());
    EXPECT_EQ(reused.pingNumber, original.pingNumber);
    EXPECT_EQ(reused.recordPosition, original.recordPosition);
    EXPECT_EQ(reused.storedRecordLength, original.storedRecordLength);
    EXPECT_EQ(reused.nadirBeamIndex, original.nadirBeamIndex);
    EXPECT_EQ(reused.time, original.time);
    for (size_t b = 0; b < reused.beams.size(); ++b) {
        EXPECT_EQ(reused.beams[b].ping, &reused);
        EXPECT_EQ(reused.beams[b].height, original.beams[b].height);
        EXPECT_EQ(reused.beams[b].workValue, original.beams[b].workValue);
    }
}

TEST(PingResultTest, BeamHeightTakesTheCorrectionsThatApply)
{
    PingResult ping;
    ping.verticalCorrection = 0.5f;
    ping.pingNumber = 17;
    ping.beams.push_back(beamAt(0, 0, -10.0));
    ping.beams[0].verticalCorrection = 0.25f;
    ping.updateBeamsFromHeader();
    // The reference stays valid through the test because the vector is not resized again.
    const PingBeam &beam = ping.beams[0];

    EXPECT_EQ(getBeamZ(beam), -10.0);
    // Flag 0x10 on the beam adds the beam's own correction: -10 + 0.25 = -9.75.
    ping.beams[0].flags = 0x10;
    EXPECT_EQ(getBeamZ(beam), -9.75);
    // Flag 0x0001 on the ping adds its correction as well: -10 + 0.25 + 0.5 = -9.25.
    ping.flags = 0x0001;
    EXPECT_EQ(getBeamZ(beam), -9.25);
    ping.beams[0].flags = 0;
    EXPECT_EQ(getBeamZ(beam), -9.25); // the ping's flag adds both

    PingBeam freeBeam = beam;
    // The copied beam loses its link to the ping, so the ping's flag no longer reaches it and just
    // its own flag counts.
    freeBeam.ping = nullptr;
    EXPECT_EQ(getBeamZ(freeBeam), -10.0);
    freeBeam.flags = 0x10;
    EXPECT_EQ(getBeamZ(freeBeam), -9.75);
    EXPECT_EQ(beamPosition(freeBeam).z, -9.75);

    EXPECT_EQ(pingVerticalCorrection(beam), 0.5);
    EXPECT_EQ(pingNumberOf(beam), 17);
    // Without a ping the header lookups fall back to 0 and do not follow the null pointer.
    EXPECT_EQ(pingVerticalCorrection(freeBeam), 0.0);
    EXPECT_EQ(pingNumberOf(freeBeam), 0);
}

TEST(PingResultTest, PingWithoutBeams)
{
    PingResult ping;
    ItemValue value;
    EXPECT_FALSE(ping.getItemValue(pingId(600), value));
    // The pointers start out non-null to prove that a failed search overwrites them with null, so
    // callers are not left with old beams.
    const PingBeam dummy;
    const PingBeam *port = &dummy;
    const PingBeam *nadir = &dummy;
    const PingBeam *starboard = &dummy;
    EXPECT_FALSE(ping.findOuterAndNadirBeams(port, nadir, starboard));
    EXPECT_EQ(port, nullptr);
    EXPECT_EQ(nadir, nullptr);
    EXPECT_EQ(starboard, nullptr);
    EXPECT_EQ(ping.nadirAltitude(), 0.0);
    EXPECT_EQ(ping.meanBeamZ(false), 0.0);
    // A stale index must be reset to -1 when there is no beam left to point at.
    ping.nadirBeamIndex = 3;
    ping.updateNadirBeamIndex();
    EXPECT_EQ(ping.nadirBeamIndex, -1);
    const PingBeam *maxAngle = nullptr;
    EXPECT_FALSE(ping.findAngleExtremes(maxAngle, nadir, starboard));
    EXPECT_EQ(ping.referenceBeam(), nullptr);
    EXPECT_EQ(ping.findBeamNearestAngle(0.0), nullptr);
}

TEST(PingResultTest, ItemValuesComeFromTheReferenceBeam)
{
    PingResult ping;
    ping.observationId = 5;
    ping.tdEasting = 100.0;
    ping.tdNorthing = 200.0;
    ping.tdHeight = 2.0;
    for (int i = 0; i < 4; ++i) {
        PingBeam beam = beamAt(100.0 + i, 200.0 + i, -10.0 - i);
        beam.beamNumber = i + 1;
        beam.classification = quint8(10 + i);
        beam.thu = 0.5f;
        beam.tvu = 0.25f;
        ping.beams.push_back(beam);
    }
    // The rejected beam sits at index 4 / 2 = 2, the one that serves as reference while no nadir
    // index is set. Being rejected does not disqualify it, and item 607 reads 0 for it.
    ping.beams[2].flags = 0x01;
    ping.updateBeamsFromHeader();
    ASSERT_EQ(ping.referenceBeam(), &ping.beams[2]); // index count / 2

    const struct
    {
        qint32 type;
        QVariant value;
        qint32 unit;
    } cases[] = {
        { 600, QVariant(100.0), 50 },
        { 601, QVariant(200.0), 50 },
        { 602, QVariant(2.0), 50 },
        { 603, QVariant(102.0), 50 },
        { 604, QVariant(202.0), 50 },
        { 605, QVariant(-12.0), 50 },
        { 607, QVariant(0), 0 },
        { 608, QVariant(12), 0 },
        { 611, QVariant(14.0), 50 },
        { 612, QVariant(3u), 0 },
        { 616, QVariant(0.5), 50 },
        { 617, QVariant(0.25), 50 },
    };
    // Item 611 is the transducer height less the beam's: 2 - (-12) = 14. Items 603 to 605 are the
    // position of beam 2.
    for (const auto &c : cases) {
        ItemValue value;
        ASSERT_TRUE(ping.getItemValue(pingId(c.type), value)) << c.type;
        EXPECT_EQ(value.value, c.value) << c.type;
        EXPECT_EQ(value.value.userType(), c.value.userType()) << c.type;
        EXPECT_EQ(value.unitCode, c.unit) << c.type;
        EXPECT_EQ(value.subKey, QByteArray("B5,-2"));
        // The full key is "T", the item type and the subkey, so item 600 has the key "T600B5,-2".
        EXPECT_EQ(value.key, "T" + QByteArray::number(c.type) + "B5,-2");
    }
    ItemValue value;
    // 606 lies inside the range of used numbers but is not offered, so the call has to return
    // false.
    EXPECT_FALSE(ping.getItemValue(pingId(606), value));
    EXPECT_EQ(ping.nadirAltitude(), 14.0);

    // Moving the reference to beam 1, which is accepted, turns item 607 into 1.
    ping.nadirBeamIndex = 1;
    ASSERT_TRUE(ping.getItemValue(pingId(607), value));
    EXPECT_EQ(value.value, QVariant(1));

    std::vector<ItemId> ids;
    ASSERT_TRUE(ping.getItemIds(ids));
    // The order is fixed and not numeric: 611 and 612 come before 607.
    const qint32 types[] = { 600, 601, 602, 611, 612, 607, 608, 603, 604, 605, 616, 617 };
    ASSERT_EQ(ids.size(), 12u);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(ids[i].itemType, types[i]);
        EXPECT_EQ(ids[i].key(), QByteArray("B5,-2"));
    }
}

// The sign convention is positive to port and negative to starboard. Four beams are placed around
// the transducer for each heading: 10 m to starboard, 10 m to port, 10 m ahead and straight below.
// With 10 m of depth the side beams give atan(10 / 10) = 45 degrees, and the beam ahead gives 0
// because just the distance across the heading counts.
TEST(PingResultTest, BeamAnglesFromFootprintsAcrossTheHeadingLine)
{
    const double headings[] = { 0.0, 90.0, 225.0 };
    for (double heading : headings) {
        const double rad = heading * M_PI / 180.0;
        // Starboard is the bearing heading + 90: (cos h, -sin h) in easting, northing.
        const double sx = std::cos(rad);
        const double sy = -std::sin(rad);
        PingResult ping;
        ping.tdEasting = 1000.0;
        ping.tdNorthing = 2000.0;
        ping.tdHeight = 0.0;
        ping.heading = heading;
        ping.beams.push_back(beamAt(1000.0 + 10 * sx, 2000.0 + 10 * sy, -10.0));
        ping.beams.push_back(beamAt(1000.0 - 10 * sx, 2000.0 - 10 * sy, -10.0));
        ping.beams.push_back(
            beamAt(1000.0 + 10 * std::sin(rad), 2000.0 + 10 * std::cos(rad), -10.0));
        ping.beams.push_back(beamAt(1000.0, 2000.0, -10.0));
        ping.computeBeamAngles(false);
        EXPECT_NEAR(ping.beams[0].beamAngle, -45.0, 1e-4) << heading;
        EXPECT_NEAR(ping.beams[1].beamAngle, 45.0, 1e-4) << heading;
        EXPECT_NEAR(ping.beams[2].beamAngle, 0.0, 1e-4) << heading;
        EXPECT_EQ(ping.beams[3].beamAngle, 0.0f) << heading;
        // This bit records that the angles have been computed; a later unforced call then leaves
        // them alone.
        EXPECT_TRUE(ping.flags & 0x0100);
        // Either beam is accepted as nadir, since rounding in the sine and cosine can leave the
        // beam ahead a hair away from 0.
        EXPECT_TRUE(ping.nadirBeamIndex == 2 || ping.nadirBeamIndex == 3) << heading;
    }
}

TEST(PingResultTest, BeamAnglesIgnoreTheBeamCorrectionAndUseTheTransducerHeight)
{
    PingResult ping;
    ping.tdHeight = 5.0;
    // With this flag the corrected height holds both corrections. The beam's own 3 is taken out
    // again before the angle is computed, while the ping's 2 stays in.
    ping.flags = 0x0001;
    ping.verticalCorrection = 2.0f;
    ping.beams.push_back(beamAt(10.0, 0.0, -7.0));
    ping.beams[0].verticalCorrection = 3.0f;
    ping.updateBeamsFromHeader();
    // dz = (-7 + 2 + 3) - 3 - 5 = -10 over 10 m across: 45 degrees to starboard.
    ping.computeBeamAngles(true);
    EXPECT_NEAR(ping.beams[0].beamAngle, -45.0, 1e-4);

    // 10 m across and 17.32 m below: 30 degrees off vertical.
    ping.beams[0].height = -7.0 - 10.0 * (std::sqrt(3.0) - 1.0);
    // The height is now about -14.32; adding 2 and subtracting the transducer's 5 gives -17.32,
    // and atan(10 / 17.32) is 30 degrees. The call must force the computation because the angles
    // already count as computed.
    ping.computeBeamAngles(true);
    EXPECT_NEAR(ping.beams[0].beamAngle, -30.0, 1e-4);
}

TEST(PingResultTest, BeamAnglesAreComputedOnceUnlessForced)
{
    PingResult ping;
    ping.beams.push_back(beamAt(10.0, 0.0, -10.0));
    ping.computeBeamAngles(false);
    EXPECT_NEAR(ping.beams[0].beamAngle, -45.0, 1e-4);

    // Moves the beam to the other side. The unforced call keeps the old -45, and the forced one
    // gives +45, so code that changes positions has to force a new computation.
    ping.beams[0].easting = -10.0;
    ping.computeBeamAngles(false);
    EXPECT_NEAR(ping.beams[0].beamAngle, -45.0, 1e-4);
    ping.computeBeamAngles(true);
    EXPECT_NEAR(ping.beams[0].beamAngle, 45.0, 1e-4);
}

// A valid index wins; otherwise the beam at count / 2 is taken. For four beams, index 4 is one
// past the end and so gives beam 2.
TEST(PingResultTest, ReferenceBeamIsTheNadirIndexOrTheMiddle)
{
    PingResult ping;
    ping.beams.resize(4);
    EXPECT_EQ(ping.referenceBeam(), &ping.beams[2]);
    ping.nadirBeamIndex = 0;
    EXPECT_EQ(ping.referenceBeam(), &ping.beams[0]);
    ping.nadirBeamIndex = 4;
    EXPECT_EQ(ping.referenceBeam(), &ping.beams[2]);
}

// Rejected beams are passed over while an accepted one exists. The largest accepted angle is thus
// 20 and not 50, and the nadir is -2 and not 0.5.
TEST(PingResultTest, AngleSearchPrefersAcceptedBeams)
{
    PingResult ping;
    ping.beams = { beamWithAngle(-30.0f), beamWithAngle(50.0f, 0x01), beamWithAngle(-2.0f),
        beamWithAngle(2.0f), beamWithAngle(20.0f), beamWithAngle(0.5f, 0x01) };
    const PingBeam *maxAngle = nullptr;
    const PingBeam *nadir = nullptr;
    const PingBeam *minAngle = nullptr;
    ASSERT_TRUE(ping.findAngleExtremes(maxAngle, nadir, minAngle));
    EXPECT_EQ(maxAngle, &ping.beams[4]);
    EXPECT_EQ(nadir, &ping.beams[2]); // first of the two at 2 degrees
    EXPECT_EQ(minAngle, &ping.beams[0]);
    ping.updateNadirBeamIndex();
    EXPECT_EQ(ping.nadirBeamIndex, 2);

    // With no accepted beam left the search falls back to the whole vector, so it returns 50, 0.5
    // and -30 and still reports success.
    for (PingBeam &beam : ping.beams)
        beam.flags = 0x01;
    ASSERT_TRUE(ping.findAngleExtremes(maxAngle, nadir, minAngle));
    EXPECT_EQ(maxAngle, &ping.beams[1]);
    EXPECT_EQ(nadir, &ping.beams[5]);
    EXPECT_EQ(minAngle, &ping.beams[0]);
}

// Comparisons with NaN are false, so no beam can win, not even in the fallback over rejected
// beams. The search has to end with false and null pointers.
TEST(PingResultTest, AngleSearchEndsWhenNoAngleCompares)
{
    PingResult ping;
    ping.beams = { beamWithAngle(std::nanf("")), beamWithAngle(std::nanf("")) };
    ping.heading = 12.0;
    ping.updateNadirBeamIndex();
    EXPECT_EQ(ping.nadirBeamIndex, -1);
    const PingBeam *maxAngle = nullptr;
    const PingBeam *nadir = nullptr;
    const PingBeam *minAngle = nullptr;
    EXPECT_FALSE(ping.findAngleExtremes(maxAngle, nadir, minAngle));
    EXPECT_EQ(nadir, nullptr);
    // Without a usable nadir beam the derivation must leave heading and flags as they were.
    ping.deriveReferenceFromBeams();
    EXPECT_EQ(ping.heading, 12.0);
    EXPECT_EQ(ping.flags, 0);
    EXPECT_EQ(ping.nadirBeamIndex, -1);
}

TEST(PingResultTest, OuterAndNadirBeamsByHorizontalDistance)
{
    PingResult ping;
    ping.tdEasting = 100.0;
    ping.tdNorthing = 100.0;
    ping.beams = { beamAt(80.0, 100.0, -5.0), beamAt(90.0, 100.0, -5.0), beamAt(101.0, 100.0, -5.0),
        beamAt(115.0, 100.0, -5.0), beamAt(130.0, 100.0, -5.0, 0x01) };
    // The sign of the angle puts a beam on port or starboard, and the horizontal distance ranks
    // it. The distances from the transducer are 20, 10, 1, 15 and 30 m, and the last beam is
    // rejected.
    const float angles[] = { 40.0f, 20.0f, -1.0f, -30.0f, -50.0f };
    for (std::size_t i = 0; i < ping.beams.size(); ++i)
        ping.beams[i].beamAngle = angles[i];

    const PingBeam *port = nullptr;
    const PingBeam *nadir = nullptr;
    const PingBeam *starboard = nullptr;
    ASSERT_TRUE(ping.findOuterAndNadirBeams(port, nadir, starboard));
    EXPECT_EQ(port, &ping.beams[0]);
    EXPECT_EQ(nadir, &ping.beams[2]);
    EXPECT_EQ(starboard, &ping.beams[3]); // the rejected outer beam does not count

    // Once no beam is accepted the rejected ones count, and the starboard end moves out from 15 m
    // to 30 m.
    for (PingBeam &beam : ping.beams)
        beam.flags = 0x01;
    ASSERT_TRUE(ping.findOuterAndNadirBeams(port, nadir, starboard));
    EXPECT_EQ(starboard, &ping.beams[4]);

    PingResult oneSided;
    oneSided.beams = { beamAt(1.0, 0.0, 0.0), beamAt(5.0, 0.0, 0.0) };
    // Both beams are on starboard, 1 m and 5 m from the transducer at the origin. The empty port
    // side then takes the nadir beam instead of null.
    oneSided.beams[0].beamAngle = oneSided.beams[1].beamAngle = -10.0f;
    ASSERT_TRUE(oneSided.findOuterAndNadirBeams(port, nadir, starboard));
    EXPECT_EQ(nadir, &oneSided.beams[0]);
    EXPECT_EQ(port, nadir);
    EXPECT_EQ(starboard, &oneSided.beams[1]);
}

TEST(PingResultTest, BeamLookUps)
{
    PingResult ping;
    ping.beams = { beamWithAngle(-30.0f), beamWithAngle(-10.0f, 0x01), beamWithAngle(10.0f),
        beamWithAngle(30.0f, 0x01), beamWithAngle(50.0f, 0x01) };
    for (std::size_t i = 0; i < ping.beams.size(); ++i)
        ping.beams[i].beamNumber = int(i) + 11;

    // This lookup does not look at flags: the beam at -10 is rejected and still wins the tie with
    // the one at +10.
    EXPECT_EQ(ping.findBeamNearestAngle(0.0), &ping.beams[1]); // first of two ties
    EXPECT_EQ(ping.findBeamNearestAngle(44.0), &ping.beams[4]);
    // The result is an index into the vector and not a beam number: numbers start at 11 here, so
    // 13 gives 2, and -1 means not found.
    EXPECT_EQ(ping.findBeamByNumber(13), 2);
    EXPECT_EQ(ping.findBeamByNumber(99), -1);
    EXPECT_EQ(ping.countRejectedBeams(), 3);

    const PingBeam *lower = nullptr;
    const PingBeam *upper = nullptr;
    // The search steps outwards from the given index and skips rejected beams.
    ping.findValidNeighbours(1, lower, upper);
    EXPECT_EQ(lower, &ping.beams[0]);
    EXPECT_EQ(upper, &ping.beams[2]);
    // Beam 4 above is rejected, so the upper neighbour falls back to the beam at the given index,
    // whether that one is accepted or not.
    ping.findValidNeighbours(3, lower, upper); // nothing accepted above
    EXPECT_EQ(lower, &ping.beams[2]);
    EXPECT_EQ(upper, &ping.beams[3]);
    // The lower neighbour falls back to beam 0 itself, while the upper one skips the rejected beam
    // 1.
    ping.findValidNeighbours(0, lower, upper); // nothing below
    EXPECT_EQ(lower, &ping.beams[0]);
    EXPECT_EQ(upper, &ping.beams[2]);

    PingResult single;
    single.beams = { beamWithAngle(0.0f) };
    // A single beam has no neighbours at all, and here both results are null instead of the beam
    // itself.
    single.findValidNeighbours(0, lower, upper);
    EXPECT_EQ(lower, nullptr);
    EXPECT_EQ(upper, nullptr);
}

TEST(PingResultTest, ResetMarksClearsTransientBits)
{
    PingResult ping = streamedPing();
    ping.beams[0].flags = 0xff;
    ping.resetMarks(false);
    EXPECT_FALSE(ping.correctionEdited);
    // The bits 0x40 and 0x20 are cleared and the other six stay: 0xff becomes 0x9f. The rejected
    // mark 0x01 survives the reset.
    EXPECT_EQ(ping.beams[0].flags, 0x9f);
    EXPECT_EQ(ping.beams[0].workValue, 3.0f);
    // The argument decides whether workValue is zeroed as well.
    ping.resetMarks(true);
    EXPECT_EQ(ping.beams[0].workValue, 0.0f);
}

TEST(PingResultTest, MeanHeightAndBounds)
{
    PingResult ping;
    ping.beams
        = { beamAt(1.0, 5.0, -10.0), beamAt(-2.0, 7.0, -20.0, 0x01), beamAt(4.0, 6.0, -30.0) };
    EXPECT_DOUBLE_EQ(ping.meanBeamZ(false), -20.0);
    EXPECT_DOUBLE_EQ(ping.meanBeamZ(true), -20.0);
    // With -30 both means are -20 and could not be told apart. Now the accepted beams give (-10 -
    // 40) / 2 = -25, while all three would give about -23.3.
    ping.beams[2].height = -40.0;
    EXPECT_DOUBLE_EQ(ping.meanBeamZ(true), -25.0);

    int rejected = -1;
    int accepted = -1;
    // The first argument takes in accepted beams and the second rejected ones, yet the counts come
    // back with rejected first. The counts start at -1, so a 0 shows that they were written.
    Tvl::Math::Rect2D bounds = ping.beamBounds(true, false, rejected, accepted);
    EXPECT_EQ(accepted, 2);
    EXPECT_EQ(rejected, 0);
    EXPECT_EQ(bounds.left, 1.0);
    EXPECT_EQ(bounds.right, 4.0);
    EXPECT_EQ(bounds.bottom, 5.0);
    EXPECT_EQ(bounds.top, 6.0);
    bounds = ping.beamBounds(true, true, rejected, accepted);
    EXPECT_EQ(rejected, 1);
    EXPECT_EQ(bounds.left, -2.0);
    EXPECT_EQ(bounds.top, 7.0);
    // With neither group chosen the rectangle is null and both counts are 0, so callers need to
    // test the rectangle before using its edges.
    bounds = ping.beamBounds(false, false, rejected, accepted);
    EXPECT_TRUE(bounds.isNull());
    EXPECT_EQ(rejected + accepted, 0);
}

TEST(PingResultTest, ScalingHeightsAndIntensities)
{
    PingResult ping;
    ping.tdHeight = 2.0;
    ping.verticalCorrection = 0.5f;
    ping.beams = { beamAt(0.0, 0.0, -10.0) };
    ping.beams[0].verticalCorrection = 0.25f;
    ping.beams[0].intensity = 3.0f;

    // A factor of 1 must leave the values exactly as they are.
    ping.scaleHeights(1.0);
    ping.scaleIntensities(1.0);
    EXPECT_EQ(ping.tdHeight, 2.0);
    EXPECT_EQ(ping.beams[0].intensity, 3.0f);

    ping.scaleHeights(0.1);
    EXPECT_DOUBLE_EQ(ping.tdHeight, 0.2);
    EXPECT_FLOAT_EQ(ping.verticalCorrection, 0.05f);
    EXPECT_FLOAT_EQ(ping.beams[0].verticalCorrection, 0.025f);
    // Beam heights are multiplied by the factor as a float, and 0.1f is slightly more than 0.1.
    // The transducer height is scaled with the double factor, so its result is 0.2 to double
    // precision.
    EXPECT_EQ(ping.beams[0].height, -10.0 * double(0.1f));
    ping.scaleIntensities(2.0);
    EXPECT_EQ(ping.beams[0].intensity, 6.0f);
}

TEST(PingResultTest, SnapMovesOffsetsOneSingleStepTowardsTheTransducer)
{
    PingResult ping;
    ping.tdEasting = 500000.0;
    ping.tdNorthing = -100.0;
    ping.beams = { beamAt(500012.5, -150.25, -3.0) };
    // Each coordinate becomes an offset from the transducer, is rounded to float and moved by one
    // representable step. The step heads for the reference coordinate as a number, and not for
    // offset 0. Heights are not touched.
    ping.snapBeamsToFloatOffsets();
    // 12.5 moves up towards 500000, -50.25 down towards -100.
    EXPECT_EQ(ping.beams[0].easting, 500000.0 + double(std::nextafter(12.5f, 1e9f)));
    EXPECT_EQ(ping.beams[0].northing, -100.0 + double(std::nextafter(-50.25f, -1e9f)));
    EXPECT_EQ(ping.beams[0].height, -3.0);
}

// The step is the library's nextafter of the float offset, at zero, at the ends of the float
// range, onto the reference itself, and for offsets and references that are not numbers.
TEST(PingResultTest, SnapStepsAsTheLibrarysNextafter)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double tiny = double(std::numeric_limits<float>::denorm_min());
    // Some rows are chosen for one effect. With reference 1 and coordinate 2 the offset 1 already
    // equals the target, so there is no step. 1e39 lies beyond the float range, and 1.0 - 1e-300
    // is the same double as 1.0, which makes the offset 0.
    const struct
    {
        double reference;
        double coordinate;
    } rows[] = { { 500000.0, 500000.0 }, { -100.0, -100.0 }, { 0.0, 0.0 }, { 0.0, -0.0 },
        { 1.0, 2.0 }, { -1.0, -2.0 }, { 0.0, 1e39 }, { 0.0, -1e39 }, { 0.0, 3.4028234e38 },
        { 5.0, 5.0 + tiny }, { 0.0, tiny }, { 0.0, -tiny }, { 1.0, 1.0 - 1e-300 },
        { 500000.0, 499950.0 }, { 500000.0, 500050.0 }, { -5800000.0, -5800012.125 }, { 2.0, 1.0 },
        { -2.0, -1.0 }, { 3.0, inf }, { 3.0, -inf }, { 3.0, nan }, { nan, 3.0 }, { inf, 3.0 },
        { 1e-40, 0.0 } };
    for (const auto &row : rows) {
        PingResult ping;
        ping.tdEasting = row.reference;
        ping.tdNorthing = row.reference;
        ping.beams = { beamAt(row.coordinate, row.coordinate, -3.0) };
        ping.snapBeamsToFloatOffsets();
        // The order matters: the difference is taken in double, then narrowed to float, stepped,
        // and widened again before the reference is added.
        const double expected = row.reference
            + double(std::nextafter(float(row.coordinate - row.reference), float(row.reference)));
        // NaN is not equal to itself, so these rows are tested with isnan and skip the comparisons
        // below.
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(ping.beams[0].easting))
                << row.reference << " " << row.coordinate;
            continue;
        }
        EXPECT_EQ(ping.beams[0].easting, expected) << row.reference << " " << row.coordinate;
        // 0.0 and -0.0 compare equal, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(ping.beams[0].easting), std::signbit(expected)) << row.coordinate;
        EXPECT_EQ(ping.beams[0].northing, expected) << row.reference << " " << row.coordinate;
    }
}

// At the origin means all three coordinates zero, the height with its corrections.
TEST(PingResultTest, BeamsAtTheOriginCountTheCorrectedHeight)
{
    PingResult ping;
    // The first three beams count as being at the origin: plain zeros, negative zeros, and a
    // height of -0.5 corrected by +0.5. The others stay: a corrected height of 0.25, a northing of
    // 1, and an easting of 1e-300, since the comparison with zero has no tolerance.
    ping.beams = { beamAt(0.0, 0.0, 0.0), beamAt(-0.0, 0.0, -0.0), beamAt(0.0, 0.0, -0.5),
        beamAt(0.0, 0.0, 0.0), beamAt(0.0, 1.0, 0.0), beamAt(1e-300, 0.0, 0.0) };
    ping.beams[2].flags = PingResult::BeamFlagApplyCorrection; // -0.5 + 0.5
    ping.beams[2].verticalCorrection = 0.5f;
    ping.beams[3].flags = PingResult::BeamFlagApplyCorrection; // 0 + 0.25
    ping.beams[3].verticalCorrection = 0.25f;
    EXPECT_TRUE(ping.removeBeamsAtOrigin());
    ASSERT_EQ(ping.beams.size(), 3u);
    EXPECT_EQ(ping.beams[0].verticalCorrection, 0.25f);
    EXPECT_EQ(ping.beams[1].northing, 1.0);
    EXPECT_EQ(ping.beams[2].easting, 1e-300);
}

TEST(PingResultTest, BeamRemovalKeepsOrder)
{
    PingResult base;
    // Beams 0 and 3 fall inside the square below, beam 1 is rejected and outside it, and beam 2 is
    // at the origin. Each block starts from a fresh copy because the removals change the ping.
    base.beams = { beamAt(1.0, 1.0, -1.0), beamAt(5.0, 5.0, -1.0, 0x01), beamAt(0.0, 0.0, 0.0),
        beamAt(2.0, 2.0, -1.0) };
    base.beams[0].classification = 3;
    base.beams[3].classification = 7;

    Tvl::Math::PolyLine3D square;
    square.addPoint(Tvl::Math::Point3D(0.5, 0.5));
    square.addPoint(Tvl::Math::Point3D(3.0, 0.5));
    square.addPoint(Tvl::Math::Point3D(3.0, 3.0));
    square.addPoint(Tvl::Math::Point3D(0.5, 3.0));
    const Tvl::Math::PointInPolygon inside(square, false);

    PingResult ping = base;
    // Keeps what is inside the polygon and drops the rest; removeBeamsInside below does the
    // opposite. The remaining beams stay in their order.
    EXPECT_TRUE(ping.removeBeams(inside));
    ASSERT_EQ(ping.beams.size(), 2u);
    EXPECT_EQ(ping.beams[0].easting, 1.0);
    EXPECT_EQ(ping.beams[1].easting, 2.0);

    ping = base;
    EXPECT_TRUE(ping.removeBeamsInside(inside));
    ASSERT_EQ(ping.beams.size(), 2u);
    EXPECT_EQ(ping.beams[0].easting, 5.0);

    Tvl::Math::PolyLine3D point;
    point.addPoint(Tvl::Math::Point3D(1.0, 1.0));
    // One point encloses no area. Both removals then return false and keep the four beams, so an
    // unusable polygon does not empty a ping.
    const Tvl::Math::PointInPolygon tooSmall(point, false);
    ping = base;
    EXPECT_FALSE(ping.removeBeams(tooSmall));
    EXPECT_FALSE(ping.removeBeamsInside(tooSmall));
    EXPECT_EQ(ping.beams.size(), 4u);

    ping = base;
    // The return value tells whether something was removed: false for an empty list, and below for
    // class 9, which no beam has.
    EXPECT_FALSE(ping.removeBeamsByClassification({}));
    EXPECT_TRUE(ping.removeBeamsByClassification({ 3, 7 }));
    EXPECT_EQ(ping.beams.size(), 2u);
    EXPECT_FALSE(ping.removeBeamsByClassification({ 9 }));

    ping = base;
    EXPECT_TRUE(ping.removeBeamsAtOrigin());
    EXPECT_EQ(ping.beams.size(), 3u);
    // A second pass finds nothing more and says so, as it does for the rejected beams below.
    EXPECT_FALSE(ping.removeBeamsAtOrigin());

    ping = base;
    EXPECT_TRUE(ping.removeRejectedBeams());
    EXPECT_EQ(ping.beams.size(), 3u);
    EXPECT_FALSE(ping.removeRejectedBeams());

    ping = base;
    EXPECT_TRUE(ping.removeAcceptedBeams());
    ASSERT_EQ(ping.beams.size(), 1u);
    EXPECT_EQ(ping.beams[0].easting, 5.0);
}

TEST(PingResultTest, ReferenceDerivedFromASymmetricSwath)
{
    // Transducer at (100, 200, 0) heading north; beams 10 m down at 45 degrees either side.
    PingResult ping;
    ping.beams
        = { beamAt(90.0, 200.0, -10.0), beamAt(100.0, 200.0, -10.0), beamAt(110.0, 200.0, -10.0) };
    ping.beams[0].beamAngle = 45.0f;
    ping.beams[2].beamAngle = -45.0f;
    // The line from port to starboard points east, bearing 90, so the heading is 90 - 90 = 0. At
    // 45 degrees, 10 m across also means 10 m up from the footprints at -10, which puts the
    // transducer at height 0.
    ping.deriveReferenceFromBeams();
    EXPECT_EQ(ping.tdEasting, 100.0);
    EXPECT_EQ(ping.tdNorthing, 200.0);
    EXPECT_NEAR(ping.tdHeight, 0.0, 1e-9);
    EXPECT_NEAR(ping.heading, 0.0, 1e-9);
    // The flags were 0 before, so this shows the exact bits that the derivation sets.
    EXPECT_EQ(ping.flags, 0x0084);
}

TEST(PingResultTest, ReferenceDerivedFromAnUnevenSwath)
{
    // Heading east (starboard is south), transducer 5 m up: port beam at 60 degrees off
    // vertical 10 m across, nadir 2 m across at about 21.8 degrees, starboard 5 m at 45.
    PingResult ping;
    const double tdZ = 5.0;
    ping.beams = { beamAt(50.0, 10.0 + 10.0, tdZ - 10.0 / std::tan(60.0 * M_PI / 180.0)),
        beamAt(50.0, 10.0 - 2.0, tdZ - 5.0), beamAt(50.0, 10.0 - 5.0, tdZ - 5.0) };
    ping.beams[0].beamAngle = 60.0f;
    ping.beams[1].beamAngle = float(-std::atan(2.0 / 5.0) * 180.0 / M_PI);
    ping.beams[2].beamAngle = -45.0f;
    // The port footprint is at northing 20 and the starboard one at 5, so the line between them
    // points south, bearing 180, and the heading is 180 - 90 = 90.
    ping.deriveReferenceFromBeams();
    EXPECT_EQ(ping.tdEasting, 50.0); // the nadir footprint
    EXPECT_EQ(ping.tdNorthing, 8.0);
    // Both pairs of lines meet at the transducer, 2 m to port of the nadir footprint.
    EXPECT_NEAR(ping.tdHeight, tdZ, 1e-4);
    EXPECT_NEAR(ping.heading, 90.0, 1e-9);
}

TEST(PingResultTest, ReferenceOfBeamsWithoutAnglesIsTheMiddleFootprint)
{
    PingResult ping;
    ping.tdHeight = 9.0;
    ping.beams = { beamAt(1.0, 0.0, -1.0), beamAt(2.0, 0.0, -1.0), beamAt(3.0, 0.0, -1.0),
        beamAt(4.0, 0.0, -1.0) };
    // Angles of 0 give parallel vertical lines that do not meet, so the old height of 9 is
    // replaced by 0. The position comes from beam 4 / 2 = 2, and the heading 0 - 90 wraps round to
    // 270.
    ping.deriveReferenceFromBeams();
    EXPECT_EQ(ping.tdEasting, 3.0);
    EXPECT_EQ(ping.tdNorthing, 0.0);
    EXPECT_EQ(ping.tdHeight, 0.0);
    EXPECT_EQ(ping.heading, 270.0); // bearing 0 from P to S (both the first beam) - 90
}

TEST(PingResultTest, IDataSlots)
{
    PingResult ping = streamedPing();
    EXPECT_EQ(ping.getKind(), 100);
    // The source id of a ping is its system id.
    EXPECT_EQ(ping.getSourceId(), 4);
    EXPECT_EQ(ping.getTime(), 1700000000.25);
    EXPECT_EQ(ping.getTimeTag(), 1700000000.25);
    EXPECT_EQ(ping.getDecodedTime(), 1700000000.25);
    EXPECT_TRUE(ping.isValid());
    // A ping is a single moment, so both ends of the range are its own time and the argument of 5
    // does not widen it.
    EXPECT_EQ(ping.getTimeRange(5.0), std::make_pair(1700000000.25, 1700000000.25));
}

TEST(PingResultTest, MeanBeamHeightLeavesRejectedBeamsOut)
{
    PingResult ping;
    EXPECT_EQ(ping.meanBeamHeight(), 0.0);
    for (double h : {-4.0, -4.2, -100.0}) {
        PingBeam beam;
        beam.height = h;
        if (h == -100.0)
            beam.flags = PingResult::BeamFlagRejected;
        ping.beams.push_back(beam);
    }
    // (-4.0 + -4.2) / 2.
    EXPECT_NEAR(ping.meanBeamHeight(), -4.1, 1e-12);
    // With no accepted beam the mean is 0. Unlike the angle searches, it does not fall back to the
    // rejected beams.
    ping.beams[0].flags = ping.beams[1].flags = PingResult::BeamFlagRejected;
    EXPECT_EQ(ping.meanBeamHeight(), 0.0);
}
