// The lidar, Septentrio, MAVLink, dredging and machine-control decoders are created by kind.

#include "decode/decoders/DecoderRegistry.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Tvl::Decode;
using Tvl::SurveyConfig::Devices::DecodeResult;
using Tvl::SurveyConfig::Devices::DecoderPacket;

// Checks three things that must agree for each kind: the registry creates a decoder, the decoder
// reports the same number, and the table names the class expected here.
TEST(DecoderRegistryKindsTest, EachKindIsBuiltAndAnswersItsNumber)
{
    const struct
    {
        qint32 kind;
        const char *className;
    } kinds[] = { { 106, "DecoderSick" }, { 116, "DecoderVelodyne" },
        { 128, "DecoderSeptentrioSBF" }, { 131, "DecoderOptech" }, { 132, "DecoderTvlRawLaser" },
        { 137, "DecoderRoboSense" }, { 138, "DecoderZedAvizDredging" },
        { 139, "DecoderMerlinLaser" }, { 141, "DecoderLeicaIcon" }, { 144, "DecoderLivox" },
        { 145, "DecoderMavLink" }, { 146, "DecoderLeicaLMCDredging" },
        { 147, "DecoderMGBMachineCtrl" }, { 150, "DecoderMoxaIoLogik" }, { 151, "DecoderOuster" },
        { 152, "DecoderUSDigitalSEI" }, { 154, "DecoderHesai" } };
    for (const auto &entry : kinds) {
        const std::unique_ptr<IDecoder> decoder = createDecoder(entry.kind);
        // Stops the test on a missing decoder, since the next line dereferences it.
        ASSERT_NE(decoder, nullptr) << entry.kind;
        EXPECT_EQ(decoder->kind(), entry.kind);
        // The table starts at kind 101 and has no gaps, so kind - 101 is the index: 106 is at 5
        // and 154 at 53. EXPECT_STREQ compares the text, not the pointers.
        EXPECT_STREQ(decoderKinds()[std::size_t(entry.kind - 101)].className, entry.className);
    }
}

// The fragment size differs by device, from 15360 up to 665600. A changed value in a decoder has
// to be changed here too.
TEST(DecoderRegistryKindsTest, LidarsCombineFragments)
{
    const struct
    {
        qint32 kind;
        qint32 fragmentSize;
    } lidars[] = { { 116, 15360 }, { 137, 15360 }, { 139, 65536 }, { 144, 15360 }, { 151, 262144 },
        { 154, 665600 } };
    for (const auto &lidar : lidars) {
        const std::unique_ptr<IDecoder> decoder = createDecoder(lidar.kind);
        ASSERT_NE(decoder, nullptr);
        EXPECT_EQ(decoder->groupingMode(), IDecoder::GroupingFragments) << lidar.kind;
        EXPECT_EQ(decoder->fragmentSize(), lidar.fragmentSize) << lidar.kind;
    }
    // A contrast to the lidars: kind 145 does not ask for fragments to be combined.
    EXPECT_EQ(createDecoder(145)->groupingMode(), IDecoder::GroupingAutomatic);
}

// Every decode starts from a reset result with the packet's time tag: a packet without bytes
// is not recognised and gives status 1 and no items.
TEST(DecoderRegistryKindsTest, EveryDecoderAnswersAnEmptyPacketWithNothing)
{
    for (qint32 kind = 101; kind <= 154; ++kind) {
        const std::unique_ptr<IDecoder> decoder = createDecoder(kind);
        // Kind 153 has no decoder, and the registry answers null. The loop must skip it before the
        // ASSERT below.
        if (kind == 153) {
            EXPECT_EQ(decoder, nullptr);
            continue;
        }
        ASSERT_NE(decoder, nullptr) << kind;
        // Runs with default settings, so no decoder may depend on a configured value to get
        // through an empty packet.
        decoder->configure({}, {});
        // The bytes and their count are left at their defaults; just the device and time are set.
        DecoderPacket packet;
        packet.deviceId = 4;
        packet.timeTag = 1700000123.25;
        const DecodeResult result = decoder->decode(packet);
        EXPECT_EQ(result.status, DecodeResult::StatusNotDecoded) << kind;
        EXPECT_TRUE(result.items.empty()) << kind;
        EXPECT_DOUBLE_EQ(result.timeTag, packet.timeTag) << kind;
    }
}
