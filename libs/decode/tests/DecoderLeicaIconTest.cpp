#include "decode/decoders/DecoderLeicaIcon.h"

#include "NmeaTestUtil.h"
#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataUsbl.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;
using namespace Tvl::Data;
using Tvl::Decode::Testing::decodeLine;

namespace {

constexpr double timeTag = 1700000000.0;
const QByteArray fullRecord = "R=1.5,2.5,45.0,1.0,2.0,90.0,3.0,4.0,5.0,6.0,7.5,8.25,9,10\r";

} // namespace

TEST(DecoderLeicaIconTest, FullRecordGivesSevenItems)
{
    DecoderLeicaIcon decoder;
    const auto result = decodeLine(decoder, fullRecord, timeTag, 5);
    EXPECT_EQ(result.messageId, 10616);
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(result.items.size(), 7U);
    const auto usbl = std::dynamic_pointer_cast<RawDataUsbl>(result.items[0]);
    ASSERT_NE(usbl, nullptr);
    EXPECT_DOUBLE_EQ(usbl->getPosition().x, 2.5);
    EXPECT_DOUBLE_EQ(usbl->getPosition().z, -1.5);
    EXPECT_DOUBLE_EQ(usbl->getRefBearing(), 45.0);
    EXPECT_EQ(usbl->getStatus(), 8U);
    const auto machine = std::dynamic_pointer_cast<RawDataMotion>(result.items[1]);
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->getSource().second, 100);
    EXPECT_DOUBLE_EQ(machine->getHeading(), 90.0);
    EXPECT_DOUBLE_EQ(machine->getRoll(), 2.0);
    for (int i = 0; i < 4; ++i) {
        const auto boom = std::dynamic_pointer_cast<RawDataMotion>(result.items[2 + i]);
        ASSERT_NE(boom, nullptr);
        EXPECT_EQ(boom->getSource().second, 200 + 100 * i);
        EXPECT_DOUBLE_EQ(boom->getPitch(), 3.0 + i);
        EXPECT_FALSE(boom->hasRoll());
    }
    const auto aux = std::dynamic_pointer_cast<RawDataAux>(result.items[6]);
    ASSERT_NE(aux, nullptr);
    ASSERT_EQ(aux->values().size(), 6U);
    EXPECT_EQ(aux->values()[0].unitCode, 100);
    EXPECT_DOUBLE_EQ(aux->values()[0].value.toDouble(), 8.25);
    EXPECT_EQ(aux->values()[1].value.toInt(), 9);
    EXPECT_EQ(aux->values()[2].value.toInt(), 10);
    for (int i = 3; i < 6; ++i)
        EXPECT_DOUBLE_EQ(aux->values()[std::size_t(i)].value.toDouble(), 7.5);
    EXPECT_EQ(aux->values()[5].itemType, Tvl::SurveyConfig::ObsDeltaHeading);
}

TEST(DecoderLeicaIconTest, ShortRecordsAndOtherText)
{
    const struct
    {
        const char *text;
        qint32 messageId;
        std::size_t items;
    } cases[] = { { "  R=1.5,2.5,45.0,1.0,2.0,90.0  \r", 10615, 2 }, { "R=1,2,3", 10615, 0 },
        { "X=1,2,3,4,5,6", 0, 0 }, { "", 0, 0 } };
    for (const auto &c : cases) {
        DecoderLeicaIcon decoder;
        const auto result = decodeLine(decoder, c.text, timeTag);
        EXPECT_EQ(result.messageId, c.messageId) << c.text;
        EXPECT_EQ(result.items.size(), c.items) << c.text;
        EXPECT_EQ(result.status, c.items ? 0 : 1);
        if (c.items) {
            const auto usbl = std::dynamic_pointer_cast<RawDataUsbl>(result.items[0]);
            ASSERT_NE(usbl, nullptr);
            EXPECT_DOUBLE_EQ(usbl->getPosition().z, -1.5);
        }
    }
}
