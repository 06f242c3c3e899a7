#include "decode/decoders/DecoderSeptentrioSBF.h"

#include "DecoderTestPackets.h"
#include "NmeaTestUtil.h"
#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataTime.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tvl::Decode;
using namespace Tvl::Data;
using namespace DecoderTestPackets;
using Tvl::Decode::Testing::decodeLine;

namespace {

constexpr double timeTag = 1707350390.0;
// Week 2300, 345600 s, less 18 leap seconds (calendar.timegm of the GPS epoch + offsets).
constexpr double epochUtc = 1707350382.0;
constexpr float doNotUse = -2e10F;

double valueOf(const RawDataAux &aux, qint32 itemType)
{
    for (const ItemValue &value : aux.values())
        if (value.itemType == itemType)
            return value.value.toDouble();
    return std::nan("");
}

bool hasValue(const RawDataAux &aux, qint32 itemType)
{
    return !std::isnan(valueOf(aux, itemType));
}

} // namespace

TEST(DecoderSeptentrioSBFTest, PositionWaitsForTheCovarianceOfTheSameEpoch)
{
    DecoderSeptentrioSBF decoder;
    const auto first = decodeLine(decoder, pvtGeodetic(), timeTag, 4);
    EXPECT_EQ(first.status, 1);
    EXPECT_EQ(first.keepFlag, 1);
    EXPECT_EQ(first.messageId, 10570);
    EXPECT_TRUE(first.items.empty());

    const auto second = decodeLine(decoder, posCovGeodetic(), timeTag, 4);
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.messageId, 10571);
    EXPECT_EQ(second.decoderKind, 128);
    ASSERT_EQ(second.items.size(), 1U);
    const auto position = std::dynamic_pointer_cast<RawDataPos>(second.items[0]);
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->getSource().first, 4);
    EXPECT_NEAR(position->getLatitude(), 51.56620156177409, 1e-12);
    EXPECT_NEAR(position->getLongitude(), 5.729577951308233, 1e-12);
    EXPECT_DOUBLE_EQ(position->getZ(), 45.5);
    EXPECT_EQ(position->getPositionMode(), 4);
    EXPECT_NEAR(position->getDiffAge(), 1.5, 1e-12);
    EXPECT_DOUBLE_EQ(position->getErrorX(), 0.5);
    EXPECT_DOUBLE_EQ(position->getErrorY(), 0.25);
    EXPECT_DOUBLE_EQ(position->getErrorZ(), 1.0);
    EXPECT_DOUBLE_EQ(position->getDecodedTime(), epochUtc);
}

// MeanCorrAge counts 0.01 s, with 65535 for no corrections (the public SBF description).
TEST(DecoderSeptentrioSBFTest, MeanCorrectionAgeInHundredthsOfASecond)
{
    struct Case
    {
        quint16 meanCorrAge;
        bool hasAge;
        double seconds;
    };
    for (const Case &c : { Case { 250, true, 2.5 }, Case { 0, true, 0.0 },
             Case { 65534, true, 655.34 }, Case { 65535, false, 0.0 } }) {
        SCOPED_TRACE(c.meanCorrAge);
        DecoderSeptentrioSBF decoder;
        decodeLine(decoder, pvtGeodetic(sbfTow, sbfWeek, 4007, c.meanCorrAge), timeTag);
        const auto result = decodeLine(decoder, posCovGeodetic(), timeTag);
        ASSERT_EQ(result.items.size(), 1U);
        const auto position = std::dynamic_pointer_cast<RawDataPos>(result.items[0]);
        ASSERT_NE(position, nullptr);
        EXPECT_EQ(position->hasDiffAge(), c.hasAge);
        EXPECT_NEAR(position->getDiffAge(), c.seconds, 1e-9);
    }
}

TEST(DecoderSeptentrioSBFTest, RevisionBitsOfTheIdAreIgnored)
{
    DecoderSeptentrioSBF decoder;
    const auto first = decodeLine(decoder, pvtGeodetic(sbfTow, sbfWeek, 4007 + 8192 * 2), timeTag);
    EXPECT_EQ(first.messageId, 10570);
    EXPECT_EQ(decodeLine(decoder, posCovGeodetic(), timeTag).items.size(), 1U);
}

TEST(DecoderSeptentrioSBFTest, CovarianceOfAnotherEpochGivesNoPosition)
{
    DecoderSeptentrioSBF decoder;
    decodeLine(decoder, pvtGeodetic(), timeTag);
    const auto result = decodeLine(decoder, posCovGeodetic(sbfTow + 100), timeTag);
    EXPECT_TRUE(result.items.empty());
    EXPECT_EQ(result.keepFlag, 1);
}

// A receiver that has not fixed its clock marks the time as absent.
TEST(DecoderSeptentrioSBFTest, AbsentTimeGivesNoPosition)
{
    const struct
    {
        quint32 tow;
        quint16 week;
    } cases[]
        = { { 4294967295U, 65535 }, { 4294967295U, sbfWeek }, { sbfTow, 65535 }, { sbfTow, 0 } };
    for (const auto &c : cases) {
        DecoderSeptentrioSBF decoder;
        decodeLine(decoder, pvtGeodetic(c.tow, c.week), timeTag);
        const auto result = decodeLine(decoder, posCovGeodetic(c.tow, c.week), timeTag);
        EXPECT_TRUE(result.items.empty()) << c.tow << " " << c.week;
        EXPECT_EQ(result.keepFlag, 1);
    }
}

TEST(DecoderSeptentrioSBFTest, BlocksShorterThanTheirFieldsAreNotRead)
{
    DecoderSeptentrioSBF decoder;
    QByteArray shortPvt = pvtGeodetic();
    shortPvt[6] = 64; // Length 64: the block ends before its fields
    const auto result = decodeLine(decoder, shortPvt, timeTag);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.messageId, 0);
    EXPECT_EQ(result.keepFlag, 0);
    // The short block stored nothing: a covariance block alone gives no position.
    EXPECT_TRUE(decodeLine(decoder, posCovGeodetic(), timeTag).items.empty());
}

TEST(DecoderSeptentrioSBFTest, BaseVectorSubBlocksMustLieInsideTheBlock)
{
    DecoderSeptentrioSBF decoder;
    const QByteArray block = baseVectorGeod({ { 1, 2, 3, 9 }, { 1, 2, 3, 9 } }, 16 + 52);
    const auto result = decodeLine(decoder, block, timeTag);
    EXPECT_TRUE(result.items.empty());
    EXPECT_EQ(result.status, 1);
}

TEST(DecoderSeptentrioSBFTest, BaseVectorGivesTheLengthOfTheMeanVector)
{
    DecoderSeptentrioSBF decoder;
    // Mean (3, 4, 12): length 13.
    const auto result
        = decodeLine(decoder, baseVectorGeod({ { 2, 4, 10, 17 }, { 4, 4, 14, 21 } }), timeTag, 6);
    EXPECT_EQ(result.messageId, 10575);
    ASSERT_EQ(result.items.size(), 1U);
    const auto aux = std::dynamic_pointer_cast<RawDataAux>(result.items[0]);
    ASSERT_NE(aux, nullptr);
    EXPECT_DOUBLE_EQ(valueOf(*aux, Tvl::SurveyConfig::ObsRange), 13.0);
    EXPECT_DOUBLE_EQ(valueOf(*aux, Tvl::SurveyConfig::ObsGeneric1), 17.0);
    EXPECT_FALSE(hasValue(*aux, Tvl::SurveyConfig::ObsGeneric2));
    EXPECT_DOUBLE_EQ(aux->getDecodedTime(), epochUtc);
}

TEST(DecoderSeptentrioSBFTest, BaseVectorWithoutSubBlocksGivesZeros)
{
    DecoderSeptentrioSBF decoder;
    // The receiver status joins the values once one was received.
    QByteArray status = sbfBlock(4014, 32, sbfTow, sbfWeek);
    status[14] = 35; // CPU load
    status[15] = 2; // ExtError
    status[24] = 8; // RxError
    const auto kept = decodeLine(decoder, status, timeTag);
    EXPECT_EQ(kept.keepFlag, 1);
    EXPECT_TRUE(kept.items.empty());

    const auto result = decodeLine(decoder, baseVectorGeod({}), timeTag);
    ASSERT_EQ(result.items.size(), 1U);
    const auto aux = std::dynamic_pointer_cast<RawDataAux>(result.items[0]);
    ASSERT_NE(aux, nullptr);
    EXPECT_DOUBLE_EQ(valueOf(*aux, Tvl::SurveyConfig::ObsRange), 0.0);
    EXPECT_DOUBLE_EQ(valueOf(*aux, Tvl::SurveyConfig::ObsGeneric1), 0.0);
    EXPECT_DOUBLE_EQ(valueOf(*aux, Tvl::SurveyConfig::ObsGeneric2), 8.0);
    EXPECT_DOUBLE_EQ(valueOf(*aux, Tvl::SurveyConfig::ObsGeneric3), 2.0);
    EXPECT_DOUBLE_EQ(valueOf(*aux, Tvl::SurveyConfig::ObsGeneric4), 35.0);
}

TEST(DecoderSeptentrioSBFTest, AttitudeWithoutCovarianceHasNoErrors)
{
    DecoderSeptentrioSBF decoder;
    const auto result = decodeLine(decoder, attEuler(123.5F, 1.5F, doNotUse), timeTag);
    EXPECT_EQ(result.messageId, 10572);
    ASSERT_EQ(result.items.size(), 1U);
    const auto motion = std::dynamic_pointer_cast<RawDataMotion>(result.items[0]);
    ASSERT_NE(motion, nullptr);
    EXPECT_DOUBLE_EQ(motion->getHeading(), 123.5);
    EXPECT_DOUBLE_EQ(motion->getPitch(), 1.5);
    EXPECT_FALSE(motion->hasRoll());
    EXPECT_FALSE(motion->hasErrors());
    EXPECT_DOUBLE_EQ(motion->getDecodedTime(), epochUtc);
}

TEST(DecoderSeptentrioSBFTest, AttitudeCovarianceOfTheSameEpochGivesErrors)
{
    DecoderSeptentrioSBF decoder;
    decodeLine(decoder, attEuler(10.0F, 2.0F, 3.0F), timeTag);
    const auto result = decodeLine(decoder, attCovEuler(0.04F, 0.09F, doNotUse), timeTag);
    ASSERT_EQ(result.items.size(), 1U);
    const auto motion = std::dynamic_pointer_cast<RawDataMotion>(result.items[0]);
    ASSERT_NE(motion, nullptr);
    EXPECT_NEAR(motion->getHeadingError(), 0.2, 1e-7);
    EXPECT_NEAR(motion->getPitchError(), 0.3, 1e-7);
    EXPECT_FALSE(motion->hasRollError());

    // A later attitude without its covariance waits for it.
    const auto later = decodeLine(decoder, attEuler(11.0F, 2.0F, 3.0F, sbfTow + 100), timeTag);
    EXPECT_TRUE(later.items.empty());
    EXPECT_EQ(later.keepFlag, 1);
}

TEST(DecoderSeptentrioSBFTest, ReceiverTimeGivesATimeItemAndItsLeapSeconds)
{
    DecoderSeptentrioSBF decoder;
    const auto result = decodeLine(decoder, receiverTime(), timeTag, 3, 12.5);
    EXPECT_EQ(result.messageId, 10574);
    ASSERT_EQ(result.items.size(), 1U);
    const auto time = std::dynamic_pointer_cast<RawDataTime>(result.items[0]);
    ASSERT_NE(time, nullptr);
    EXPECT_DOUBLE_EQ(time->getDecodedTime(), 1707048000.0); // 2024-02-04 12:00:00 UTC
    EXPECT_DOUBLE_EQ(time->getSecondsSinceStart(), 12.5);
    EXPECT_EQ(time->getTimeInfoText(), "SBF TOW:345600000 Week:2300 GPS-UTC:18");

    decodeLine(decoder, pvtGeodetic(), timeTag);
    const auto position = decodeLine(decoder, posCovGeodetic(), timeTag);
    ASSERT_EQ(position.items.size(), 1U);
    EXPECT_DOUBLE_EQ(position.items[0]->getDecodedTime(), epochUtc);
}

TEST(DecoderSeptentrioSBFTest, BadHeadersAreRefused)
{
    const QByteArray good = pvtGeodetic();
    QByteArray badSync = good;
    badSync[1] = 0x41;
    QByteArray zeroId = good;
    zeroId[4] = 0;
    zeroId[5] = 0;
    QByteArray lengthPastEnd = good;
    lengthPastEnd[6] = char(200);
    QByteArray lengthBelowHeader = good;
    lengthBelowHeader[6] = 7;
    for (const QByteArray &bytes :
        { badSync, zeroId, lengthPastEnd, lengthBelowHeader, good.left(8) }) {
        DecoderSeptentrioSBF decoder;
        const auto result = decodeLine(decoder, bytes, timeTag);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.messageId, 0);
    }
}
