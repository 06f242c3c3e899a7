/*
 * Feeds four-byte encoder replies to the decoder and checks the auxiliary item that each valid
 * reply gives. Replies from channels set up as pitch or roll can add a motion item, and the
 * decoder keeps an angle between calls until its pair is complete, so the order of the replies
 * within a test matters.
 */
#include "decode/decoders/DecoderUSDigitalSEI.h"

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

// Builds a reply from 0x20 combined with the address, the angle in tenths of a degree with the
// high byte first, and the error code in the upper half of the last byte. For example reply(1, 25)
// gives 21 00 19 00, which is 2.5 degrees from address 1.
QByteArray reply(quint8 address, quint16 tenths, quint8 error = 0)
{
    const char bytes[]
        = { char(0x20 | address), char(tenths >> 8), char(tenths & 0xFF), char(error << 4) };
    return QByteArray(bytes, 4);
}

} // namespace

TEST(DecoderUSDigitalSEITest, ReplyGivesTheAngleAndErrorCode)
{
    DecoderUSDigitalSEI decoder;
    // 0x25 is address 5, 0x012C is 300 tenths or 30.0 degrees, and 0x30 carries error code 3. The
    // source number is the address plus one.
    const auto result = decodeLine(decoder, QByteArray("\x25\x01\x2C\x30", 4), timeTag, 2);
    EXPECT_EQ(result.messageId, 10710);
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(result.items.size(), 1U);
    const auto aux = std::dynamic_pointer_cast<RawDataAux>(result.items[0]);
    ASSERT_NE(aux, nullptr);
    EXPECT_EQ(aux->getSource().second, 6); // address 5
    ASSERT_EQ(aux->values().size(), 4U);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(aux->values()[std::size_t(i)].value.toDouble(), 30.0);
        EXPECT_EQ(aux->values()[std::size_t(i)].unitCode, 300);
    }
    EXPECT_EQ(aux->values()[3].itemType, Tvl::SurveyConfig::ObsGeneric1);
    EXPECT_DOUBLE_EQ(aux->values()[3].value.toDouble(), 3.0);
}

TEST(DecoderUSDigitalSEITest, DefaultPairCombinesPitchAndRoll)
{
    DecoderUSDigitalSEI decoder;
    // Pitch from address 1 waits for roll from address 0, so this first reply gives the auxiliary
    // item alone.
    const auto pitch = decodeLine(decoder, reply(1, 25), timeTag);
    ASSERT_EQ(pitch.items.size(), 1U);
    EXPECT_EQ(std::dynamic_pointer_cast<RawDataAux>(pitch.items[0])->getSource().second, 2);
    const auto roll = decodeLine(decoder, reply(0, 40), timeTag);
    ASSERT_EQ(roll.items.size(), 2U);
    const auto motion = std::dynamic_pointer_cast<RawDataMotion>(roll.items[1]);
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(motion->getSource().second, 1);
    EXPECT_DOUBLE_EQ(motion->getPitch(), 2.5);
    EXPECT_DOUBLE_EQ(motion->getRoll(), 4.0);
    // The motion item used up the stored pitch. Another roll without a new pitch gives no second
    // motion.
    EXPECT_EQ(decodeLine(decoder, reply(0, 40), timeTag).items.size(), 1U);
}

TEST(DecoderUSDigitalSEITest, PitchOnlyPairGivesMotionAtEveryReply)
{
    DecoderUSDigitalSEI decoder;
    Tvl::SurveyConfig::Devices::sDriverSettings settings;
    // Channel 3 is set to function 2 and supplies pitch; channel 4 with function 11 adds nothing
    // to motion. With no roll to wait for, each pitch reply gives motion at once.
    settings.detailedSettings = { { "RequestRate", 1 }, { "ChannelCount", 2 }, { "ChannelID0", 3 },
        { "ChannelFunction0", 2 }, { "ChannelID1", 4 }, { "ChannelFunction1", 11 } };
    decoder.configure(settings, {});
    for (int i = 0; i < 2; ++i) {
        const auto result = decodeLine(decoder, reply(3, 15), timeTag);
        ASSERT_EQ(result.items.size(), 2U);
        const auto motion = std::dynamic_pointer_cast<RawDataMotion>(result.items[1]);
        ASSERT_NE(motion, nullptr);
        EXPECT_EQ(motion->getSource().second, 2);
        EXPECT_DOUBLE_EQ(motion->getPitch(), 1.5);
        EXPECT_FALSE(motion->hasRoll());
    }
    EXPECT_EQ(decodeLine(decoder, reply(4, 15), timeTag).items.size(), 1U);
}

TEST(DecoderUSDigitalSEITest, OtherPacketsGiveNothing)
{
    // One byte too many, a first byte whose upper half is 3 instead of 2, and no bytes at all. The
    // explicit lengths are needed because the data contains zero bytes, which would otherwise end
    // the string.
    for (const QByteArray &bytes : { QByteArray("\x21\x00\x10\x00\x00", 5),
             QByteArray("\x30\x00\x10\x00", 4), QByteArray() }) {
        DecoderUSDigitalSEI decoder;
        const auto result = decodeLine(decoder, bytes, timeTag);
        EXPECT_TRUE(result.items.empty());
        EXPECT_EQ(result.status, 1);
        // The message number is set even for a refused packet, so status and items are what tell a
        // refusal.
        EXPECT_EQ(result.messageId, 10710);
    }
}
