#include "decode/parsers/IXBlueStdBinParser.h"

#include "IXBlueTelegram.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;
using Block = IXBlueTelegram::Block;

namespace {

// 12:00:00.5 of the day in 100 µs units.
constexpr quint32 noonAndAHalf = 432005000U;
// 2020-03-01 00:00:00 UTC (calendar.timegm).
constexpr double march1st2020 = 1583020800.0;

QByteArray attitude(float heading, float roll, float pitch)
{
    return Block(12).f32(0, heading).f32(4, roll).f32(8, pitch);
}

QByteArray gnss(quint32 time, quint8 id, float altitude, float separation)
{
    return Block(46)
        .u32(0, time)
        .u8(4, id)
        .u8(5, 4)
        .f64(6, 51.5)
        .f64(14, 4.25)
        .f32(22, altitude)
        .f32(26, 0.5F)
        .f32(30, 0.75F)
        .f32(34, 1.5F)
        .f32(42, separation);
}

IXBlueNavRecord parse(IXBlueStdBinParser &parser, const QByteArray &bytes)
{
    return parser.parse(bytes.constData(), bytes.size());
}

} // namespace

TEST(IXBlueStdBinParserTest, HeaderLayoutOfEachVersion)
{
    for (const quint8 version : { 2, 3, 4, 5 }) {
        IXBlueStdBinParser parser;
        const QByteArray bytes
            = IXBlueTelegram(version, noonAndAHalf).block(0, attitude(90.5F, 1.25F, -2.5F)).bytes();
        // The attitude block must start right after the version's header.
        ASSERT_EQ(bytes.size(), IXBlueTelegram::headerBytes(version) + 12 + 4);
        const IXBlueNavRecord record = parse(parser, bytes);
        EXPECT_TRUE(record.valid) << int(version);
        EXPECT_TRUE(record.checksumOk) << int(version);
        EXPECT_DOUBLE_EQ(record.time, 43200.5) << int(version);
        EXPECT_TRUE(record.attitudeValid) << int(version);
        EXPECT_EQ(record.heading, 90.5F) << int(version);
        EXPECT_EQ(record.roll, 1.25F) << int(version);
        EXPECT_EQ(record.pitch, -2.5F) << int(version);
        EXPECT_FALSE(record.dateValid);
    }
}

TEST(IXBlueStdBinParserTest, RejectsBadHeadersAndShortTelegrams)
{
    const QByteArray good
        = IXBlueTelegram(4, noonAndAHalf).block(0, attitude(1.0F, 2.0F, 3.0F)).bytes();
    QByteArray badMagic = good;
    badMagic[1] = 'Y';
    QByteArray badVersion = good;
    badVersion[2] = 6;
    QByteArray sizeTooLarge = good;
    sizeTooLarge[16] = char(quint8(sizeTooLarge[16]) + 1); // size field one past the length
    const QByteArray shortHeader = good.left(24);

    IXBlueStdBinParser parser;
    for (const QByteArray &bytes : { badMagic, badVersion, sizeTooLarge, shortHeader }) {
        const IXBlueNavRecord record = parse(parser, bytes);
        EXPECT_FALSE(record.valid);
        EXPECT_FALSE(record.attitudeValid);
        EXPECT_EQ(record.time, 0.0);
    }
    EXPECT_FALSE(parser.parse(nullptr, 0).valid);
}

TEST(IXBlueStdBinParserTest, WrongChecksumStillDecodes)
{
    QByteArray bytes
        = IXBlueTelegram(3, noonAndAHalf).block(0, attitude(10.0F, 0.0F, 0.0F)).bytes();
    bytes[bytes.size() - 1] = char(bytes[bytes.size() - 1] ^ 1);
    IXBlueStdBinParser parser;
    const IXBlueNavRecord record = parse(parser, bytes);
    EXPECT_TRUE(record.valid);
    EXPECT_FALSE(record.checksumOk);
    EXPECT_TRUE(record.attitudeValid);
    EXPECT_EQ(record.heading, 10.0F);
}

TEST(IXBlueStdBinParserTest, DateBlockGivesSecondsSince1970)
{
    // Smart heave valid at 12:00:00.0, position with longitude 350 (east of 180 → -10).
    const QByteArray bytes
        = IXBlueTelegram(5, noonAndAHalf)
              .block(0, attitude(1.0F, 2.0F, 3.0F))
              .block(3, Block(8).u32(0, 432000000U).f32(4, 0.25F))
              .block(7, Block(21).f64(0, -33.75).f64(8, 350.0).u8(16, 1).f32(17, 12.5F))
              .block(8, Block(16).f32(0, 0.5F).f32(4, 0.25F).f32(12, 2.0F))
              .block(13, Block(4).u8(0, 1).u8(1, 3).u16(2, 2020))
              .bytes();
    IXBlueStdBinParser parser;
    const IXBlueNavRecord record = parse(parser, bytes);
    ASSERT_TRUE(record.valid);
    EXPECT_TRUE(record.dateValid);
    EXPECT_DOUBLE_EQ(record.time, march1st2020 + 43200.5);
    EXPECT_TRUE(record.smartHeaveDelayed);
    EXPECT_DOUBLE_EQ(record.smartHeaveTime, march1st2020 + 43200.0);
    EXPECT_EQ(record.smartHeave, 0.25F);
    EXPECT_EQ(record.heave, 0.0F); // a delayed value is no heave of the telegram time
    EXPECT_TRUE(record.positionValid);
    EXPECT_DOUBLE_EQ(record.latitude, -33.75);
    EXPECT_DOUBLE_EQ(record.longitude, -10.0);
    EXPECT_DOUBLE_EQ(record.altitude, 12.5);
    EXPECT_FALSE(record.altitudeIsGeoidal);
    EXPECT_TRUE(record.positionSdValid);
    EXPECT_EQ(record.northSd, 0.5F);
    EXPECT_EQ(record.eastSd, 0.25F);
    EXPECT_EQ(record.altitudeSd, 2.0F);
}

TEST(IXBlueStdBinParserTest, SmartHeaveAtTelegramTimeIsTheHeave)
{
    IXBlueStdBinParser parser;
    const IXBlueNavRecord record = parse(parser,
        IXBlueTelegram(4, noonAndAHalf)
            .block(3, Block(8).u32(0, noonAndAHalf).f32(4, 0.75F))
            .bytes());
    EXPECT_FALSE(record.smartHeaveDelayed);
    EXPECT_EQ(record.heave, 0.75F);
    EXPECT_EQ(record.smartHeave, 0.75F);
}

TEST(IXBlueStdBinParserTest, UnsetDateLeavesTimeOfDay)
{
    const QByteArray bytes = IXBlueTelegram(4, noonAndAHalf)
                                 .block(0, attitude(1.0F, 2.0F, 3.0F))
                                 .block(13, Block(4))
                                 .bytes();
    IXBlueStdBinParser parser;
    const IXBlueNavRecord record = parse(parser, bytes);
    EXPECT_FALSE(record.dateValid);
    EXPECT_DOUBLE_EQ(record.time, 43200.5);
}

TEST(IXBlueStdBinParserTest, InsStatusFromAlgorithmWord)
{
    const struct
    {
        quint32 word;
        qint32 status;
    } cases[] = { { 0x0, 0 }, { 0x2, 1 }, { 0x3, 1 }, { 0x1, 2 }, { 0x11, 3 }, { 0x10, 0 } };
    for (const auto &c : cases) {
        IXBlueStdBinParser parser;
        const IXBlueNavRecord record = parse(
            parser, IXBlueTelegram(4, noonAndAHalf).block(15, Block(16).u32(0, c.word)).bytes());
        EXPECT_EQ(record.insStatus, c.status) << c.word;
    }
}

TEST(IXBlueStdBinParserTest, ExternalGnssSlotsAndSeparation)
{
    IXBlueStdBinParser parser;
    // External bits 1 and 3, GNSS ids 1 and 0; bit 2 carries id 3 which is ignored.
    const IXBlueNavRecord record = parse(parser,
        IXBlueTelegram(4, noonAndAHalf)
            .block(1001, gnss(431990000U, 1, 20.0F, 45.5F))
            .block(1002, gnss(431990000U, 3, 99.0F, 77.0F))
            .block(1003, gnss(432000000U, 0, 10.0F, 42.25F))
            .bytes());
    ASSERT_TRUE(record.valid);
    const IXBlueNavRecord::Gnss &first = record.gnss[0];
    const IXBlueNavRecord::Gnss &second = record.gnss[1];
    EXPECT_TRUE(first.valid);
    EXPECT_EQ(first.gnssId, 0);
    EXPECT_DOUBLE_EQ(first.time, 43200.0);
    EXPECT_DOUBLE_EQ(first.height, 52.25);
    EXPECT_TRUE(second.valid);
    EXPECT_EQ(second.gnssId, 1);
    EXPECT_DOUBLE_EQ(second.time, 43199.0);
    EXPECT_DOUBLE_EQ(second.latitude, 51.5);
    EXPECT_DOUBLE_EQ(second.longitude, 4.25);
    EXPECT_DOUBLE_EQ(second.height, 65.5);
    EXPECT_EQ(second.quality, 4);
    EXPECT_EQ(second.latitudeSd, 0.5F);
    EXPECT_EQ(second.longitudeSd, 0.75F);
    EXPECT_EQ(second.altitudeSd, 1.5F);
    EXPECT_FALSE(record.gnss[2].valid);
    // The last accepted block sets the separation; the id-3 block does not.
    EXPECT_DOUBLE_EQ(parser.lastGeoidSeparation(), 42.25);

    parse(parser,
        IXBlueTelegram(4, noonAndAHalf).block(1001, gnss(431990000U, 3, 1.0F, 5.0F)).bytes());
    EXPECT_DOUBLE_EQ(parser.lastGeoidSeparation(), 42.25);
}

TEST(IXBlueStdBinParserTest, BlockThatDoesNotFitStopsDecoding)
{
    QByteArray bytes = IXBlueTelegram(4, noonAndAHalf)
                           .block(0, attitude(7.0F, 0.0F, 0.0F))
                           .block(7, Block(21).f64(0, 10.0))
                           .bytes();
    // Cut inside the position block and make the size field agree with what is left.
    bytes.chop(4 + 5);
    bytes[15] = 0;
    bytes[16] = char(bytes.size());
    IXBlueStdBinParser parser;
    const IXBlueNavRecord record = parse(parser, bytes);
    EXPECT_TRUE(record.valid);
    EXPECT_TRUE(record.attitudeValid);
    EXPECT_FALSE(record.positionValid);
}

TEST(IXBlueStdBinParserTest, BlockSizes)
{
    const struct
    {
        qint32 id;
        qint32 size;
    } cases[] = { { 0, 12 }, { 3, 8 }, { 7, 21 }, { 13, 4 }, { 15, 16 }, { 31, 0 }, { 103, 12 },
        { 105, 21 }, { 106, 16 }, { 107, 0 }, { 1000, 5 }, { 1001, 46 }, { 1008, 49 }, { 1017, 41 },
        { 1021, 37 }, { 1022, 33 }, { 1027, 40 }, { 1028, 0 } };
    for (const auto &c : cases)
        EXPECT_EQ(IXBlueStdBinParser::blockSize(c.id), c.size) << c.id;
}
