#include "util/ByteReader.h"

#include <gtest/gtest.h>

using Tvl::Util::ByteReader;

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

} // namespace

TEST(ByteReaderTest, ReadsLittleEndianByDefault)
{
    // 0x0201, 0x06050403, -2 (int16), 1.0f, -2.5 (double)
    const QByteArray bytes = hex("0102"
                                 "03040506"
                                 "feff"
                                 "0000803f"
                                 "00000000000004c0");
    ByteReader reader(bytes);
    EXPECT_EQ(0x0201u, reader.u16());
    EXPECT_EQ(0x06050403u, reader.u32());
    EXPECT_EQ(-2, reader.i16());
    EXPECT_EQ(1.0f, reader.f32());
    EXPECT_EQ(-2.5, reader.f64());
    EXPECT_TRUE(reader.ok());
    EXPECT_EQ(0, reader.remaining());
}

TEST(ByteReaderTest, ReadsBigEndianWhenAsked)
{
    const QByteArray bytes = hex("00000100"
                                 "3ff0000000000000"
                                 "fffffffe");
    ByteReader reader(bytes, QSysInfo::BigEndian);
    EXPECT_EQ(256u, reader.u32());
    EXPECT_EQ(1.0, reader.f64());
    EXPECT_EQ(-2, reader.i32());
    EXPECT_TRUE(reader.ok());
}

TEST(ByteReaderTest, SixtyFourBitValues)
{
    const QByteArray bytes = hex("0807060504030201"
                                 "ffffffffffffffff");
    ByteReader reader(bytes);
    EXPECT_EQ(0x0102030405060708ull, reader.u64());
    EXPECT_EQ(-1, reader.i64());
}

TEST(ByteReaderTest, ShortReadFailsWithoutMoving)
{
    const QByteArray bytes = hex("010203");
    ByteReader reader(bytes);
    EXPECT_EQ(0x0201u, reader.u16());
    EXPECT_EQ(0u, reader.u16()); // one byte left
    EXPECT_FALSE(reader.ok());
    EXPECT_EQ(2, reader.position());
    EXPECT_EQ(3u, reader.u8()); // the failure is remembered, later reads still work
    EXPECT_FALSE(reader.ok());
}

TEST(ByteReaderTest, SeekAndSkipStayInsideTheRange)
{
    const QByteArray bytes = hex("00112233");
    struct Case
    {
        qint64 seekTo;
        bool accepted;
    };
    const Case cases[] = { { 0, true }, { 4, true }, { 5, false }, { -1, false } };
    for (const Case &c : cases) {
        ByteReader reader(bytes);
        EXPECT_EQ(c.accepted, reader.seek(c.seekTo)) << c.seekTo;
        EXPECT_EQ(c.accepted, reader.ok()) << c.seekTo;
    }
    ByteReader reader(bytes);
    EXPECT_TRUE(reader.skip(3));
    EXPECT_FALSE(reader.skip(2));
    EXPECT_EQ(3, reader.position());
    EXPECT_FALSE(reader.skip(-1));
}

TEST(ByteReaderTest, BytesAndViews)
{
    const QByteArray bytes("abcdef");
    ByteReader reader(bytes);
    EXPECT_EQ(QByteArray("ab"), reader.bytes(2));
    const char *p = reader.view(3);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ('c', p[0]);
    EXPECT_EQ(nullptr, reader.view(2));
    EXPECT_TRUE(reader.bytes(5).isEmpty());
    char out[2] = { 'x', 'y' };
    EXPECT_FALSE(reader.read(out, 2));
    EXPECT_EQ('x', out[0]);
    EXPECT_TRUE(reader.read(out, 1));
    EXPECT_EQ('f', out[0]);
}

TEST(ByteReaderTest, EmptyAndNullRanges)
{
    ByteReader reader(nullptr, 10);
    EXPECT_EQ(0, reader.size());
    EXPECT_EQ(0u, reader.u8());
    EXPECT_FALSE(reader.ok());
    ByteReader empty(QByteArray {});
    EXPECT_TRUE(empty.bytes(0).isEmpty());
    EXPECT_TRUE(empty.ok());
}
