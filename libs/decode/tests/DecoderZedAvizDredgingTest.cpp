#include "decode/decoders/DecoderZedAvizDredging.h"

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

constexpr double timeTag = 1700000001.0;

GrabDredgingRecord sampleRecord()
{
    GrabDredgingRecord record;
    record.WireLengthFront = 20.0;
    record.USBZ = 1.5;
    record.LSBZ = 2.5;
    record.ShellPivotFwX = 3.5;
    record.ShellPivotBwX = -3.5;
    record.TopWireRefX = 4.25;
    record.ShellTipFwX = 5.5;
    record.ShellTipFwZ = 6.5;
    record.ShellTipBwX = -5.5;
    record.ShellTipBwZ = 7.5;
    record.GrabAngle = 12.5;
    record.BucketState = 2;
    record.ActiveBucketIndex = 1;
    record.BucketOrientation = 90;
    record.UpdateTime = 1700000000.5;
    return record;
}

} // namespace

TEST(DecoderZedAvizDredgingTest, SentenceGivesTenItems)
{
    DecoderZedAvizDredging decoder;
    const QByteArray sentence = DecoderZedAvizDredging::writeSentence(sampleRecord()).toLatin1();
    const auto result = decodeLine(decoder, sentence, timeTag, 4);
    EXPECT_EQ(result.messageId, 10304);
    EXPECT_EQ(result.decoderKind, 138);
    EXPECT_EQ(result.status, 0);
    EXPECT_DOUBLE_EQ(result.timeTag, timeTag);
    ASSERT_EQ(result.items.size(), 10U);

    const struct
    {
        qint32 slot;
        double forward;
        double down;
        bool flag8;
    } usbl[] = { { 100, 0, 1.5, true }, { 101, 0, 2.5, true }, { 102, 3.5, 0, false },
        { 103, -3.5, 0, false }, { 106, 4.25, 0, true }, { 104, 5.5, 6.5, false },
        { 105, -5.5, 7.5, false } };
    for (std::size_t i = 0; i < std::size(usbl); ++i) {
        const auto item = std::dynamic_pointer_cast<RawDataUsbl>(result.items[i]);
        ASSERT_NE(item, nullptr) << i;
        EXPECT_EQ(item->getSource().first, 4);
        EXPECT_EQ(item->getSource().second, usbl[i].slot);
        EXPECT_DOUBLE_EQ(item->getPosition().x, usbl[i].forward);
        EXPECT_DOUBLE_EQ(item->getPosition().y, 0.0);
        EXPECT_DOUBLE_EQ(item->getPosition().z, usbl[i].down);
        EXPECT_EQ(item->getStatus(), usbl[i].flag8 ? 8U : 0U) << usbl[i].slot;
        EXPECT_DOUBLE_EQ(item->getDecodedTime(), 1700000000.5);
        EXPECT_DOUBLE_EQ(item->getTimeTag(), timeTag);
    }
    const auto front = std::dynamic_pointer_cast<RawDataMotion>(result.items[7]);
    const auto aft = std::dynamic_pointer_cast<RawDataMotion>(result.items[8]);
    ASSERT_TRUE(front && aft);
    EXPECT_EQ(front->getSource().second, 200);
    EXPECT_DOUBLE_EQ(front->getPitch(), 12.5);
    EXPECT_EQ(aft->getSource().second, 201);
    EXPECT_DOUBLE_EQ(aft->getPitch(), -12.5);

    const auto aux = std::dynamic_pointer_cast<RawDataAux>(result.items[9]);
    ASSERT_NE(aux, nullptr);
    EXPECT_EQ(aux->getSource().second, 0);
    ASSERT_EQ(aux->values().size(), 3U);
    EXPECT_EQ(aux->values()[0].itemType, Tvl::SurveyConfig::ObsGeneric1);
    EXPECT_EQ(aux->values()[0].value.toInt(), 2);
    EXPECT_EQ(aux->values()[1].itemType, Tvl::SurveyConfig::ObsGeneric2);
    EXPECT_EQ(aux->values()[1].value.toInt(), 1);
    EXPECT_EQ(aux->values()[2].itemType, Tvl::SurveyConfig::ObsDeltaHeading);
    EXPECT_EQ(aux->values()[2].unitCode, 300);
    EXPECT_DOUBLE_EQ(aux->values()[2].value.toDouble(), 90.0);
}

TEST(DecoderZedAvizDredgingTest, OnlyAQuarterTurnCountsAsTurned)
{
    for (const auto &[orientation, expected] :
        { std::pair { 90, 90.0 }, std::pair { 89, 0.0 }, std::pair { 91, 0.0 } }) {
        GrabDredgingRecord record;
        record.BucketOrientation = orientation;
        DecoderZedAvizDredging decoder;
        const auto result = decodeLine(
            decoder, DecoderZedAvizDredging::writeSentence(record).toLatin1(), timeTag);
        ASSERT_EQ(result.items.size(), 10U);
        const auto aux = std::dynamic_pointer_cast<RawDataAux>(result.items[9]);
        ASSERT_NE(aux, nullptr);
        EXPECT_DOUBLE_EQ(aux->values()[2].value.toDouble(), expected) << orientation;
    }
}

TEST(DecoderZedAvizDredgingTest, OtherTextGivesAClearedResult)
{
    for (const QByteArray &text : { QByteArray(), QByteArray("$GPGGA,1,2,3\r\n"),
             QByteArray("$ZEDAVIZ,Version=1,BoomAngle=1.000\r\n") }) {
        DecoderZedAvizDredging decoder;
        const auto result = decodeLine(decoder, text, timeTag);
        EXPECT_EQ(result.messageId, 0);
        EXPECT_EQ(result.decoderKind, 0);
        EXPECT_EQ(result.status, 1);
        EXPECT_DOUBLE_EQ(result.timeTag, timeTag);
        EXPECT_TRUE(result.items.empty());
    }
}
