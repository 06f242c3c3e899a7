#include "decode/decoders/DecoderTvlNav.h"

#include "NmeaTestUtil.h"
#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;
using namespace Tvl::Data;
using Tvl::Decode::Testing::decodeLine;

namespace {

constexpr double timeTag = 1700000000.25;
// 2023-06-05 12:30:15 UTC
constexpr double sentenceTime = 1685968215.5;

const QByteArray position = "$TVLPOS,2,4,2023-06-05,12:30:15.5,500000.25,5800000.75,12.5,x,"
                            "1.5,-2.5,270.25,x,0.35,a,b";

} // namespace

TEST(DecoderTvlNavTest, SixteenFieldPositionGivesPositionAndMotion)
{
    DecoderTvlNav decoder;
    const auto result = decodeLine(decoder, position, timeTag, 7);
    EXPECT_EQ(result.messageId, 10002);
    EXPECT_EQ(result.decoderKind, 102);
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(result.items.size(), 2U);
    const auto pos = std::dynamic_pointer_cast<RawDataPos>(result.items[0]);
    const auto motion = std::dynamic_pointer_cast<RawDataMotion>(result.items[1]);
    ASSERT_TRUE(pos && motion);
    EXPECT_EQ(pos->getSource().first, 7);
    EXPECT_EQ(pos->getSource().second, 2);
    EXPECT_EQ(motion->getSource().second, 2);
    EXPECT_DOUBLE_EQ(pos->getX(), 500000.25);
    EXPECT_DOUBLE_EQ(pos->getY(), 5800000.75);
    EXPECT_DOUBLE_EQ(pos->getZ(), 12.5);
    EXPECT_EQ(pos->findValue(Tvl::SurveyConfig::ObsPositionX)->unitCode, 50);
    EXPECT_EQ(pos->getPositionMode(), 4);
    EXPECT_DOUBLE_EQ(pos->getDecodedTime(), sentenceTime);
    EXPECT_DOUBLE_EQ(pos->getTimeTag(), timeTag);
    EXPECT_DOUBLE_EQ(motion->getPitch(), 1.5);
    EXPECT_DOUBLE_EQ(motion->getRoll(), -2.5);
    EXPECT_DOUBLE_EQ(motion->getHeading(), 270.25);
    EXPECT_DOUBLE_EQ(motion->getHeave(), 0.35);
    EXPECT_DOUBLE_EQ(motion->getDecodedTime(), sentenceTime);
}

TEST(DecoderTvlNavTest, OtherFieldCountsOrTagsGiveNothing)
{
    DecoderTvlNav decoder;
    for (const QByteArray &line : { position + ",extra", position.left(position.lastIndexOf(',')),
             QByteArray("$TVLPOX") + position.mid(7), QByteArray("$TVLCTL,1,2"), QByteArray() }) {
        const auto result = decodeLine(decoder, line, timeTag);
        EXPECT_EQ(result.status, 1) << line.constData();
        EXPECT_TRUE(result.items.empty()) << line.constData();
        EXPECT_DOUBLE_EQ(result.timeTag, timeTag);
    }
}

TEST(DecoderTvlNavTest, TagMayFollowOtherCharactersAndBadFieldsReadAsZero)
{
    DecoderTvlNav decoder;
    const QByteArray line = "xx$TVLPOS,1,2,,,abc,5,6,,1,2,3,,4,,";
    const auto result = decodeLine(decoder, line, timeTag);
    ASSERT_EQ(result.items.size(), 2U);
    const auto pos = std::dynamic_pointer_cast<RawDataPos>(result.items[0]);
    EXPECT_DOUBLE_EQ(pos->getX(), 0.0);
    EXPECT_DOUBLE_EQ(pos->getY(), 5.0);
    EXPECT_DOUBLE_EQ(pos->getDecodedTime(), 0.0);
    EXPECT_DOUBLE_EQ(pos->getTimeTag(), timeTag);
}

TEST(DecoderTvlNavTest, ControlGivesStatusFileNameAndFixWithTheirOwnTimes)
{
    DecoderTvlNav decoder;
    const auto result = decodeLine(
        decoder, "$TVLCTL,20230605,123015.5,Recording,Line_12.db,2024/02/29,23:59:59,417", timeTag);
    EXPECT_EQ(result.messageId, 10003);
    EXPECT_EQ(result.decoderKind, 102);
    ASSERT_EQ(result.items.size(), 2U);
    const auto control = std::dynamic_pointer_cast<RawDataAux>(result.items[0]);
    const auto fix = std::dynamic_pointer_cast<RawDataAux>(result.items[1]);
    ASSERT_TRUE(control && fix);
    ASSERT_EQ(control->values().size(), 2U);
    EXPECT_EQ(control->values()[0].itemType, Tvl::SurveyConfig::ObsLogControlRecStatus);
    EXPECT_EQ(control->values()[0].value.toInt(), 1);
    EXPECT_EQ(control->values()[1].itemType, Tvl::SurveyConfig::ObsLogControlFileName);
    EXPECT_EQ(control->values()[1].value.toString(), QStringLiteral("Line_12.db"));
    EXPECT_EQ(control->values()[1].observationNumber(), 0);
    EXPECT_DOUBLE_EQ(control->getDecodedTime(), sentenceTime);
    ASSERT_EQ(fix->values().size(), 1U);
    EXPECT_EQ(fix->values()[0].itemType, Tvl::SurveyConfig::ObsFixNumber);
    EXPECT_EQ(fix->values()[0].value.toInt(), 417);
    EXPECT_DOUBLE_EQ(fix->getDecodedTime(), 1709251199.0);
}

TEST(DecoderTvlNavTest, RecordingStatusWords)
{
    const std::pair<const char *, int> cases[]
        = { { "Idle", 0 }, { "Recording", 1 }, { "Paused", 2 }, { "recording", -1 }, { "", -1 } };
    for (const auto &[word, status] : cases)
        EXPECT_EQ(DecoderTvlNav::recordingStatus(QString::fromLatin1(word)), status) << word;
}
