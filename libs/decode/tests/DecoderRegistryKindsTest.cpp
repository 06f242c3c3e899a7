// The lidar, Septentrio, MAVLink, dredging and machine-control decoders are created by kind.

#include "decode/decoders/DecoderRegistry.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Tvl::Decode;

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
        ASSERT_NE(decoder, nullptr) << entry.kind;
        EXPECT_EQ(decoder->kind(), entry.kind);
        EXPECT_STREQ(decoderKinds()[std::size_t(entry.kind - 101)].className, entry.className);
    }
}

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
    EXPECT_EQ(createDecoder(145)->groupingMode(), IDecoder::GroupingAutomatic);
}
