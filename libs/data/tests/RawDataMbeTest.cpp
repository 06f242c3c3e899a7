/*
 * Checks a multibeam ping both as a byte layout and as a source of named values. Two hex strings
 * fix the stream form, and fullPing() builds the object that the second one describes, so writing
 * and reading are each compared with constants and not merely with one another. Later tests fill
 * pings by hand, often through pingWithAngles(), and query beams, items, times, text and routing.
 * Offsets used in the tests, such as 77 for the beam count, follow from the layout and must change
 * with it.
 */
#include "data/raw/RawDataMbe.h"

#include "StreamTestUtil.h"
#include "data/ItemId.h"
#include "data/ItemValue.h"
#include "data/RawDataRouting.h"

#include <gtest/gtest.h>

using namespace Tvl::Data;
using Tvl::Data::Testing::hexBytes;
using Tvl::Data::Testing::readFromBytes;
using Tvl::Data::Testing::writtenBytes;

namespace {

// The sizes add up to 81 bytes: version 4, source 8, time switch 1, two times 16, flags 4, sound
// velocity 8, ping number 4, frequency 4, three widths 24, ping code 4, beam count 4. Only two
// fields are not zero: the version, 3, and the ping code, which starts at 1.
const char *const defaultPingHex = "00000003 00000000 00000000 00"
                                   "0000000000000000 0000000000000000" // times
                                   "00000000 0000000000000000 00000000 00000000"
                                   "0000000000000000 0000000000000000 0000000000000000"
                                   "00000001 00000000";

// The header again takes 81 bytes, so the beam starts at offset 81. It adds 43: 8 + 4 + 4 for
// delay, number and aux, 12 for three floats, then 8 + 2 + 4 + 1.
const char *const fullPingHex = "00000003 00000009 00000002 00"
                                "41d954fc40100000" // decoded time 1700000000.25
                                "0000000000000000" // no time tag
                                "00000030" // ping flags 4 and 5
                                "4097700000000000" // sound velocity 1500
                                "ffffffff" // ping number 4294967295
                                "00061a80" // 400 kHz
                                "3f1a36e2eb1c432d" // pulse width 0.0001 s
                                "4004000000000000" // rx beam width 2.5
                                "3ff4000000000000" // tx beam width 1.25
                                "00000007" // ping code
                                "00000001" // one beam:
                                "3fe0000000000000 00000007 fffffffe" // delay, number, aux
                                "3fc00000 c0000000 42340000" // intensity, tilt, angle
                                "3fd0000000000000 8001 3f400000 ff"; // travel, flags, quality, aux

// Must stay in step with fullPingHex, field by field. The float members hold numbers that binary
// represents exactly, so they still compare equal once ItemValuesOfPingAndBeam sees them as
// doubles.
RawDataMbe fullPing()
{
    RawDataMbe ping(9, 2);
    ping.setDecodedTime(1700000000.25);
    // Flags 4 and 5 have the masks 16 and 32, which together give the 0x30 in the hex form.
    ping.setPingFlag4(true);
    ping.setPingFlag5(true);
    ping.setSoundVelocity(1500.0);
    // The largest 32-bit unsigned number; passing through a signed type on the way to a variant or
    // text would turn it into -1.
    ping.setPingNumber(4294967295u);
    ping.setTxFrequency(400000);
    ping.setPulseWidth(0.0001);
    ping.setRxBeamWidth(2.5);
    ping.setTxBeamWidth(1.25);
    ping.setPingCode(7);
    MbeBeam beam;
    beam.delay = 0.5;
    beam.beamNumber = 7;
    // Negative on purpose of range: it must be stored as fffffffe and come back with its sign, as
    // auxByte must from ff.
    beam.auxValue = -2;
    beam.intensity = 1.5f;
    beam.tiltAngle = -2.0f;
    beam.beamAngle = 45.0f;
    beam.travelTime = 0.25;
    // Bit 15 is set, so the flags have to stay unsigned; a signed 16-bit reading would give
    // -32767.
    beam.flags = 0x8001;
    beam.quality = 0.75f;
    beam.auxByte = -1;
    ping.beams().push_back(beam);
    return ping;
}

// Numbers the beams from 1, as positive beam references count, so a test can tell from beamNumber
// which position was found. The other beam fields keep their initial values.
RawDataMbe pingWithAngles(std::initializer_list<float> angles)
{
    RawDataMbe ping;
    qint32 number = 0;
    for (float angle : angles) {
        MbeBeam beam;
        beam.beamNumber = ++number;
        beam.beamAngle = angle;
        ping.beams().push_back(beam);
    }
    return ping;
}

// The beam reference is a position counted from 1, or -1 for the middle beam and -2 for the nadir
// beam. thirdId is left as ItemId initialises it.
ItemId mbeId(qint32 slot, qint32 beamRef, qint32 itemType)
{
    ItemId id;
    id.dataKind = 4;
    id.firstId = slot;
    id.secondId = beamRef;
    id.itemType = itemType;
    return id;
}

} // namespace

TEST(RawDataMbeTest, DefaultPingStreams81Bytes)
{
    RawDataMbe ping;
    // Starts out false, so the check below passes only if the helper reports success.
    bool ok = false;
    const QByteArray bytes = writtenBytes(ping, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(bytes.size(), 81);
    EXPECT_EQ(bytes.toHex(), hexBytes(defaultPingHex).toHex());
}

// QDataStream writes a float as 8 bytes in its default double precision. The five-field float
// share of the header is not involved, but the beam's four floats would then take 32 bytes instead
// of 16 and the beam would no longer be 43 bytes long.
TEST(RawDataMbeTest, StreamFormByFieldTableWithFourByteFloats)
{
    const QByteArray expected = hexBytes(fullPingHex);
    ASSERT_EQ(expected.size(), 81 + 43);
    EXPECT_EQ(writtenBytes(fullPing()).toHex(), expected.toHex());

    RawDataMbe read;
    ASSERT_TRUE(readFromBytes(read, expected));
    // The source pair is the system id followed by the slot, in the order of the constructor
    // arguments.
    EXPECT_EQ(read.getSource(), std::make_pair(9, 2));
    EXPECT_EQ(read.getDecodedTime(), 1700000000.25);
    EXPECT_TRUE(read.isValid());
    EXPECT_EQ(read.pingFlags(), 0x30);
    EXPECT_EQ(read.soundVelocity(), 1500.0);
    EXPECT_EQ(read.pingNumber(), 4294967295u);
    EXPECT_EQ(read.txFrequency(), 400000);
    EXPECT_EQ(read.pulseWidth(), 0.0001);
    EXPECT_EQ(read.rxBeamWidth(), 2.5);
    EXPECT_EQ(read.txBeamWidth(), 1.25);
    EXPECT_EQ(read.pingCode(), 7);
    ASSERT_EQ(read.beams().size(), 1u);
    const MbeBeam &beam = read.beams().front();
    EXPECT_EQ(beam.delay, 0.5);
    EXPECT_EQ(beam.beamNumber, 7);
    EXPECT_EQ(beam.auxValue, -2);
    EXPECT_EQ(beam.intensity, 1.5f);
    EXPECT_EQ(beam.tiltAngle, -2.0f);
    EXPECT_EQ(beam.beamAngle, 45.0f);
    EXPECT_EQ(beam.travelTime, 0.25);
    EXPECT_EQ(beam.flags, 0x8001);
    EXPECT_EQ(beam.quality, 0.75f);
    EXPECT_EQ(beam.auxByte, -1);
}

// Guards against floats being written with a fixed byte order while the other fields follow the
// stream's setting.
TEST(RawDataMbeTest, FloatsFollowTheStreamByteOrder)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QDataStream stream(&buffer);
        stream.setByteOrder(QDataStream::LittleEndian);
        ASSERT_TRUE(fullPing().writeToStream(stream));
    }
    ASSERT_EQ(bytes.size(), 124);
    EXPECT_EQ(bytes.left(4).toHex(), QByteArray("03000000"));
    // Offset 81 skips the header and 16 more skip delay, number and aux, which leaves intensity,
    // tilt and angle. For example 1.5f is 3fc00000, so its bytes appear here as 0000c03f.
    EXPECT_EQ(bytes.mid(81 + 16, 12).toHex(), QByteArray("0000c03f000000c000003442"));

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    // A new QDataStream is big-endian, so the reader has to be switched as well or even the
    // version would be misread.
    stream.setByteOrder(QDataStream::LittleEndian);
    RawDataMbe read;
    ASSERT_TRUE(read.readFromStream(stream));
    EXPECT_EQ(read.beams().at(0).beamAngle, 45.0f);
    EXPECT_EQ(read.beams().at(0).quality, 0.75f);
}

// Version 1 has neither the transmit frequency nor the pulse and beam widths; version 2 adds the
// frequency between ping number and ping code. Both put the decoded time, zero here, before the
// time tag.
TEST(RawDataMbeTest, OlderVersionsLeaveTheirMissingFieldsInitial)
{
    const QByteArray version1 = hexBytes("00000001 00000009 00000002 01"
                                         "0000000000000000 41d954fc40100000"
                                         "00000010 4097700000000000 0000000c"
                                         "00000005 00000000");
    const QByteArray version2 = hexBytes("00000002 00000009 00000002 01"
                                         "0000000000000000 41d954fc40100000"
                                         "00000010 4097700000000000 0000000c 00061a80"
                                         "00000005 00000000");
    for (const QByteArray &bytes : { version1, version2 }) {
        // Begins with a filled ping, so a field that the old form lacks and the reader forgets to
        // reset would show its previous value.
        RawDataMbe read = fullPing();
        ASSERT_TRUE(readFromBytes(read, bytes));
        EXPECT_EQ(read.getSource(), std::make_pair(9, 2));
        EXPECT_EQ(read.getTime(), 1700000000.25); // the time tag is used
        // Validity depends on the decoded time, which is zero here, even though getTime() delivers
        // a usable time tag.
        EXPECT_FALSE(read.isValid());
        EXPECT_TRUE(read.pingFlag4());
        EXPECT_FALSE(read.pingFlag5());
        EXPECT_EQ(read.soundVelocity(), 1500.0);
        EXPECT_EQ(read.pingNumber(), 12u);
        EXPECT_EQ(read.pingCode(), 5);
        EXPECT_EQ(read.pulseWidth(), 0.0);
        EXPECT_EQ(read.rxBeamWidth(), 0.0);
        EXPECT_EQ(read.txBeamWidth(), 0.0);
        EXPECT_TRUE(read.beams().empty());
    }
    RawDataMbe read;
    ASSERT_TRUE(readFromBytes(read, version1));
    EXPECT_EQ(read.txFrequency(), 0);
    // Reads into the same object again, which also shows that a second read replaces the result of
    // the first.
    ASSERT_TRUE(readFromBytes(read, version2));
    EXPECT_EQ(read.txFrequency(), 400000);
}

// The versions tried are the neighbours of the accepted range 1 to 3, and ffffffff, which is -1
// when read as signed.
TEST(RawDataMbeTest, UnknownVersionsAreRefusedAndLeaveThePingCleared)
{
    for (const char *version : { "00000000", "00000004", "ffffffff" }) {
        QByteArray bytes = hexBytes(defaultPingHex);
        bytes.replace(0, 4, hexBytes(version));
        // Filled beforehand so that the checks can tell a cleared ping from an untouched one; the
        // ping code goes back from 7 to its initial 1.
        RawDataMbe read = fullPing();
        EXPECT_FALSE(readFromBytes(read, bytes)) << version;
        EXPECT_EQ(read.getSource(), std::make_pair(0, 0));
        EXPECT_EQ(read.pingCode(), 1);
        EXPECT_TRUE(read.beams().empty());
    }
}

TEST(RawDataMbeTest, BeamCountsThatCannotBeInTheStreamAreRefused)
{
    // The full ping holds one beam of 43 bytes; claim more, or a negative count.
    for (const char *count : { "00000002", "ffffffff", "7fffffff" }) {
        QByteArray bytes = hexBytes(fullPingHex);
        // The count is the last header field, at offset 81 - 4 = 77. Two beams would need 86 bytes
        // where 43 remain, and 7fffffff would need about 92 GB, so the count has to be judged
        // before memory is sized by it.
        bytes.replace(77, 4, hexBytes(count));
        RawDataMbe read;
        EXPECT_FALSE(readFromBytes(read, bytes)) << count;
        EXPECT_TRUE(read.beams().empty()) << count;
        // The source was already parsed when the count is reached, so zeros here mean that a late
        // failure clears the whole ping.
        EXPECT_EQ(read.getSource(), std::make_pair(0, 0)) << count;
    }
}

// A time tag alone does not make a ping valid; it survives the stream, but the absent decoded time
// stays absent.
TEST(RawDataMbeTest, MissingDecodedTimeReadsBackAsInvalid)
{
    RawDataMbe ping;
    ping.setTimeTag(10.0);
    RawDataMbe read;
    ASSERT_TRUE(readFromBytes(read, writtenBytes(ping)));
    EXPECT_FALSE(read.isValid());
    EXPECT_EQ(read.getTimeTag(), 10.0);
}

TEST(RawDataMbeTest, PingFlagAccessorsUseBitsFourToNine)
{
    const auto set = [](RawDataMbe &ping, int bit, bool on) {
        switch (bit) {
        case 4:
            ping.setPingFlag4(on);
            break;
        case 5:
            ping.setPingFlag5(on);
            break;
        case 6:
            ping.setPingFlag6(on);
            break;
        case 7:
            ping.setPingFlag7(on);
            break;
        case 8:
            ping.setPingFlag8(on);
            break;
        default:
            ping.setPingFlag9(on);
            break;
        }
    };
    const auto get = [](const RawDataMbe &ping, int bit) {
        switch (bit) {
        case 4:
            return ping.pingFlag4();
        case 5:
            return ping.pingFlag5();
        case 6:
            return ping.pingFlag6();
        case 7:
            return ping.pingFlag7();
        case 8:
            return ping.pingFlag8();
        default:
            return ping.pingFlag9();
        }
    };
    // Flag n has the mask 1 shifted left by n, so flag 4 is 16 and flag 9 is 512.
    const qint32 masks[] = { 16, 32, 64, 128, 256, 512 };
    for (int bit = 4; bit <= 9; ++bit) {
        RawDataMbe ping;
        // Bit 0 belongs to none of the accessors under test; it must survive both setting and
        // clearing, which an assignment in place of a bit operation would not allow.
        ping.setPingFlags(0x1);
        set(ping, bit, true);
        EXPECT_EQ(ping.pingFlags(), 0x1 | masks[bit - 4]) << bit;
        EXPECT_TRUE(get(ping, bit)) << bit;
        set(ping, bit, false);
        EXPECT_EQ(ping.pingFlags(), 0x1) << bit;
        EXPECT_FALSE(get(ping, bit)) << bit;
    }
}

// Positive references count from 1 and stop at the last beam, so 9 finds beam 5 of 5. With five
// beams -1 gives index 5 / 2 = 2, which is beam 3, and -2 gives the same beam because its angle is
// 0. Zero and values below -2 find nothing.
TEST(RawDataMbeTest, FindBeamByReference)
{
    const RawDataMbe ping = pingWithAngles({ -20, -10, 0, 10, 20 });
    const struct
    {
        qint32 ref;
        qint32 number; // 0: none
    } cases[] = { { 1, 1 }, { 5, 5 }, { 9, 5 }, { -1, 3 }, { -2, 3 }, { 0, 0 }, { -3, 0 } };
    for (const auto &c : cases) {
        const MbeBeam *beam = ping.findBeam(c.ref);
        if (c.number == 0) {
            EXPECT_EQ(beam, nullptr) << c.ref;
        } else {
            ASSERT_NE(beam, nullptr) << c.ref;
            EXPECT_EQ(beam->beamNumber, c.number) << c.ref;
        }
    }
    // With no beams there is nothing to fall back on, so even the clamped and the special
    // references give null.
    const RawDataMbe empty;
    for (qint32 ref : { 1, -1, -2 })
        EXPECT_EQ(empty.findBeam(ref), nullptr) << ref;
}

// The nadir beam is the last one before the angles cross to the other side, whichever side the
// sweep starts on. An angle of exactly 0 still counts with the negative ones.
TEST(RawDataMbeTest, NadirBeamIsWhereTheAnglesChangeSide)
{
    const RawDataMbe sweep
        = pingWithAngles({ -60, -50, -40, -30, -20, -10, 0, 10, 20, 30, 40, 50, 60 });
    ASSERT_NE(sweep.findBeam(-2), nullptr);
    EXPECT_EQ(sweep.findBeam(-2)->beamAngle, 0.0f); // the last beam at 0 or less

    // Goes from positive to negative: 10 is followed by -5, so the third beam is chosen although
    // -5 lies nearer to zero.
    const RawDataMbe reversed = pingWithAngles({ 30, 20, 10, -5, -15 });
    EXPECT_EQ(reversed.findBeam(-2)->beamNumber, 3);

    // Without a crossing the search runs to the end and the last beam is the answer.
    const RawDataMbe oneSide = pingWithAngles({ -30, -20, -10 });
    EXPECT_EQ(oneSide.findBeam(-2)->beamNumber, 3);

    const RawDataMbe single = pingWithAngles({ 12 });
    EXPECT_EQ(single.findBeam(-2)->beamNumber, 1);
}

// The list comes from the ping type and not from its contents: this ping has no beams and still
// names all its items. Each id refers to the middle beam, -1, and carries the slot as firstId. The
// type numbers have gaps, for example at 404, so they cannot be generated by counting.
TEST(RawDataMbeTest, ItemIdsNameTheSixteenQuantities)
{
    RawDataMbe ping(9, 2);
    std::vector<ItemId> ids;
    ASSERT_TRUE(ping.getItemIds(ids));
    const qint32 types[]
        = { 401, 402, 403, 405, 406, 407, 408, 500, 501, 502, 503, 504, 505, 506, 507, 510 };
    ASSERT_EQ(ids.size(), 16u);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(ids[i].itemType, types[i]);
        EXPECT_EQ(ids[i].dataKind, 4);
        EXPECT_EQ(ids[i].firstId, 2);
        EXPECT_EQ(ids[i].secondId, -1);
        EXPECT_EQ(ids[i].thirdId, 0);
        EXPECT_EQ(ids[i].key(), QByteArray("M2,-1"));
    }
}

TEST(RawDataMbeTest, ItemValuesOfPingAndBeam)
{
    RawDataMbe ping = fullPing();
    // Gives round results for the derived items: 501 is 0.02 * 1500 / 2 = 15, and 510 is half the
    // travel time, 0.01. Item 406 is the pulse width in microseconds, 0.0001 s becoming 100.
    ping.beams()[0].travelTime = 0.02;
    const struct
    {
        qint32 type;
        QVariant value;
        qint32 unit;
    } cases[] = {
        { 401, QVariant(4294967295u), 0 },
        { 402, QVariant(1u), 0 },
        { 403, QVariant(1500.0), 200 },
        { 405, QVariant(400000u), 0 },
        { 406, QVariant(100.0), 0 },
        { 407, QVariant(1.25), 0 },
        { 408, QVariant(2.5), 0 },
        { 500, QVariant(7u), 0 },
        { 501, QVariant(15.0), 100 },
        { 502, QVariant(0x8001u), 0 },
        { 503, QVariant(45.0), 300 },
        { 504, QVariant(-2.0), 300 },
        { 505, QVariant(0.5), 400 },
        { 506, QVariant(1.5), 0 },
        { 507, QVariant(0.75), 0 },
        { 510, QVariant(0.01), 400 },
    };
    for (const auto &c : cases) {
        ItemValue value;
        ASSERT_TRUE(ping.getItemValue(mbeId(2, 1, c.type), value)) << c.type;
        // QVariant compares numbers of different types by value, so the stored type needs its own
        // check.
        EXPECT_EQ(value.value.userType(), c.value.userType()) << c.type;
        if (c.value.userType() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(value.value.toDouble(), c.value.toDouble()) << c.type;
        else
            EXPECT_EQ(value.value, c.value) << c.type;
        EXPECT_EQ(value.unitCode, c.unit) << c.type;
        EXPECT_EQ(value.itemType, c.type);
        EXPECT_EQ(value.subKey, QByteArray("M2,1"));
        EXPECT_EQ(value.key, "T" + QByteArray::number(c.type) + "M2,1");
    }
    ItemValue value;
    // 404 is not an item of this kind. Reference 0 is refused even for 401, which describes the
    // ping and not a beam.
    EXPECT_FALSE(ping.getItemValue(mbeId(2, 1, 404), value));
    EXPECT_FALSE(ping.getItemValue(mbeId(2, 0, 401), value));
}

TEST(RawDataMbeTest, ItemValueBeamReferenceBeyondTheCountReadsTheLastBeam)
{
    RawDataMbe ping;
    for (qint32 number = 1; number <= 256; ++number) {
        MbeBeam beam;
        beam.beamNumber = number;
        ping.beams().push_back(beam);
    }
    ItemValue value;
    // The reference is clamped to beam 256 for the value, but the key keeps the 500 that was asked
    // for, so the result still matches its request.
    ASSERT_TRUE(ping.getItemValue(mbeId(0, 500, 500), value));
    EXPECT_EQ(value.value, QVariant(256u));
    EXPECT_EQ(value.key, QByteArray("T500M0,500"));
    ASSERT_TRUE(ping.getItemValue(mbeId(0, -1, 500), value));
    EXPECT_EQ(value.value, QVariant(129u)); // index 128

    // A ping without beams yields no values at all, not even the ping number, since the beam is
    // looked up first whatever the item type.
    const RawDataMbe empty;
    for (qint32 ref : { 1, -1, -2, 500 }) {
        EXPECT_FALSE(empty.getItemValue(mbeId(0, ref, 401), value)) << ref;
        EXPECT_FALSE(empty.getItemValue(mbeId(0, ref, 500), value)) << ref;
    }
}

// The route is found by source id, data kind 4 and slot. The system it names then supplies the
// observation for that slot, which replaces the slot number in the source: (7, 1) becomes (20,
// 55).
TEST(RawDataMbeTest, AssignSystemPutsTheBathymetryObservationIntoTheSlot)
{
    RawDataRouting routing;
    SystemRouteEntry entry;
    entry.systemId = 20;
    entry.enabled = true;
    entry.observations[{ 1, 20 }] = 55;
    entry.observations[{ 2, 23 }] = 56;
    routing.systems[20] = entry;
    routing.routes[{ 7, 4, 1 }] = 20;
    routing.routes[{ 7, 4, 2 }] = 20;

    RawDataMbe ping(7, 1);
    EXPECT_EQ(ping.assignSystem(routing), 1);
    EXPECT_EQ(ping.getSource(), std::make_pair(20, 55));

    // Slot 2 is routed, but its only observation has the code 23 and not 20. The source still
    // changes to the system, with observation 0, and -2 tells this apart from a missing route.
    RawDataMbe other(7, 2);
    EXPECT_EQ(other.assignSystem(routing), -2);
    EXPECT_EQ(other.getSource(), std::make_pair(20, 0));

    // Without a route the result is 0 and the source stays as it was.
    RawDataMbe unrouted(8, 1);
    EXPECT_EQ(unrouted.assignSystem(routing), 0);
    EXPECT_EQ(unrouted.getSource(), std::make_pair(8, 1));
}

TEST(RawDataMbeTest, TimeRangeSpansTransmissionsAndReceptions)
{
    RawDataMbe ping;
    ping.setDecodedTime(1000.0);
    // A decoded time is not enough: without beams the range is (0, 0), not a point at 1000.
    EXPECT_EQ(ping.getTimeRange(0.0), std::make_pair(0.0, 0.0));
    for (double travel : { 0.01, 0.02, 0.03, 0.04, 0.05 }) {
        MbeBeam beam;
        beam.travelTime = travel;
        ping.beams().push_back(beam);
    }
    // The argument is subtracted from the ping time, 1000 - 400 = 600, and the longest travel
    // time, 0.05, sets the end.
    auto range = ping.getTimeRange(400.0);
    EXPECT_DOUBLE_EQ(range.first, 600.0);
    EXPECT_DOUBLE_EQ(range.second, 600.05);

    // A negative delay moves the start to 1000 - 0.1. The end does not move, because this beam's
    // echo returns at 999.93 and the fifth beam's still at 1000.05.
    ping.beams()[2].delay = -0.1;
    range = ping.getTimeRange(0.0);
    EXPECT_DOUBLE_EQ(range.first, 999.9);
    EXPECT_DOUBLE_EQ(range.second, 1000.05);
}

TEST(RawDataMbeTest, AppendBeamsNumbersOnFromTheLastBeam)
{
    RawDataMbe first = pingWithAngles({ 1, 2, 3 });
    // Makes the last number differ from the count, so that continuing at 11 and not at 4 proves
    // which of the two is used.
    first.beams().back().beamNumber = 10;
    const RawDataMbe second = pingWithAngles({ 4, 5 });
    first.appendBeams(second);
    ASSERT_EQ(first.beams().size(), 5u);
    EXPECT_EQ(first.beams()[3].beamNumber, 11);
    EXPECT_EQ(first.beams()[4].beamNumber, 12);
    EXPECT_EQ(first.beams()[4].beamAngle, 5.0f);

    RawDataMbe empty;
    empty.appendBeams(second);
    EXPECT_EQ(empty.beams()[0].beamNumber, 1);
    EXPECT_EQ(empty.beams()[1].beamNumber, 2);

    // Appending a ping to itself must double it once, from 2 beams to 4. The list being read is
    // also the one that grows, so the count has to be taken first and references into it do not
    // survive a reallocation.
    empty.appendBeams(empty);
    ASSERT_EQ(empty.beams().size(), 4u);
    EXPECT_EQ(empty.beams()[3].beamNumber, 4);
}

TEST(RawDataMbeTest, StringListDescribesThePing)
{
    RawDataMbe ping(9, 2);
    ping.setPingNumber(12);
    // Shows the rounding to one decimal: 1500.04 is printed as 1500.0.
    ping.setSoundVelocity(1500.04);
    ping.setTxFrequency(400000);
    const QStringList expected = {
        QStringLiteral("Multibeam Data System ID : 9, Obs ID : 2"),
        QStringLiteral("PingTime:<Invalid> (Used)"),
        QStringLiteral("BeamCount:0 PingNumber:12 SV:1500.0 Tx Frequency:400.00 KHz "
                       "BeamWidths:N/A Pulse Width:N/A"),
    };
    EXPECT_EQ(ping.toStringList(), expected);

    ping.setTxBeamWidth(1.25);
    ping.setRxBeamWidth(2.5);
    ping.setPulseWidth(0.0001);
    // The line shows the decoded time, so switching to the time tag marks it as not used.
    ping.setUseTimeTag(true);
    ping.beams().resize(3);
    EXPECT_EQ(ping.toStringList().at(1), QStringLiteral("PingTime:<Invalid> (Not Used)"));
    EXPECT_EQ(ping.toStringList().at(2),
        QStringLiteral("BeamCount:3 PingNumber:12 SV:1500.0 Tx Frequency:400.00 KHz "
                       "Tx BeamWidth:1.25 deg Rx BeamWidth:2.50 deg Pulse Width:100.00 us"));
}

TEST(RawDataMbeTest, ClearRestoresTheInitialPing)
{
    RawDataMbe ping = fullPing();
    // fullPing() leaves this switch off, so it is set here to have clear() reset it too.
    ping.setUseTimeTag(true);
    ping.clear();
    EXPECT_EQ(writtenBytes(ping).toHex(), hexBytes(defaultPingHex).toHex());
    EXPECT_EQ(ping.getKind(), 4);
}
