#include "decode/decoders/DecoderTrimbleTotalStation.h"
#include "decode/decoders/DecoderRegistry.h"

#include "data/raw/RawDataPos.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;
using namespace Tvl::Data;

namespace {

class DecoderTrimbleTotalStationTest : public ::testing::Test
{
protected:
    DecodeResult decode(const QByteArray &line, double timeTag)
    {
        DecoderPacket packet;
        packet.deviceId = 6;
        packet.timeTag = timeTag;
        packet.bytes = line.constData();
        packet.byteCount = line.size();
        return m_decoder.decode(packet);
    }

    DecoderTrimbleTotalStation m_decoder;
};

} // namespace

TEST_F(DecoderTrimbleTotalStationTest, RegisteredUnderItsKind)
{
    const auto decoder = createDecoder(120);
    ASSERT_NE(dynamic_cast<DecoderTrimbleTotalStation *>(decoder.get()), nullptr);
    EXPECT_EQ(decoder->kind(), 120);
}

TEST_F(DecoderTrimbleTotalStationTest, PointFromFourLines)
{
    const struct
    {
        const char *line;
        qint32 messageId;
    } lines[] = {
        { "0\r\n", 10070 },
        { "37=5712345,678\r\n", 10071 },
        { "38=612345.123\r\n", 10072 },
        { "39=1.5\r\n", 10073 },
    };
    double tag = 100.0;
    DecodeResult result;
    for (const auto &l : lines) {
        result = decode(l.line, tag);
        tag += 1.0;
        EXPECT_EQ(result.messageId, l.messageId) << l.line;
        EXPECT_EQ(result.status, DecodeResult::StatusDecoded) << l.line;
        EXPECT_EQ(result.keepFlag, 1) << l.line;
        EXPECT_EQ(result.decoderKind, 120);
        if (l.messageId != 10073) {
            EXPECT_TRUE(result.items.empty()) << l.line;
        }
    }
    ASSERT_EQ(result.items.size(), 1u);
    const auto *position = dynamic_cast<const RawDataPos *>(result.items[0].get());
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->getSource().first, 6);
    EXPECT_DOUBLE_EQ(position->getX(), 612345.123);
    EXPECT_DOUBLE_EQ(position->getY(), 5712345.678);
    EXPECT_DOUBLE_EQ(position->getZ(), 1.5);
    EXPECT_FALSE(position->isGeographic());
    for (const ItemValue &value : position->values())
        if (value.itemType >= 13 && value.itemType <= 15) {
            EXPECT_EQ(value.unitCode, 50);
        }
    EXPECT_EQ(position->getPositionMode(), -1);
    // The time of the start line.
    EXPECT_DOUBLE_EQ(position->getTimeTag(), 100.0);
    EXPECT_DOUBLE_EQ(position->getDecodedTime(), 100.0);

    // The point was used up: a lone height line gives nothing.
    EXPECT_TRUE(decode("39=2.0\r\n", 200.0).items.empty());
}

TEST_F(DecoderTrimbleTotalStationTest, WithoutStartLineAndOverwrite)
{
    decode("37=1.0\r\n", 10.0);
    decode("37=2.0\r\n", 11.0); // overwrites the Northing
    decode("38=3.0\r\n", 12.0);
    const DecodeResult result = decode("39=4.0\r\n", 13.0);
    ASSERT_EQ(result.items.size(), 1u);
    const auto *position = dynamic_cast<const RawDataPos *>(result.items[0].get());
    ASSERT_NE(position, nullptr);
    EXPECT_DOUBLE_EQ(position->getY(), 2.0);
    EXPECT_DOUBLE_EQ(position->getTimeTag(), 0.0);
}

TEST_F(DecoderTrimbleTotalStationTest, OtherLinesChangeNothing)
{
    decode("0\r\n", 1.0);
    decode("37=10.0\r\n", 2.0);
    decode("38=20.0\r\n", 3.0);
    for (const char *line : { "7=123.4567\r\n", "9=12.5\r\n", "39=1=2\r\n", "hello\r\n", "" }) {
        const DecodeResult result = decode(line, 4.0);
        EXPECT_EQ(result.messageId, 0) << line;
        EXPECT_EQ(result.status, DecodeResult::StatusNotDecoded) << line;
        EXPECT_EQ(result.keepFlag, 0) << line;
        EXPECT_TRUE(result.items.empty()) << line;
    }
    const DecodeResult result = decode("39=30.0\r\n", 5.0);
    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_DOUBLE_EQ(result.items[0]->getTimeTag(), 1.0);

    // A new start line drops what was half assembled.
    decode("37=10.0\r\n", 6.0);
    decode("38=20.0\r\n", 7.0);
    decode("0\r\n", 8.0);
    EXPECT_TRUE(decode("39=30.0\r\n", 9.0).items.empty());
}
