#include "decode/decoders/DecoderMoxaIoLogik.h"

#include "NmeaTestUtil.h"
#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "decode/parsers/MoxaIoSample.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;
using namespace Tvl::Data;
using Tvl::Decode::Testing::decodeLine;

TEST(DecoderMoxaIoLogikTest, GroupsGoToTheirSystems)
{
    DecoderMoxaIoLogik decoder;
    const auto result = decodeLine(decoder,
        "$TVLMOXA,Version=1,TimeSec1970=1700000000.2500,ModelNr=1240,IP=1.2.3.4,AICount=2,"
        "DICount=3,AOCount=0,DOCount=0,ROCount=0,1.5,2.5,0,1,1\r\n",
        1700000009.0, 7);
    EXPECT_EQ(result.messageId, 10305);
    EXPECT_EQ(result.decoderKind, 150);
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(result.items.size(), 2U);
    const auto ai = std::dynamic_pointer_cast<RawDataAux>(result.items[0]);
    const auto di = std::dynamic_pointer_cast<RawDataAux>(result.items[1]);
    ASSERT_TRUE(ai && di);
    EXPECT_EQ(ai->getSource().second, 1);
    EXPECT_EQ(di->getSource().second, 2);
    EXPECT_DOUBLE_EQ(ai->getTimeTag(), 1700000000.25);
    ASSERT_EQ(ai->values().size(), 2U);
    EXPECT_EQ(ai->values()[0].itemType, Tvl::SurveyConfig::ObsGeneric1);
    EXPECT_EQ(ai->values()[1].itemType, Tvl::SurveyConfig::ObsGeneric2);
    EXPECT_DOUBLE_EQ(ai->values()[1].value.toDouble(), 2.5);
    ASSERT_EQ(di->values().size(), 3U);
    EXPECT_EQ(di->values()[2].itemType, Tvl::SurveyConfig::ObsGeneric3);
}

TEST(DecoderMoxaIoLogikTest, ChannelsBeyondTwentyHaveNoItemId)
{
    MoxaIoSample sample;
    sample.modelNumber = 1;
    sample.relayOutputs = QVector<double>(22, 1.0);
    DecoderMoxaIoLogik decoder;
    const auto result = decodeLine(decoder, writeMoxaSentence(sample).toLatin1(), 0.0);
    ASSERT_EQ(result.items.size(), 1U);
    const auto ro = std::dynamic_pointer_cast<RawDataAux>(result.items[0]);
    ASSERT_NE(ro, nullptr);
    EXPECT_EQ(ro->getSource().second, 300);
    ASSERT_EQ(ro->values().size(), 22U);
    EXPECT_EQ(ro->values()[19].itemType, 63);
    EXPECT_EQ(ro->values()[20].itemType, 0);
    EXPECT_EQ(ro->values()[21].itemType, 0);
}

TEST(DecoderMoxaIoLogikTest, NoReadingGivesACleanResult)
{
    const struct
    {
        const char *text;
        qint32 messageId;
    } cases[] = { { "$TVLMOXA,Version=1,ModelNr=0,AICount=1,4\r\n", 0 },
        { "$TVLMOXA,Version=2,ModelNr=5,AICount=1,4\r\n", 0 },
        // A reading without channels is recognised but gives no item.
        { "$TVLMOXA,Version=1,ModelNr=5\r\n", 10305 } };
    for (const auto &c : cases) {
        DecoderMoxaIoLogik decoder;
        const auto result = decodeLine(decoder, c.text, 0.0);
        EXPECT_TRUE(result.items.empty()) << c.text;
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.messageId, c.messageId) << c.text;
    }
}
