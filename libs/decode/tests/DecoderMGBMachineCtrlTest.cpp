#include "decode/decoders/DecoderMGBMachineCtrl.h"

#include "NmeaTestUtil.h"
#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;
using namespace Tvl::Data;
using Tvl::Decode::Testing::decodeLine;

namespace {

constexpr double timeTag = 1700000000.0;

// Frame index in characters 0-1, the float's bytes (most significant first) in 8-15.
QByteArray canSentence(int index, const char *floatHex, const char *identifier = "1A3")
{
    return QByteArray("$CAN,0,") + identifier + ",8,"
        + QByteArray::number(index).rightJustified(2, '0') + "000000" + floatHex;
}

} // namespace

TEST(DecoderMGBMachineCtrlTest, FramesTwoAndThreeGivePitchAndRoll)
{
    DecoderMGBMachineCtrl decoder;
    const auto first = decodeLine(decoder, canSentence(2, "42C80000"), timeTag, 3);
    EXPECT_EQ(first.messageId, 10700);
    EXPECT_EQ(first.status, 1);
    EXPECT_EQ(first.keepFlag, 1);
    EXPECT_TRUE(first.items.empty());
    const auto second = decodeLine(decoder, canSentence(3, "C1200000"), timeTag + 0.5, 3);
    ASSERT_EQ(second.items.size(), 1U);
    const auto motion = std::dynamic_pointer_cast<RawDataMotion>(second.items[0]);
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(motion->getSource().second, 0x1A3);
    EXPECT_DOUBLE_EQ(motion->getPitch(), 100.0); // 42 C8 00 00
    EXPECT_DOUBLE_EQ(motion->getRoll(), -10.0); // C1 20 00 00
    EXPECT_FALSE(motion->hasHeading());
    EXPECT_DOUBLE_EQ(motion->getTimeTag(), timeTag); // the earlier frame's arrival
}

TEST(DecoderMGBMachineCtrlTest, FrameOneGivesTheNormalisedHeadingAndAuxiliaryValues)
{
    DecoderMGBMachineCtrl decoder;
    const auto result = decodeLine(decoder, canSentence(1, "C2B40000"), timeTag); // -90
    ASSERT_EQ(result.items.size(), 2U);
    const auto motion = std::dynamic_pointer_cast<RawDataMotion>(result.items[0]);
    const auto aux = std::dynamic_pointer_cast<RawDataAux>(result.items[1]);
    ASSERT_TRUE(motion && aux);
    EXPECT_DOUBLE_EQ(motion->getHeading(), 270.0);
    EXPECT_DOUBLE_EQ(motion->getPitch(), 270.0);
    ASSERT_EQ(aux->values().size(), 5U);
    EXPECT_EQ(aux->values()[3].itemType, Tvl::SurveyConfig::ObsRange);
    EXPECT_EQ(aux->values()[3].unitCode, 100);
    for (const ItemValue &value : aux->values())
        EXPECT_DOUBLE_EQ(value.value.toDouble(), -90.0);
}

TEST(DecoderMGBMachineCtrlTest, FrameTwoThenOneGivesThreeItems)
{
    DecoderMGBMachineCtrl decoder;
    decodeLine(decoder, canSentence(2, "42C80000"), timeTag);
    const auto result = decodeLine(decoder, canSentence(1, "42340000"), timeTag); // 45
    ASSERT_EQ(result.items.size(), 3U);
    const auto motion = std::dynamic_pointer_cast<RawDataMotion>(result.items[0]);
    ASSERT_NE(motion, nullptr);
    EXPECT_DOUBLE_EQ(motion->getPitch(), 100.0);
    EXPECT_DOUBLE_EQ(motion->getHeading(), 45.0);
    EXPECT_FALSE(motion->hasRoll());
}

TEST(DecoderMGBMachineCtrlTest, BadSentencesLeaveTheStoreUntouched)
{
    DecoderMGBMachineCtrl decoder;
    decodeLine(decoder, canSentence(2, "42C80000"), timeTag);
    QByteArray shortData = canSentence(3, "C1200000");
    shortData.chop(1); // 15 characters of data
    for (const QByteArray &bytes :
        { shortData, QByteArray("$CAM,0,1A3,8,0300000042C80000"), QByteArray("$CAN,0,1A3") }) {
        const auto result = decodeLine(decoder, bytes, timeTag);
        EXPECT_EQ(result.status, 1) << bytes.constData();
        EXPECT_TRUE(result.items.empty());
        EXPECT_EQ(result.keepFlag, 0);
    }
    // Frame 2 still waits for its frame 3.
    EXPECT_EQ(decodeLine(decoder, canSentence(3, "C1200000"), timeTag).items.size(), 1U);
}

TEST(DecoderMGBMachineCtrlTest, ChecksumWhenRequired)
{
    DecoderMGBMachineCtrl decoder;
    Tvl::SurveyConfig::Devices::sDriverSettings settings;
    settings.useCheckSum = 2;
    decoder.configure(settings, {});
    EXPECT_EQ(decodeLine(decoder, canSentence(1, "42C80000"), timeTag).status, 2);
    const auto result = decodeLine(
        decoder, Tvl::Decode::Testing::withChecksum(canSentence(1, "42C80000")), timeTag);
    EXPECT_EQ(result.items.size(), 2U);
}
