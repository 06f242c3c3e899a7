#include "decode/decoders/DecoderTvlManualInput.h"
#include "decode/decoders/ManualInputSentence.h"

#include "NmeaTestUtil.h"
#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"

#include <gtest/gtest.h>

#include <set>

using namespace Tvl::Decode;
using namespace Tvl::Data;
using namespace Tvl::SurveyConfig;
using Tvl::Decode::Testing::decodeLine;

namespace {

constexpr double timeTag = 1700000001.5;

DecodeResult decodeText(const QString &sentence)
{
    DecoderTvlManualInput decoder;
    return decodeLine(decoder, sentence.toLatin1(), timeTag, 9);
}

} // namespace

TEST(DecoderTvlManualInputTest, DraftForSlotOneWritesAndDecodes)
{
    const QString sentence
        = writeManualInputSentence(1700000000.0, true, true, { { { 1, ObsDraft }, 2.35 } });
    EXPECT_EQ(sentence,
        QStringLiteral("$TVLMI,Version=2,TimeSec1970=1700000000.0000,Pos=EN,"
                       "Heading=TRUEHEADING,Draft=1;2.35\r\n"));
    const auto result = decodeText(sentence);
    EXPECT_EQ(result.messageId, 10301);
    EXPECT_EQ(result.decoderKind, 122);
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(result.items.size(), 1U);
    const auto aux = std::dynamic_pointer_cast<RawDataAux>(result.items[0]);
    ASSERT_TRUE(aux);
    EXPECT_EQ(aux->getSource().first, 9);
    EXPECT_EQ(aux->getSource().second, 1);
    EXPECT_DOUBLE_EQ(aux->getDecodedTime(), 1700000000.0);
    EXPECT_DOUBLE_EQ(aux->getTimeTag(), timeTag);
    ASSERT_EQ(aux->values().size(), 1U);
    EXPECT_EQ(aux->values()[0].itemType, ObsDraft);
    EXPECT_EQ(aux->values()[0].unitCode, 100);
    EXPECT_DOUBLE_EQ(aux->values()[0].value.toDouble(), 2.35);
}

TEST(DecoderTvlManualInputTest, WritersDropTypesNotAllowed)
{
    EXPECT_EQ(writeManualInputSentence(12.5, false, false,
                  { { { 0, ObsTide }, 0.4 }, { { 0, ObsFixNumber }, 3 }, { { 2, ObsPitch }, 1 } }),
        QStringLiteral("$TVLMI,Version=2,TimeSec1970=12.5000,Pos=LL,Heading=GRIDHEADING,"
                       "Tide=0;0.4,Pitch=2;1\r\n"));
    EXPECT_EQ(writeManualInputSentenceSlot0(1.0, true, true,
                  { { QStringLiteral("Tide"), 0.5 }, { QStringLiteral("Nonsense"), 1 },
                      { QStringLiteral("FixNumber"), 2 }, { QStringLiteral("Draft"), 1.5 } }),
        QStringLiteral("$TVLMI,Version=2,TimeSec1970=1.0000,Pos=EN,Heading=TRUEHEADING,"
                       "Draft=0;1.5,Tide=0;0.5\r\n"));
}

TEST(DecoderTvlManualInputTest, ManualInputTypes)
{
    const std::set<int> allowed = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 21, 22, 23,
        26, 33, 34, 35, 39, 40, 41, 42 };
    for (int t = 0; t <= 70; ++t)
        EXPECT_EQ(isManualInputType(t), allowed.count(t) == 1 || (t >= 46 && t <= 64)) << t;
}

TEST(DecoderTvlManualInputTest, ATimeOfZeroOrNoValueGivesNothing)
{
    for (const QString &line :
        { writeManualInputSentence(0.0, true, true, { { { 1, ObsDraft }, 2.35 } }),
            QStringLiteral("$TVLMI,Version=2,TimeSec1970=5,Pos=EN,Heading=TRUEHEADING,Bogus=1;2"),
            QStringLiteral("$TVLMI,Version=2,TimeSec1970=5,Pos=EN,Heading=TRUEHEADING"),
            QStringLiteral("$TVLMX,Version=2,TimeSec1970=5,Pos=EN,Heading=TRUEHEADING,Draft=1;2"),
            QStringLiteral(
                "$TVLMI,Versio=2,TimeSec1970=5,Pos=EN,Heading=TRUEHEADING,Draft=1;2") }) {
        const auto result = decodeText(line);
        EXPECT_EQ(result.status, 1) << line.toStdString();
        EXPECT_TRUE(result.items.empty()) << line.toStdString();
    }
}

TEST(DecoderTvlManualInputTest, VersionOneTakesTypeAndValueForSlotZero)
{
    const auto result = decodeText(QStringLiteral(
        "$TVLMI,Version=1,TimeSec1970=100,Pos=EN,Heading=TRUEHEADING,Draft=1;2.35,Tide=0.75"));
    ASSERT_EQ(result.items.size(), 1U);
    const auto aux = std::dynamic_pointer_cast<RawDataAux>(result.items[0]);
    EXPECT_EQ(aux->getSource().second, 0);
    ASSERT_EQ(aux->values().size(), 1U);
    EXPECT_EQ(aux->values()[0].itemType, ObsTide);
    EXPECT_DOUBLE_EQ(aux->values()[0].value.toDouble(), 0.75);
}

TEST(DecoderTvlManualInputTest, GeographicPositionWithoutModeAndLaterValueWins)
{
    const auto result = decodeText(writeManualInputSentence(100.0, false, true,
        { { { 0, ObsDraft }, 1.0 }, { { 1, ObsPositionX }, 4.5 }, { { 1, ObsPositionY }, 52.1 } })
                                       .replace(QStringLiteral("Draft=0;1"),
                                           QStringLiteral("Draft=0;1,Draft=0;1.75")));
    ASSERT_EQ(result.items.size(), 2U);
    const auto aux = std::dynamic_pointer_cast<RawDataAux>(result.items[0]);
    const auto pos = std::dynamic_pointer_cast<RawDataPos>(result.items[1]);
    ASSERT_TRUE(aux && pos);
    EXPECT_EQ(aux->getSource().second, 0);
    EXPECT_DOUBLE_EQ(aux->values()[0].value.toDouble(), 1.75);
    EXPECT_EQ(pos->getSource().second, 1);
    EXPECT_DOUBLE_EQ(pos->getLongitude(), 4.5);
    EXPECT_DOUBLE_EQ(pos->getLatitude(), 52.1);
    EXPECT_EQ(pos->getPositionMode(), -1);
}

TEST(DecoderTvlManualInputTest, PositionModeThatIsNoIntIsZero)
{
    const std::pair<const char *, qint32> cases[]
        = { { "2.9", 2 }, { "x", 0 }, { "inf", 0 }, { "-inf", 0 }, { "nan", 0 }, { "1e10", 0 } };
    for (const auto &[mode, expected] : cases) {
        const auto result = decodeText(QStringLiteral("$TVLMI,Version=2,TimeSec1970=100,Pos=EN,"
                                                      "Heading=TRUEHEADING,PositionX=0;1.5,"
                                                      "PositionMode=0;%1")
                                           .arg(QLatin1String(mode)));
        ASSERT_EQ(result.items.size(), 1U) << mode;
        const auto pos = std::dynamic_pointer_cast<RawDataPos>(result.items[0]);
        ASSERT_TRUE(pos) << mode;
        EXPECT_EQ(pos->getPositionMode(), expected) << mode;
    }
}

TEST(DecoderTvlManualInputTest, AuxiliaryValuesKeepTheirOrderAndUnits)
{
    const auto result = decodeText(QStringLiteral(
        "$TVLMI,Version=2,TimeSec1970=100,Pos=EN,Heading=TRUEHEADING,LogControlFileName=0;L1.db,"
        "DeltaRoll=0;2,Range=0;9,Generic2=0;7,SoundVelocity=0;1500,FixNumber=0;4,Pitch=0;1.5"));
    ASSERT_EQ(result.items.size(), 2U);
    const auto motion = std::dynamic_pointer_cast<RawDataMotion>(result.items[0]);
    const auto aux = std::dynamic_pointer_cast<RawDataAux>(result.items[1]);
    ASSERT_TRUE(motion && aux);
    EXPECT_DOUBLE_EQ(motion->getPitch(), 1.5);
    const std::pair<qint32, qint32> expected[] = { { ObsSoundVelocity, 200 }, { ObsGeneric2, 0 },
        { ObsRange, 100 }, { ObsDeltaRoll, 300 }, { ObsLogControlFileName, 0 } };
    ASSERT_EQ(aux->values().size(), 5U);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(aux->values()[i].itemType, expected[i].first) << i;
        EXPECT_EQ(aux->values()[i].unitCode, expected[i].second) << i;
    }
    EXPECT_EQ(aux->values()[4].value.toString(), QStringLiteral("L1.db"));
}

TEST(DecoderTvlManualInputTest, SettingsFormRoundTrip)
{
    const ObservationSlotMap values = { { { 1, ObsDraft }, 2.5 }, { { 0, ObsTide }, 0.25 } };
    const QVariantMap map = observationsToVariantMap(values);
    EXPECT_EQ(map.keys(), QStringList({ QStringLiteral("S0_Tide"), QStringLiteral("S1_Draft") }));
    EXPECT_EQ(variantMapToObservations(map), values);
    const ObservationSlotMap read = variantMapToObservations({ { QStringLiteral("Draft"), 1 },
        { QStringLiteral("a_b_c"), 2 }, { QStringLiteral("S3_Nope"), 3 } });
    const ObservationSlotMap expected = { { { 0, ObsDraft }, 1 }, { { 3, ObsUnknown }, 3 } };
    EXPECT_EQ(read, expected);
}
