#include "decode/decoders/DecoderOuster.h"

#include "DecoderTestPackets.h"
#include "NmeaTestUtil.h"
#include "data/raw/RawDataLaser.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;
using namespace Tvl::Data;
using namespace DecoderTestPackets;
using Tvl::Decode::Testing::decodeLine;

namespace {

constexpr double timeTag = 7200.2;
// 3599.9 s on the sensor clock; 22528 counts are 90 degrees.
const OusterBlock frame7 { 3599900000000ULL, 7, 22528, 12500 };
const OusterBlock frame8 { 3600000000000ULL, 8, 22528, 12500 };

std::vector<OusterBlock> split(const OusterBlock &first, const OusterBlock &second)
{
    std::vector<OusterBlock> blocks(8, first);
    blocks.insert(blocks.end(), 8, second);
    return blocks;
}

} // namespace

TEST(DecoderOusterTest, AnswersItsGrouping)
{
    DecoderOuster decoder;
    EXPECT_EQ(decoder.kind(), 151);
    EXPECT_EQ(decoder.groupingMode(), 3);
    EXPECT_EQ(decoder.fragmentSize(), 262144);
    EXPECT_EQ(decoder.setup().beamCount(), 128);
    EXPECT_DOUBLE_EQ(DecoderOuster::alignedSensorTime(3599.9, 7200.2), 7199.9);
}

// 12608 bytes are 16 blocks of 788 (64 channels), 24896 bytes 16 of 1556 (128).
TEST(DecoderOusterTest, FrameChangeClosesTheFrame)
{
    for (const int channels : { 64, 128 }) {
        DecoderOuster decoder;
        const QByteArray first = ousterPacket(channels, { frame7 });
        ASSERT_EQ(first.size(), channels == 64 ? 12608 : 24896);
        const auto open = decodeLine(decoder, first, timeTag, 4);
        EXPECT_TRUE(open.items.empty());
        EXPECT_EQ(open.messageId, 10062);
        EXPECT_EQ(open.status, 0);
        EXPECT_EQ(open.keepFlag, 3);

        const auto result
            = decodeLine(decoder, ousterPacket(channels, split(frame7, frame8)), timeTag, 4);
        ASSERT_EQ(result.items.size(), 1U);
        const auto laser = std::dynamic_pointer_cast<RawDataLaser>(result.items[0]);
        ASSERT_NE(laser, nullptr);
        EXPECT_EQ(laser->pingNumber(), 7);
        EXPECT_EQ(laser->points().size(), std::size_t(24 * channels));
        EXPECT_NEAR(laser->getDecodedTime(), 7199.9, 1e-6);
        const LaserPoint &point = laser->points()[0];
        EXPECT_EQ(point.beamNumber, 1);
        EXPECT_FLOAT_EQ(point.c, 12.5F);
        EXPECT_FLOAT_EQ(point.a, 21.5F);
        EXPECT_NEAR(point.b, -(90.0 + 4.32), 1e-4);
        EXPECT_FLOAT_EQ(laser->points()[5].intensity, 5.0F);
    }
}

TEST(DecoderOusterTest, RangesBeyondTheLimitAndInvalidBlocksGiveNoBeams)
{
    const struct
    {
        quint32 range;
        quint32 status;
        float metres;
    } cases[] = { { 1048576, 1, 1048.576F }, { 1048577, 1, 0.0F }, { 2000, 0, 0.0F } };
    for (const auto &c : cases) {
        DecoderOuster decoder;
        OusterBlock block = frame7;
        block.range = c.range;
        block.status = c.status;
        decodeLine(decoder, ousterPacket(64, { block }), timeTag);
        const auto result = decodeLine(decoder, ousterPacket(64, { frame8 }), timeTag);
        if (c.metres == 0.0F) {
            EXPECT_TRUE(result.items.empty()) << c.range;
            continue;
        }
        ASSERT_EQ(result.items.size(), 1U);
        const auto laser = std::dynamic_pointer_cast<RawDataLaser>(result.items[0]);
        ASSERT_NE(laser, nullptr);
        EXPECT_FLOAT_EQ(laser->points()[0].c, c.metres);
    }
}

TEST(DecoderOusterTest, ShortPacketsAreRead)
{
    DecoderOuster decoder;
    for (const int size : { 0, 100, 319, 320 }) {
        const auto result = decodeLine(decoder, QByteArray(size, '\x01'), timeTag);
        EXPECT_TRUE(result.items.empty()) << size;
        // Only a packet without bytes is not one of the scanner's.
        EXPECT_EQ(result.status, size == 0 ? 1 : 0) << size;
        EXPECT_DOUBLE_EQ(result.timeTag, timeTag) << size;
    }
}
