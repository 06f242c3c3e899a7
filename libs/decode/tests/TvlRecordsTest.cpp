/*
 * Pins the byte layout of the record headers: what each encoder writes is compared with hex
 * spelled out field by field, then decoded and compared with the values put in. Numbers are
 * little-endian, and the records share their first eight bytes: total length, type, version and
 * header size. Where an encoder takes a payload size, it adds it to the length but writes the
 * header alone. The last two tests cover input that is too short, the bare frame and the smallest
 * size for each type.
 */
#include "decode/files/TvlRecords.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;

TEST(TvlRecordsTest, RawPacketHeaderBytes)
{
    TvlRawPacketHeader header;
    header.deviceId = 3;
    header.messageId = 10100;
    header.decoderKind = 107;
    header.timeTag = 1700000000.0;
    header.readTime = 12.5;
    QByteArray bytes;
    // The last argument is the payload size; with 0 the length equals the header size, 30 or 0x1e.
    // The message id 10100 is 0x2774 and so stands as 74 27.
    encodeTvlRawPacketHeader(bytes, header, 0);
    EXPECT_EQ(QByteArray::fromHex("1e000000"
                                  "03"
                                  "01"
                                  "1e00"
                                  "0300"
                                  "7427"
                                  "6b00"
                                  "00000040fc54d941"
                                  "0000000000002940"),
        bytes);

    encodeTvlRawPacketHeader(bytes, header, 1000);
    // The buffer was already filled by the first call. It is still 30 bytes long, so the encoder
    // replaces the contents and does not append.
    EXPECT_EQ(30, bytes.size());
    EXPECT_EQ(QByteArray::fromHex("06040000"), bytes.left(4)); // 1030

    TvlRawPacketHeader back;
    // The length field says 1030 but just 30 bytes are passed: decoding needs the whole header,
    // not the payload.
    ASSERT_TRUE(decodeTvlRawPacketHeader(bytes.constData(), bytes.size(), back));
    EXPECT_EQ(3, back.deviceId);
    EXPECT_EQ(10100, back.messageId);
    EXPECT_EQ(107, back.decoderKind);
    EXPECT_EQ(1700000000.0, back.timeTag);
    EXPECT_EQ(12.5, back.readTime);
}

TEST(TvlRecordsTest, DataBlockHeaderBytes)
{
    TvlDataBlockHeader header;
    header.blockId = -1;
    header.time = 2.0;
    header.blockKind = tvlBlockConfigurationUpdate;
    QByteArray bytes;
    // 30 bytes of header and 5 of payload give 35, or 0x23. The block id is signed, so -1 is
    // stored as four ff bytes. The fields end after the one-byte kind at 20, and nine zeros fill
    // the header up to 30.
    encodeTvlDataBlockHeader(bytes, header, 5);
    EXPECT_EQ(QByteArray::fromHex("23000000"
                                  "04"
                                  "01"
                                  "1e00"
                                  "ffffffff"
                                  "0000000000000040"
                                  "02"
                                  "000000000000000000"),
        bytes);
    TvlDataBlockHeader back;
    ASSERT_TRUE(decodeTvlDataBlockHeader(bytes.constData(), bytes.size(), back));
    EXPECT_EQ(-1, back.blockId);
    EXPECT_EQ(2.0, back.time);
    EXPECT_EQ(2, back.blockKind);
}

TEST(TvlRecordsTest, ClockHeaderBytes)
{
    TvlClockHeader header;
    header.event = 2;
    header.secondsSinceStartup = 1.0;
    header.clockTime = -2.0;
    QByteArray bytes;
    // 60 + 104 = 164, or 0xa4. The version byte of this record is 0, where the other records here
    // carry 1.
    encodeTvlClockHeader(bytes, header, 104);
    ASSERT_EQ(60, bytes.size());
    EXPECT_EQ(QByteArray::fromHex("a4000000"
                                  "06"
                                  "00"
                                  "3c00"
                                  "02000000"
                                  "000000000000f03f"
                                  "00000000000000c0"),
        bytes.left(28));
    // The fields end at byte 28; the other 32 bytes of the header have to be zeros.
    EXPECT_EQ(QByteArray(32, '\0'), bytes.mid(28));
    TvlClockHeader back;
    ASSERT_TRUE(decodeTvlClockHeader(bytes.constData(), bytes.size(), back));
    EXPECT_EQ(2, back.event);
    EXPECT_EQ(1.0, back.secondsSinceStartup);
    EXPECT_EQ(-2.0, back.clockTime);
}

TEST(TvlRecordsTest, StateRecordBytes)
{
    TvlStateRecord record;
    record.state = 1;
    record.secondsSinceStartup = 0.5;
    record.clockTime = 4.0;
    record.fileCounter = 7;
    record.sequenceNumber = 2;
    record.mode = 9;
    record.valueA = 3.0f;
    record.valueB = 3.0f;
    QByteArray bytes;
    // This record has no payload, so its length and its header size are both 96, or 0x60.
    encodeTvlStateRecord(bytes, record);
    ASSERT_EQ(96, bytes.size());
    EXPECT_EQ(QByteArray::fromHex("60000000"
                                  "07"
                                  "01"
                                  "6000"
                                  "01000000"
                                  "000000000000e03f"
                                  "0000000000001040"
                                  "07000000"
                                  "02000000"
                                  "09000000"
                                  "00004040"
                                  "00004040"),
        bytes.left(48));
    // The fields fill exactly the first half of the record, and the second half stays zero.
    EXPECT_EQ(QByteArray(48, '\0'), bytes.mid(48));
    TvlStateRecord back;
    ASSERT_TRUE(decodeTvlStateRecord(bytes.constData(), bytes.size(), back));
    EXPECT_EQ(1, back.state);
    EXPECT_EQ(4.0, back.clockTime);
    EXPECT_EQ(7, back.fileCounter);
    EXPECT_EQ(2, back.sequenceNumber);
    EXPECT_EQ(9, back.mode);
    EXPECT_EQ(3.0f, back.valueB);
}

TEST(TvlRecordsTest, DelayedHeaveRecordBytes)
{
    TvlDelayedHeaveRecord record;
    record.sourceId = -2;
    record.time = 1.0;
    record.value18 = 1.0f;
    record.delayedHeave = -0.5f;
    record.value26 = 2.0f;
    QByteArray bytes;
    // The source id has 16 bits, so -2 becomes fe ff. The fields value18 and value26 stand at the
    // offsets in their names, with the delayed heave between them at 22. Twelve zeros complete the
    // 42 bytes.
    encodeTvlDelayedHeaveRecord(bytes, record);
    EXPECT_EQ(QByteArray::fromHex("2a000000"
                                  "0a"
                                  "01"
                                  "2a00"
                                  "feff"
                                  "000000000000f03f"
                                  "0000803f"
                                  "000000bf"
                                  "00000040"
                                  "000000000000000000000000"),
        bytes);
    TvlDelayedHeaveRecord back;
    ASSERT_TRUE(decodeTvlDelayedHeaveRecord(bytes.constData(), bytes.size(), back));
    EXPECT_EQ(-2, back.sourceId);
    EXPECT_EQ(-0.5f, back.delayedHeave);
    EXPECT_EQ(1.0f, back.value18);
    EXPECT_EQ(2.0f, back.value26);
}

TEST(TvlRecordsTest, DecodersRefuseShortRecords)
{
    // One byte less than the 30 that the raw packet and data block headers need, and less than
    // half of a clock header.
    const QByteArray bytes(29, '\0');
    TvlRawPacketHeader raw;
    raw.deviceId = 5;
    EXPECT_FALSE(decodeTvlRawPacketHeader(bytes.constData(), bytes.size(), raw));
    // A refused decode leaves the caller's struct as it was.
    EXPECT_EQ(5, raw.deviceId);
    TvlDataBlockHeader block;
    EXPECT_FALSE(decodeTvlDataBlockHeader(bytes.constData(), 29, block));
    TvlClockHeader clock;
    EXPECT_FALSE(decodeTvlClockHeader(bytes.constData(), 29, clock));
    TvlStateRecord state;
    // The state and heave buffers are one byte short of 96 and 42. The temporary arrays live until
    // the end of the full expression, so their pointers hold during the call.
    EXPECT_FALSE(decodeTvlStateRecord(QByteArray(95, '\0').constData(), 95, state));
    TvlDelayedHeaveRecord heave;
    EXPECT_FALSE(decodeTvlDelayedHeaveRecord(QByteArray(41, '\0').constData(), 41, heave));
    // The size would be enough here, so it is the null pointer that has to be refused.
    EXPECT_FALSE(decodeTvlRawPacketHeader(nullptr, 100, raw));
}

TEST(TvlRecordsTest, FrameAndMinimumSizes)
{
    TvlRecordFrame frame;
    // Just the eight bytes of a frame, although the length says 30: a frame can be read before the
    // rest of its record is at hand.
    const QByteArray bytes = QByteArray::fromHex("1e000000"
                                                 "03"
                                                 "01"
                                                 "1e00");
    ASSERT_TRUE(readTvlRecordFrame(bytes.constData(), bytes.size(), frame));
    EXPECT_EQ(30u, frame.length);
    EXPECT_EQ(3, frame.type);
    EXPECT_EQ(1, frame.version);
    EXPECT_EQ(30, frame.headerSize);
    TvlRecordFrame untouched;
    // With seven bytes the frame is incomplete, and the length keeps its initial 0.
    EXPECT_FALSE(readTvlRecordFrame(bytes.constData(), 7, untouched));
    EXPECT_EQ(0u, untouched.length);

    // Pairs of record type and smallest size. Types 3, 4, 6, 7 and 10 match the header sizes
    // encoded above. Types 1 and 99 get 8, the size of the frame alone, so a record of a type
    // without a size of its own must still hold a frame.
    const int expected[][2] = { { 2, 94 }, { 3, 30 }, { 4, 30 }, { 5, 312 }, { 6, 60 }, { 7, 96 },
        { 8, 128 }, { 9, 110 }, { 10, 42 }, { 1, 8 }, { 99, 8 } };
    for (const auto &e : expected)
        EXPECT_EQ(e[1], tvlMinimumRecordSize(e[0])) << e[0];
}
