#include "util/ByteWriter.h"

#include <gtest/gtest.h>

using Tvl::Util::ByteWriter;

TEST(ByteWriterTest, AppendsLittleEndianByDefault)
{
    QByteArray buffer;
    ByteWriter writer(buffer);
    writer.u16(0x0201);
    writer.u32(0x06050403);
    writer.i16(-2);
    writer.f32(1.0f);
    writer.f64(-2.5);
    writer.u8(0x7f);
    writer.i64(-1);
    EXPECT_EQ(QByteArray::fromHex("0102"
                                  "03040506"
                                  "feff"
                                  "0000803f"
                                  "00000000000004c0"
                                  "7f"
                                  "ffffffffffffffff"),
        buffer);
    EXPECT_EQ(buffer.size(), writer.position());
}

TEST(ByteWriterTest, BigEndianWhenAsked)
{
    QByteArray buffer;
    ByteWriter writer(buffer, QSysInfo::BigEndian);
    writer.u32(256);
    writer.f64(1.0);
    writer.u64(0x0102030405060708ull);
    EXPECT_EQ(QByteArray::fromHex("00000100"
                                  "3ff0000000000000"
                                  "0102030405060708"),
        buffer);
}

TEST(ByteWriterTest, OverwritesInsideAPresizedBuffer)
{
    QByteArray buffer(8, '\xaa');
    const char *before = buffer.constData();
    ByteWriter writer(buffer);
    ASSERT_TRUE(writer.seek(2));
    writer.u16(0x1234);
    writer.zeros(2);
    EXPECT_EQ(QByteArray::fromHex("aaaa34120000aaaa"), buffer);
    EXPECT_EQ(before, buffer.constData());
}

TEST(ByteWriterTest, SeekBeyondTheEndZeroFills)
{
    QByteArray buffer("ab");
    ByteWriter writer(buffer);
    ASSERT_TRUE(writer.seek(5));
    writer.write("xy", 2);
    EXPECT_EQ(QByteArray("ab\0\0\0xy", 7), buffer);
    EXPECT_FALSE(writer.seek(-1));
    EXPECT_EQ(7, writer.position());
}

TEST(ByteWriterTest, NothingToWriteChangesNothing)
{
    QByteArray buffer;
    ByteWriter writer(buffer);
    writer.write(nullptr, 4);
    writer.write("abc", 0);
    writer.zeros(-3);
    writer.write(QByteArray());
    EXPECT_TRUE(buffer.isEmpty());
    EXPECT_EQ(0, writer.position());
}
