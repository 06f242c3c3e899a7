/*
 * Checks SeabeamParser against frames put together byte by byte with FrameBuilder. Each test
 * appends sub-records to a frame, passes the finished bytes to parse and compares the result with
 * the frame type, or with 0 where the frame must be refused. After an accepted frame the parser
 * holds the decoded arrays, and the accessors and fillMbe read from that state, so parse has to
 * come first. Later tests split one parsed ping into two RawDataMbe halves and reuse a parser to
 * see that nothing leaks from one frame into the next.
 */
#include "decode/parsers/SeabeamParser.h"

#include "SeabeamTestFrames.h"
#include "data/raw/RawDataMbe.h"
#include "util/ByteWriter.h"

#include <gtest/gtest.h>

using Tvl::Decode::SeabeamParser;
using namespace SeabeamTestFrames;

namespace {

// What parse returns for an accepted multibeam frame; it equals the frame type FrameBuilder writes
// by default. A refused frame gives 0.
constexpr qint32 multibeam = 6;

// Ping, travel times and angles: the least a frame needs to be read.
void addCore(FrameBuilder &frame, int beams)
{
    // 12000.75 has an exact float representation, so the frequency comes back without rounding.
    // The ramps start at 0.01 for type 3 and at -1.0 radian for type 10.
    frame.pingInfo(77, 12000.75f)
        .doubles(3, ramp(beams, 0.01, 0.001))
        .doubles(10, ramp(beams, -1.0, 0.01));
}

qint32 parse(SeabeamParser &parser, const QByteArray &bytes)
{
    return parser.parse(bytes.constData(), bytes.size());
}

} // namespace

TEST(SeabeamParserTest, TimesCountFrom1901)
{
    SeabeamParser parser(1000);
    EXPECT_EQ(parser.epochOffset(), 2177452800u);
    // The offset is added to the whole seconds and the fraction becomes microseconds: 0.25 gives
    // 2177452800 and 250000.
    const auto t = parser.toFrameTime(0.25);
    EXPECT_EQ(t.first, 2177452800u);
    EXPECT_EQ(t.second, 250000);

    // The header counts from 1901 while frameTime counts from 1970, so the offset drops out: 100 s
    // plus 500000 microseconds reads as 100.5.
    FrameBuilder frame(6, epoch1970 + 100, 500000);
    addCore(frame, 4);
    ASSERT_EQ(parse(parser, frame.bytes()), multibeam);
    EXPECT_DOUBLE_EQ(parser.frameTime(), 100.5);
}

TEST(SeabeamParserTest, HeaderToHostSwapsTheWordsAfterTheSync)
{
    QByteArray in;
    // Each byte holds its own index, so the output shows directly where every byte came from.
    for (int i = 0; i < 32; ++i)
        in.append(static_cast<char>(i));
    // The first four bytes keep their order and the seven words after them are reversed one by
    // one: 04 05 06 07 becomes 07 06 05 04.
    const QByteArray out = SeabeamParser::frameHeaderToHost(in.constData(), in.size());
    const QByteArray expected = QByteArray::fromHex("00010203"
                                                    "07060504"
                                                    "0b0a0908"
                                                    "0f0e0d0c"
                                                    "13121110"
                                                    "17161514"
                                                    "1b1a1918"
                                                    "1f1e1d1c");
    EXPECT_EQ(out, expected);
    // One byte short of the 32 needed, the result still has its full size but holds only zeros.
    EXPECT_EQ(SeabeamParser::frameHeaderToHost(in.constData(), 31), QByteArray(32, '\0'));
}

TEST(SeabeamParserTest, ReadsAMultibeamFrame)
{
    SeabeamParser parser(1000);
    FrameBuilder frame;
    addCore(frame, 4);
    frame.raw(99, QByteArray(5, 'x')); // unknown kinds are skipped
    ASSERT_EQ(parse(parser, frame.bytes()), multibeam);
    EXPECT_EQ(parser.frameType(), 6);
    EXPECT_EQ(parser.pingNumber(), 77u);
    EXPECT_FLOAT_EQ(parser.frequency(), 12000.75f);
    ASSERT_EQ(parser.travelTimes().size(), 4u);
    // Fourth value of the ramp: 0.01 + 3 * 0.001.
    EXPECT_DOUBLE_EQ(parser.travelTimes()[3], 0.013);
    ASSERT_EQ(parser.beamAngles().size(), 4u);
    EXPECT_DOUBLE_EQ(parser.beamAngles()[0], -1.0);
    // Beam numbers are optional: without a type 2 sub-record the frame is still accepted and the
    // array stays empty.
    EXPECT_TRUE(parser.beamNumbers().empty());
}

// Frames that must not be read as multibeam pings.
TEST(SeabeamParserTest, RefusesIncompleteOrBrokenFrames)
{
    // The name is printed when a case fails, since all cases share one expectation in the loop
    // below.
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    std::vector<Case> cases;
    cases.push_back({ "header only", FrameBuilder().bytes() });
    {
        // Apart from the type in its header this frame has everything that is needed, so only the
        // 5 can cause the refusal.
        FrameBuilder f(5);
        addCore(f, 4);
        cases.push_back({ "other frame type", f.bytes() });
    }
    {
        FrameBuilder f;
        f.doubles(3, ramp(4, 0.01, 0.001)).doubles(10, ramp(4, -1.0, 0.01));
        cases.push_back({ "no ping info", f.bytes() });
    }
    {
        FrameBuilder f;
        f.pingInfo(1, 1.0f).doubles(3, ramp(4, 0.01, 0.001));
        cases.push_back({ "no beam angles", f.bytes() });
    }
    {
        FrameBuilder f;
        // The travel time sub-record is present and well formed but has a count of 0, which is
        // refused just like a missing one.
        f.pingInfo(1, 1.0f).doubles(3, {}).doubles(10, ramp(4, -1.0, 0.01));
        cases.push_back({ "no travel times", f.bytes() });
    }
    {
        FrameBuilder f;
        addCore(f, 4);
        QByteArray b = f.bytes();
        // The header takes bytes 0 to 23, so byte 24 is the '$' of the first "$HSG".
        b[24] = 'X'; // first sub-record tag
        cases.push_back({ "bad sub-record tag", b });
    }
    {
        FrameBuilder f;
        addCore(f, 4);
        // A second, well-formed sub-record follows the empty one, so the zero length is met in the
        // middle of the frame and not at its end.
        f.raw(4, QByteArray());
        f.raw(4, QByteArray(4, '\0'));
        cases.push_back({ "zero data length", f.bytes() });
    }
    {
        FrameBuilder f;
        addCore(f, 4);
        QByteArray b = f.bytes();
        // bytes() has already written the full size into the header; cutting the last byte leaves
        // that field one larger than the packet.
        cases.push_back({ "frame longer than packet", b.left(b.size() - 1) });
    }
    {
        // The last sub-record claims more data than the frame holds.
        FrameBuilder f;
        addCore(f, 4);
        f.raw(4, QByteArray(8, '\0'));
        QByteArray b = f.bytes();
        Tvl::Util::ByteWriter w(b, QSysInfo::BigEndian);
        // The last sub-record is a 12-byte header and 8 data bytes, with its length field 4 bytes
        // in, which is 16 bytes before the end. Writing 9 there claims one byte more than is left.
        w.seek(b.size() - 8 - 8);
        w.u32(9);
        cases.push_back({ "sub-record beyond the frame", b });
    }
    {
        FrameBuilder f;
        f.pingInfo(1, 1.0f).doubles(10, ramp(4, -1.0, 0.01));
        QByteArray data;
        Tvl::Util::ByteWriter w(data, QSysInfo::BigEndian);
        // Eight times this count does not fit into 32 bits, so a size check done in that width
        // would wrap. The count has to be compared with the 16 bytes that really follow.
        w.i32(0x7fffffff); // huge count over 16 bytes of values
        w.f64(0.1);
        w.f64(0.2);
        f.raw(3, data);
        cases.push_back({ "count beyond the data", f.bytes() });
    }
    {
        FrameBuilder f;
        f.pingInfo(1, 1.0f).doubles(10, ramp(4, -1.0, 0.01));
        QByteArray data;
        Tvl::Util::ByteWriter w(data, QSysInfo::BigEndian);
        // Two values do follow, so only the sign of the count is wrong.
        w.i32(-2);
        w.f64(0.1);
        w.f64(0.2);
        f.raw(3, data);
        cases.push_back({ "negative count", f.bytes() });
    }
    {
        FrameBuilder f;
        // One byte less than the 28 that pingInfo() writes.
        f.raw(1, QByteArray(27, '\0'))
            .doubles(3, ramp(4, 0.01, 0.001))
            .doubles(10, ramp(4, -1.0, 0.01));
        cases.push_back({ "short ping info", f.bytes() });
    }
    for (const Case &c : cases) {
        // A new parser for each case, so that no state from an earlier frame can influence the
        // result.
        SeabeamParser parser(1000);
        EXPECT_EQ(parse(parser, c.bytes), 0) << c.name;
    }
    SeabeamParser parser(1000);
    // A null pointer is refused even though the size given with it is positive.
    EXPECT_EQ(parser.parse(nullptr, 100), 0);
    // One byte less than the 24-byte frame header.
    const QByteArray small(23, '\0');
    EXPECT_EQ(parse(parser, small), 0);
}

TEST(SeabeamParserTest, OverlongOptionalCountEmptiesItsArray)
{
    SeabeamParser parser(1000);
    FrameBuilder frame;
    addCore(frame, 4);
    QByteArray data;
    Tvl::Util::ByteWriter w(data, QSysInfo::BigEndian);
    // A million 2-byte beam numbers are claimed and a single one follows. The same mismatch in the
    // travel times refuses the whole frame; in this optional array it only leaves the array empty.
    w.i32(1000000);
    w.u16(5);
    frame.raw(2, data);
    ASSERT_EQ(parse(parser, frame.bytes()), multibeam);
    EXPECT_TRUE(parser.beamNumbers().empty());
}

TEST(SeabeamParserTest, SoundVelocityOutsideItsRangeFallsBack)
{
    // Values from 1200 to 1800 are accepted with both limits included, anything else gives 1500.
    // Only entries of kind 0 count: the 1700 of kind 3 is ignored although it is in range and
    // comes later. Of two kind 0 entries the last one decides before the range is checked, so 1490
    // followed by 1900 ends at 1500 and not at 1490.
    const struct
    {
        std::vector<std::pair<quint16, double>> entries;
        double expected;
    } cases[] = {
        { { { 0, 1850.0 } }, 1500.0 },
        { { { 0, 1199.5 } }, 1500.0 },
        { { { 0, 1200.0 } }, 1200.0 },
        { { { 0, 1800.0 } }, 1800.0 },
        { { { 0, 1487.25 } }, 1487.25 },
        { { { 0, 1490.0 }, { 3, 1700.0 } }, 1490.0 },
        { { { 0, 1490.0 }, { 0, 1900.0 } }, 1500.0 },
        { {}, 1500.0 },
    };
    for (const auto &c : cases) {
        SeabeamParser parser(1000);
        FrameBuilder frame;
        addCore(frame, 4);
        frame.soundVelocities(c.entries);
        ASSERT_EQ(parse(parser, frame.bytes()), multibeam);
        EXPECT_DOUBLE_EQ(parser.soundVelocity(), c.expected) << c.entries.size();
    }
}

TEST(SeabeamParserTest, FrameWithoutSoundVelocityForgetsThePreviousOne)
{
    // Both frames go through the same parser, because the test is about what parse resets between
    // them.
    SeabeamParser parser(1000);
    FrameBuilder first;
    addCore(first, 4);
    first.soundVelocities({ { 0, 1530.0 } }).shorts(2, { 1, 2, 3, 4 });
    ASSERT_EQ(parse(parser, first.bytes()), multibeam);
    EXPECT_DOUBLE_EQ(parser.soundVelocity(), 1530.0);

    // Leaves out both the sound velocity and the beam numbers that the first frame had.
    FrameBuilder second;
    addCore(second, 4);
    ASSERT_EQ(parse(parser, second.bytes()), multibeam);
    EXPECT_DOUBLE_EQ(parser.soundVelocity(), 1500.0);
    EXPECT_TRUE(parser.beamNumbers().empty());
}

TEST(SeabeamParserTest, FillsBothHalvesWithAllBeamValues)
{
    // Constructed with 0 the parser uses tilt angles; with the 1000 of the other tests it does
    // not.
    SeabeamParser parser(0);
    FrameBuilder frame(6, epoch1970 + 10, 250000);
    // The frequency has a fraction to show that txFrequency cuts it off: 400000.9 becomes 400000,
    // not 400001.
    frame.pingInfo(42, 400000.9f)
        .doubles(3, { 0.1, 0.2, 0.3, 0.4 })
        .doubles(10, { -1.0, -0.3, 0.1, 0.5 })
        .shorts(2, { 11, 12, 13, 14 })
        .bytesArray(4, { 1, 2, 3, 250 })
        .shorts(21, { 10, 21, 300, 65535 })
        .doubles(6, { 0.001, 0.002, 0.003, 0.004 })
        .doubles(13, { 0.0, 0.1, -1.0, 0.5 });
    ASSERT_EQ(parse(parser, frame.bytes()), multibeam);

    Tvl::Data::RawDataMbe first;
    Tvl::Data::RawDataMbe second;
    // One parsed ping fills two records: true takes beams 0 and 1 of the four, false takes beams 2
    // and 3. Filling the first half leaves the parsed values in place for the second.
    ASSERT_TRUE(parser.fillMbe(first, true));
    ASSERT_TRUE(parser.fillMbe(second, false));

    EXPECT_DOUBLE_EQ(first.getDecodedTime(), 10.25);
    EXPECT_EQ(first.pingNumber(), 42u);
    EXPECT_EQ(first.txFrequency(), 400000);
    EXPECT_DOUBLE_EQ(first.soundVelocity(), 1500.0);
    // 0x20 stands for the tilt angles; it is missing from the flags when the sonar has none.
    EXPECT_EQ(first.pingFlags(), 0x80 | 0x20 | 0x10);

    ASSERT_EQ(first.beams().size(), 2u);
    ASSERT_EQ(second.beams().size(), 2u);
    // Index 1 of the frame. Angles turn from radians into degrees (-0.3 becomes -17.19, tilt 0.1
    // becomes 5.73) and the raw intensity is halved, 21 to 10.5. Quality, travel time and delay
    // are taken over unchanged.
    const Tvl::Data::MbeBeam &a = first.beams()[1];
    EXPECT_EQ(a.beamNumber, 12);
    EXPECT_DOUBLE_EQ(a.travelTime, 0.2);
    EXPECT_FLOAT_EQ(a.beamAngle, -17.188733853924695f);
    EXPECT_FLOAT_EQ(a.tiltAngle, 5.729577951308233f);
    EXPECT_FLOAT_EQ(a.intensity, 10.5f);
    EXPECT_FLOAT_EQ(a.quality, 2.0f);
    EXPECT_DOUBLE_EQ(a.delay, 0.002);

    // The second half restarts at index 0, which is index 2 of the frame: number 13, intensity 300
    // / 2 = 150.
    const Tvl::Data::MbeBeam &b = second.beams()[0];
    EXPECT_EQ(b.beamNumber, 13);
    EXPECT_DOUBLE_EQ(b.travelTime, 0.3);
    EXPECT_FLOAT_EQ(b.beamAngle, 5.729577951308233f);
    EXPECT_FLOAT_EQ(b.tiltAngle, -57.29577951308232f);
    EXPECT_FLOAT_EQ(b.intensity, 150.0f);
    EXPECT_FLOAT_EQ(b.quality, 3.0f);
    EXPECT_DOUBLE_EQ(b.delay, 0.003);
    // The largest raw values guard against signed reading: 65535 must give 32767.5 and not -0.5,
    // and 250 must not turn into -6.
    EXPECT_FLOAT_EQ(second.beams()[1].intensity, 32767.5f);
    EXPECT_FLOAT_EQ(second.beams()[1].quality, 250.0f);
}

TEST(SeabeamParserTest, SonarWithoutTiltIgnoresTiltAngles)
{
    SeabeamParser parser(1000);
    EXPECT_FALSE(parser.hasTiltAngles());
    FrameBuilder frame;
    addCore(frame, 4);
    // The frame does carry tilt angles, so the zeros expected below come from the parser ignoring
    // them and not from missing data.
    frame.doubles(13, { 0.1, 0.2, 0.3, 0.4 });
    ASSERT_EQ(parse(parser, frame.bytes()), multibeam);
    Tvl::Data::RawDataMbe ping;
    ASSERT_TRUE(parser.fillMbe(ping, false));
    EXPECT_EQ(ping.pingFlags(), 0x80 | 0x10);
    for (const Tvl::Data::MbeBeam &beam : ping.beams())
        EXPECT_EQ(beam.tiltAngle, 0.0f);
}

TEST(SeabeamParserTest, OddCountsAndShortArraysStayInBounds)
{
    SeabeamParser parser(0);
    FrameBuilder frame;
    // Five travel times make halves of 5 / 2 = 2 beams, and the fifth is dropped. The other arrays
    // are shorter still, and each beam beyond their end gets a substitute instead of a read past
    // the array.
    frame.pingInfo(1, 1.0f)
        .doubles(3, { 0.1, 0.2, 0.3, 0.4, 0.5 })
        .doubles(10, { 0.1, 0.1, 0.1 })
        .shorts(2, { 7 })
        .bytesArray(4, { 9, 9 });
    ASSERT_EQ(parse(parser, frame.bytes()), multibeam);
    Tvl::Data::RawDataMbe first;
    Tvl::Data::RawDataMbe second;
    ASSERT_TRUE(parser.fillMbe(first, true));
    ASSERT_TRUE(parser.fillMbe(second, false));
    ASSERT_EQ(first.beams().size(), 2u);
    ASSERT_EQ(second.beams().size(), 2u);
    EXPECT_EQ(first.beams()[0].beamNumber, 7);
    // Only one number was sent, so the beam falls back to its index in the whole frame plus one:
    // index 1 gives 2, and index 2 in the second half gives 3.
    EXPECT_EQ(first.beams()[1].beamNumber, 2);
    EXPECT_EQ(second.beams()[0].beamNumber, 3);
    // Index 2 is past the two quality values, so the quality is 0, while its angle is the third
    // and last one sent.
    EXPECT_EQ(second.beams()[0].quality, 0.0f);
    EXPECT_FLOAT_EQ(second.beams()[0].beamAngle, 5.729577951308233f);
    EXPECT_EQ(second.beams()[1].beamAngle, 0.0f);
    EXPECT_DOUBLE_EQ(second.beams()[1].travelTime, 0.4);
}
