#include "decode/decoders/DecoderLeicaLMCDredging.h"

#include "NmeaTestUtil.h"
#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataUsbl.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;
using namespace Tvl::Data;
using Tvl::Decode::Testing::decodeLine;

namespace {

constexpr double timeTag = 1700000000.0;

} // namespace

TEST(DecoderLeicaLMCDredgingTest, GridPositionOfAntennaTwo)
{
    DecoderLeicaLMCDredging decoder;
    const auto result
        = decodeLine(decoder, "$LMCTPSL,100.5,200.5,3.5,2,0,4,1700000000.5", timeTag, 6);
    EXPECT_EQ(result.messageId, 10664);
    ASSERT_EQ(result.items.size(), 1U);
    const auto position = std::dynamic_pointer_cast<RawDataPos>(result.items[0]);
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->getSource().second, 107);
    EXPECT_FALSE(position->isGeographic());
    EXPECT_DOUBLE_EQ(position->getX(), 100.5);
    EXPECT_DOUBLE_EQ(position->getY(), 200.5);
    EXPECT_EQ(position->getPositionMode(), 4);
    EXPECT_DOUBLE_EQ(position->getDecodedTime(), 1700000000.5);
    ASSERT_NE(position->findValue(Tvl::SurveyConfig::ObsPositionX), nullptr);
    EXPECT_EQ(position->findValue(Tvl::SurveyConfig::ObsPositionX)->unitCode, 50);
}

TEST(DecoderLeicaLMCDredgingTest, PositionWithoutTimeHasNoDecodedTime)
{
    DecoderLeicaLMCDredging decoder;
    const auto result = decodeLine(decoder, "$LMCGPSW,52.5,4.25,10.5,1,4,0", timeTag);
    ASSERT_EQ(result.items.size(), 1U);
    EXPECT_FALSE(result.items[0]->isValid());
    EXPECT_EQ(std::dynamic_pointer_cast<RawDataPos>(result.items[0])->getSource().second, 100);
}

TEST(DecoderLeicaLMCDredgingTest, ToolReportsTheLatestAngles)
{
    DecoderLeicaLMCDredging decoder;
    const auto before = decodeLine(decoder, "$LMCTOOL,1,2,3,7,B", timeTag);
    ASSERT_EQ(before.items.size(), 7U);
    const auto boom2Before = std::dynamic_pointer_cast<RawDataAux>(before.items[4]);
    ASSERT_NE(boom2Before, nullptr);
    EXPECT_DOUBLE_EQ(boom2Before->values()[0].value.toDouble(), 0.0);

    const auto angle = decodeLine(decoder, "$LMCABM2,2.5", timeTag);
    EXPECT_EQ(angle.messageId, 10671);
    EXPECT_EQ(angle.keepFlag, 1);
    EXPECT_TRUE(angle.items.empty());

    const auto result = decodeLine(decoder, "$LMCTOOL,1,2,3,7,B", timeTag);
    EXPECT_EQ(result.messageId, 10665);
    ASSERT_EQ(result.items.size(), 7U);
    const auto tool = std::dynamic_pointer_cast<RawDataUsbl>(result.items[0]);
    ASSERT_NE(tool, nullptr);
    EXPECT_DOUBLE_EQ(tool->getPosition().x, 2.0);
    EXPECT_DOUBLE_EQ(tool->getPosition().y, 1.0);
    EXPECT_DOUBLE_EQ(tool->getPosition().z, -3.0);
    EXPECT_EQ(tool->getStatus(), 12U);
    const auto state = std::dynamic_pointer_cast<RawDataAux>(result.items[2]);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getSource().second, 300);
    EXPECT_EQ(state->values()[1].value.toInt(), 'B');
    const auto boom2 = std::dynamic_pointer_cast<RawDataAux>(result.items[4]);
    ASSERT_NE(boom2, nullptr);
    EXPECT_EQ(boom2->getSource().second, 302);
    EXPECT_DOUBLE_EQ(boom2->values()[0].value.toDouble(), 2.5);
    const auto bucket = std::dynamic_pointer_cast<RawDataAux>(result.items[6]);
    ASSERT_NE(bucket, nullptr);
    EXPECT_EQ(bucket->values().size(), 3U);
}

TEST(DecoderLeicaLMCDredgingTest, OtherTagsAndChecksums)
{
    DecoderLeicaLMCDredging decoder;
    const auto drol = decodeLine(decoder, "$LMCDROL,1", timeTag);
    EXPECT_EQ(drol.messageId, 10677);
    EXPECT_EQ(drol.keepFlag, 1);
    EXPECT_EQ(drol.status, 1);

    Tvl::SurveyConfig::Devices::sDriverSettings settings;
    settings.useCheckSum = 2;
    decoder.configure(settings, {});
    const auto refused = decodeLine(decoder, "$LMCGPSW,52.5,4.25,10.5,1,4,0*00", timeTag);
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.items.empty());
    const auto accepted = decodeLine(
        decoder, Tvl::Decode::Testing::withChecksum("$LMCGPSW,52.5,4.25,10.5,1,4,0"), timeTag);
    EXPECT_EQ(accepted.items.size(), 1U);
}
