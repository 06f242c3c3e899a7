#include "decode/decoders/DecoderNMEA.h"

#include "NmeaTestUtil.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataTime.h"
#include "data/raw/RawDataUsbl.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;
using Tvl::Data::RawDataPos;
using Tvl::Decode::Testing::decodeLine;
using Tvl::Decode::Testing::withChecksum;

namespace {

// 2020-03-01 00:00:00 UTC; the packets below arrive during that day.
constexpr double dayStart = 1583020800.0;
constexpr double noon = dayStart + 43200.0;

QByteArray gga(int hhmmss, const char *latitude = "4807.038")
{
    return withChecksum(QByteArray("$GPGGA,") + QByteArray::number(hhmmss) + ".00," + latitude
        + ",N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
}

QByteArray gst(int hhmmss, const char *errors = "4.7,1.9,5.3")
{
    return withChecksum(QByteArray("$GPGST,") + QByteArray::number(hhmmss) + ".00,46,,,," + errors);
}

double secondsOf(int hhmmss)
{
    return dayStart + hhmmss / 10000 * 3600.0 + hhmmss / 100 % 100 * 60.0 + hhmmss % 100;
}

class DecoderNMEATest : public ::testing::Test
{
protected:
    void configure(const QVariantMap &detailed, int useCheckSum = 1)
    {
        Tvl::SurveyConfig::Devices::sDriverSettings settings;
        settings.useCheckSum = useCheckSum;
        settings.detailedSettings = detailed;
        decoder.configure(settings, {});
    }

    DecodeResult feed(const QByteArray &line, double timeTag = noon)
    {
        return decodeLine(decoder, line + "\r\n", timeTag, deviceId, 17.5);
    }

    // Decoded times of the position items of all results, in order.
    static std::vector<double> positionTimes(const std::vector<DecodeResult> &results)
    {
        std::vector<double> times;
        for (const DecodeResult &result : results) {
            for (const auto &item : result.items) {
                if (const auto *pos = dynamic_cast<const RawDataPos *>(item.get()))
                    times.push_back(pos->getDecodedTime());
            }
        }
        return times;
    }

    static const RawDataPos *onlyPosition(const DecodeResult &result)
    {
        if (result.items.size() != 1)
            return nullptr;
        return dynamic_cast<const RawDataPos *>(result.items.front().get());
    }

    const qint32 deviceId = 12;
    DecoderNMEA decoder;
};

} // namespace

TEST_F(DecoderNMEATest, KindAndGrouping)
{
    EXPECT_EQ(decoder.kind(), 107);
    EXPECT_EQ(decoder.groupingMode(), 0);
    EXPECT_EQ(decoder.fragmentSize(), 0);
}

TEST_F(DecoderNMEATest, PacketsThatAreNotSentencesGiveStatusOne)
{
    configure({});
    for (const QByteArray &line : { QByteArray(), QByteArray("$GPRMC,1,2,3"), QByteArray("garbage"),
             QByteArray("$GPGGA,,,,,,0,,,,M,,M,,*66") }) {
        const DecodeResult result = decodeLine(decoder, line, 1234.5);
        EXPECT_EQ(result.status, 1) << line.constData();
        EXPECT_EQ(result.messageId, 0);
        EXPECT_EQ(result.decoderKind, 107);
        EXPECT_TRUE(result.items.empty());
        EXPECT_EQ(result.timeTag, 1234.5);
        EXPECT_EQ(result.keepFlag, 0);
    }
    // A null pointer with a count reads as no bytes.
    DecoderPacket packet;
    packet.byteCount = 10;
    EXPECT_EQ(decoder.decode(packet).status, 1);
}

TEST_F(DecoderNMEATest, GgaGivesAPositionItem)
{
    configure({});
    const DecodeResult result = feed(gga(123519));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.messageId, 10100);
    EXPECT_EQ(result.decoderKind, 107);
    const RawDataPos *pos = onlyPosition(result);
    ASSERT_NE(pos, nullptr);
    EXPECT_NEAR(pos->getLatitude(), 48.1173, 1e-12);
    EXPECT_NEAR(pos->getLongitude(), 11.516666667, 1e-9);
    EXPECT_NEAR(pos->getZ(), 592.3, 1e-9);
    EXPECT_EQ(pos->getPositionMode(), 1);
    EXPECT_FALSE(pos->hasErrors());
    EXPECT_EQ(pos->getSource(), Tvl::Data::IRawData::Source(deviceId, 0));
    EXPECT_EQ(pos->getTimeTag(), noon);
    EXPECT_DOUBLE_EQ(pos->getDecodedTime(), secondsOf(123519));
}

TEST_F(DecoderNMEATest, WithoutErrorSentencesEveryGgaGivesItsPositionAtOnce)
{
    configure({});
    for (int t = 120000; t < 120010; ++t) {
        const DecodeResult result = feed(gga(t));
        ASSERT_NE(onlyPosition(result), nullptr) << t;
        EXPECT_EQ(result.keepFlag, 0);
    }
}

TEST_F(DecoderNMEATest, PositionWaitsForTheErrorSentenceOfItsTime)
{
    configure({});
    // The first position, before any error sentence, goes out at once.
    ASSERT_NE(onlyPosition(feed(gga(120000))), nullptr);

    const DecodeResult firstErrors = feed(gst(120000));
    EXPECT_TRUE(firstErrors.items.empty());
    EXPECT_EQ(firstErrors.keepFlag, 1);
    EXPECT_EQ(firstErrors.status, 0);
    EXPECT_EQ(firstErrors.messageId, 10111);

    const DecodeResult held = feed(gga(120001));
    EXPECT_TRUE(held.items.empty());
    EXPECT_EQ(held.keepFlag, 1);
    EXPECT_EQ(held.status, 0);
    EXPECT_EQ(held.messageId, 10100);

    const DecodeResult paired = feed(gst(120001, "0.70,0.49,1.1"));
    EXPECT_EQ(paired.messageId, 10111);
    const RawDataPos *pos = onlyPosition(paired);
    ASSERT_NE(pos, nullptr);
    EXPECT_DOUBLE_EQ(pos->getDecodedTime(), secondsOf(120001));
    ASSERT_TRUE(pos->hasErrors());
    EXPECT_EQ(pos->getErrorX(), 0.49);
    EXPECT_EQ(pos->getErrorY(), 0.70);
    EXPECT_EQ(pos->getErrorZ(), 1.1);
    EXPECT_EQ(pos->values()[5].unitCode, 100);
}

TEST_F(DecoderNMEATest, ErrorSentenceBeforeItsPosition)
{
    configure({});
    EXPECT_TRUE(feed(gst(120000)).items.empty());
    const DecodeResult result = feed(gga(120000));
    const RawDataPos *pos = onlyPosition(result);
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(result.messageId, 10100);
    EXPECT_EQ(pos->getErrorY(), 4.7);
    EXPECT_EQ(pos->getErrorZ(), 5.3);
}

// Once error sentences stop, no position may be lost and the delay must end.
TEST_F(DecoderNMEATest, PositionsContinueWhenErrorSentencesStop)
{
    configure({});
    std::vector<DecodeResult> results;
    for (int t = 120000; t < 120003; ++t) {
        results.push_back(feed(gga(t)));
        results.push_back(feed(gst(t)));
    }
    for (int t = 120003; t < 120008; ++t)
        results.push_back(feed(gga(t)));

    std::vector<double> expected;
    for (int t = 120000; t < 120008; ++t)
        expected.push_back(secondsOf(t));
    EXPECT_EQ(positionTimes(results), expected);

    // The position after the last error sentence waits once, then goes out without errors
    // together with the next one; later ones go out at once.
    EXPECT_TRUE(results[6].items.empty());
    ASSERT_EQ(results[7].items.size(), 2u);
    const auto *late = dynamic_cast<const RawDataPos *>(results[7].items[0].get());
    ASSERT_NE(late, nullptr);
    EXPECT_DOUBLE_EQ(late->getDecodedTime(), secondsOf(120003));
    EXPECT_FALSE(late->hasErrors());
    for (std::size_t i = 8; i < results.size(); ++i) {
        EXPECT_EQ(results[i].items.size(), 1u) << i;
        EXPECT_EQ(results[i].keepFlag, 0) << i;
    }
}

TEST_F(DecoderNMEATest, ErrorSentencesAtALowerRateLoseNoPosition)
{
    configure({});
    std::vector<DecodeResult> results;
    std::vector<double> expected;
    for (int t = 120000; t < 120012; ++t) {
        results.push_back(feed(gga(t)));
        expected.push_back(secondsOf(t));
        if (t % 4 == 0)
            results.push_back(feed(gst(t)));
    }
    results.push_back(feed(gga(120012)));
    expected.push_back(secondsOf(120012));
    std::vector<double> times = positionTimes(results);
    // The newest position may still wait for its errors.
    if (times.size() + 1 == expected.size())
        expected.pop_back();
    EXPECT_EQ(times, expected);
}

TEST_F(DecoderNMEATest, LaterErrorSentenceReleasesAHeldPosition)
{
    configure({});
    feed(gga(120000));
    feed(gst(120000));
    EXPECT_TRUE(feed(gga(120001)).items.empty());
    // The error sentence of 12:00:01 never comes; that of 12:00:02 comes before its position.
    const DecodeResult released = feed(gst(120002, "0.5,0.6,0.7"));
    const RawDataPos *pos = onlyPosition(released);
    ASSERT_NE(pos, nullptr);
    EXPECT_DOUBLE_EQ(pos->getDecodedTime(), secondsOf(120001));
    EXPECT_FALSE(pos->hasErrors());
    EXPECT_EQ(released.keepFlag, 1);

    const DecodeResult paired = feed(gga(120002));
    const RawDataPos *next = onlyPosition(paired);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getErrorY(), 0.5);
}

TEST_F(DecoderNMEATest, GllNeedsToBeChosen)
{
    const QByteArray gll = "$ECGLL,5119.881,N,00125.169,E,164326,A,D*52";
    configure({});
    EXPECT_TRUE(feed(gll).items.empty());
    EXPECT_EQ(feed(gll).status, 1);
    EXPECT_NE(onlyPosition(feed(gga(164326))), nullptr);

    configure({ { QStringLiteral("PosMessageID"), 10124 } });
    const DecodeResult fromGll = feed(gll);
    const RawDataPos *pos = onlyPosition(fromGll);
    ASSERT_NE(pos, nullptr);
    EXPECT_NEAR(pos->getLatitude(), 51.33135, 1e-12);
    EXPECT_EQ(pos->getPositionMode(), 2);
    EXPECT_TRUE(feed(gga(164327)).items.empty());
}

TEST_F(DecoderNMEATest, HeadingSentenceNeedsToBeChosen)
{
    const QByteArray hdt = "$GPHDT,274.07,T*03";
    configure({});
    EXPECT_TRUE(feed(hdt).items.empty());

    configure({ { QStringLiteral("MotionMessageID"), 10105 } });
    DecodeResult result = feed(hdt);
    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_EQ(result.messageId, 10105);
    auto *motion = dynamic_cast<const Tvl::Data::RawDataMotion *>(result.items[0].get());
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(motion->getHeading(), 274.07);
    EXPECT_EQ(motion->validMask(), 4);
    EXPECT_FALSE(motion->isValid());

    configure(
        { { QStringLiteral("MotionMessageID"), 10105 }, { QStringLiteral("FillZeroPRH"), true } });
    result = feed(hdt);
    motion = dynamic_cast<const Tvl::Data::RawDataMotion *>(result.items[0].get());
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(motion->validMask(), 15);
    EXPECT_EQ(motion->getPitch(), 0.0);
    EXPECT_EQ(motion->getRoll(), 0.0);
    EXPECT_EQ(motion->getHeave(), 0.0);
}

// A heading sentence without a heading solution must not report heading 0.
TEST_F(DecoderNMEATest, EmptyHeadingGivesNoItem)
{
    configure({ { QStringLiteral("MotionMessageID"), 10105 } });
    const DecodeResult result = feed("$GPHDT,,T*1B");
    EXPECT_TRUE(result.items.empty());
    EXPECT_EQ(result.status, 1);
}

TEST_F(DecoderNMEATest, CourseBecomesHeadingOnlyWhenChosen)
{
    const QByteArray vtg = "$GPVTG,054.7,T,034.4,M,010.0,N,018.5,K*46";
    configure({});
    feed(gga(120000));
    EXPECT_TRUE(feed(vtg).items.empty());

    configure({ { QStringLiteral("MotionMessageID"), 10112 } });
    feed(gga(120005));
    const DecodeResult result = feed(vtg);
    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_EQ(result.messageId, 10112);
    const auto *motion = dynamic_cast<const Tvl::Data::RawDataMotion *>(result.items[0].get());
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(motion->getHeading(), 54.7);
    EXPECT_EQ(motion->validMask(), 15);
    EXPECT_EQ(motion->getPitch(), 0.0);
    // The sentence has no time: that of the last position sentence.
    EXPECT_DOUBLE_EQ(motion->getDecodedTime(), secondsOf(120005));

    EXPECT_TRUE(feed("$GNVTG,,T,,M,0.031,N,0.058,K,A*32").items.empty());
}

TEST_F(DecoderNMEATest, AttitudeSentenceWithErrors)
{
    configure({});
    const DecodeResult result
        = feed("$PASHR,120000.000,010.51,T,+00.39,-00.79,-00.84,0.151,0.075,0.555,1,0*03");
    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_EQ(result.messageId, 10113);
    const auto *motion = dynamic_cast<const Tvl::Data::RawDataMotion *>(result.items[0].get());
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(motion->getHeading(), 10.51);
    EXPECT_EQ(motion->getRoll(), 0.39);
    EXPECT_EQ(motion->getPitch(), -0.79);
    EXPECT_EQ(motion->getHeave(), -0.84);
    EXPECT_EQ(motion->getRollError(), 0.151);
    EXPECT_EQ(motion->getPitchError(), 0.075);
    EXPECT_EQ(motion->getHeadingError(), 0.555);
    EXPECT_TRUE(motion->hasHeaveError());
    EXPECT_DOUBLE_EQ(motion->getDecodedTime(), secondsOf(120000));
}

TEST_F(DecoderNMEATest, DepthTimeUsblAndBaselineItems)
{
    configure({});
    DecodeResult result = feed("$INDPT,2.2,0.5*47");
    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_EQ(result.messageId, 10107);
    const auto *sbe = dynamic_cast<const Tvl::Data::RawDataSbe *>(result.items[0].get());
    ASSERT_NE(sbe, nullptr);
    EXPECT_EQ(sbe->getDepth(), 2.2);
    EXPECT_EQ(sbe->getDraft(), 0.5);
    EXPECT_FALSE(sbe->isValid());

    result = feed("$GNZDA,181141.00,19,06,2015,00,00*7C");
    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_EQ(result.messageId, 10115);
    const auto *time = dynamic_cast<const Tvl::Data::RawDataTime *>(result.items[0].get());
    ASSERT_NE(time, nullptr);
    EXPECT_DOUBLE_EQ(time->getDecodedTime(), 1434737501.0);
    EXPECT_EQ(time->getSecondsSinceStart(), 17.5);
    EXPECT_EQ(time->getTimeInfoText(), QStringLiteral("$GNZDA,181141.00,19,06,2015,00,00"));

    result = feed("$PSIMSSB,120000.432,M44,A,,C,H,M,-1.6,-2.4,25.7,0.5,T,0.2,N*00");
    ASSERT_EQ(result.items.size(), 1u);
    const auto *usbl = dynamic_cast<const Tvl::Data::RawDataUsbl *>(result.items[0].get());
    ASSERT_NE(usbl, nullptr);
    EXPECT_EQ(usbl->getSource(), Tvl::Data::IRawData::Source(deviceId, 44));
    EXPECT_EQ(usbl->getForward(), -2.4);
    EXPECT_EQ(usbl->getStarboard(), -1.6);
    EXPECT_EQ(usbl->getDown(), 25.7);
    EXPECT_EQ(usbl->getStatus(), 1u | 2u | 8u);

    result = feed("$PTNL,AVR,120059.6,+149.4688,Yaw,+0.0134,Tilt,,,60.191,3,2.5,6*00");
    ASSERT_EQ(result.items.size(), 2u);
    const auto *heading = dynamic_cast<const Tvl::Data::RawDataMotion *>(result.items[0].get());
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->getHeading(), 149.4688);
    const auto *aux = dynamic_cast<const Tvl::Data::RawDataAux *>(result.items[1].get());
    ASSERT_NE(aux, nullptr);
    ASSERT_EQ(aux->values().size(), 2u);
    EXPECT_EQ(aux->values()[0].itemType, 23);
    EXPECT_EQ(aux->values()[0].unitCode, 300);
    EXPECT_EQ(aux->values()[0].value.toDouble(), 0.0134);
    EXPECT_EQ(aux->values()[0].key, QByteArray("T23O0"));
    EXPECT_EQ(aux->values()[1].itemType, 26);
    EXPECT_EQ(aux->values()[1].value.toDouble(), 60.191);
}

// Every packet is read on its own: a shorter sentence after a longer one carries nothing of
// it, and bytes beyond ASCII are their Latin-1 characters.
TEST_F(DecoderNMEATest, EachPacketIsReadOnItsOwn)
{
    configure({});
    const auto timeText = [this](const QByteArray &line) -> QString {
        const DecodeResult result = feed(line);
        const auto *time = result.items.size() == 1
            ? dynamic_cast<const Tvl::Data::RawDataTime *>(result.items[0].get())
            : nullptr;
        return time ? time->getTimeInfoText() : QStringLiteral("<no time item>");
    };

    ASSERT_NE(onlyPosition(feed(gga(123519))), nullptr);
    EXPECT_EQ(timeText("$GNZDA,181141.00,19,06,2015,00,00*7C"),
        QStringLiteral("$GNZDA,181141.00,19,06,2015,00,00"));
    EXPECT_EQ(timeText("$GNZDA,181141,19,06,2015,00,00"),
        QStringLiteral("$GNZDA,181141,19,06,2015,00,00"));
    EXPECT_EQ(timeText("$GNZDA,181141,19,06,2015,\xb0\xe9,00"),
        QStringLiteral("$GNZDA,181141,19,06,2015,") + QChar(0xb0) + QChar(0xe9)
            + QStringLiteral(",00"));

    EXPECT_EQ(decodeLine(decoder, QByteArray(), noon).status, 1);
    EXPECT_EQ(decodeLine(decoder, QByteArray("$"), noon).status, 1);
    const DecodeResult again = feed(gga(123520));
    const RawDataPos *pos = onlyPosition(again);
    ASSERT_NE(pos, nullptr);
    EXPECT_NEAR(pos->getLatitude(), 48.1173, 1e-12);
    EXPECT_DOUBLE_EQ(pos->getDecodedTime(), secondsOf(123520));
    EXPECT_EQ(pos->values()[0].key, QByteArray("T13O0"));
    EXPECT_EQ(pos->values()[1].key, QByteArray("T14O0"));
}

TEST_F(DecoderNMEATest, ChecksumTestedOnlyWhenChecked)
{
    const QByteArray good = gga(120000);
    QByteArray wrong = good;
    wrong[wrong.size() - 1] = wrong.at(wrong.size() - 1) == '0' ? '1' : '0';
    const QByteArray missing = good.left(good.indexOf('*'));

    configure({}, 2);
    EXPECT_NE(onlyPosition(feed(good)), nullptr);
    for (const QByteArray &line : { wrong, missing, QByteArray("$GPHDT,274.07,T*04") }) {
        const DecodeResult result = feed(line);
        EXPECT_EQ(result.status, 2) << line.constData();
        EXPECT_EQ(result.messageId, 0);
        EXPECT_EQ(result.decoderKind, 107);
        EXPECT_TRUE(result.items.empty());
    }

    for (int useCheckSum : { 0, 1 }) {
        DecoderNMEA unchecked;
        Tvl::SurveyConfig::Devices::sDriverSettings settings;
        settings.useCheckSum = useCheckSum;
        unchecked.configure(settings, {});
        EXPECT_EQ(decodeLine(unchecked, wrong, noon).items.size(), 1u) << useCheckSum;
        EXPECT_EQ(decodeLine(unchecked, missing, noon).items.size(), 1u) << useCheckSum;
    }
}

// Two sentences run into one line when a device injects one into the other.
TEST_F(DecoderNMEATest, CollidedSentencesFailTheChecksum)
{
    // A time sentence injected into the altitude of a position sentence.
    const QByteArray collided = "$GPGGA,131519.00,4153.85990,N,08738.63638,W,2,12,0.95,21"
                                "$GPZDA,131519.00,03,02,2016,00,00*6C";
    DecoderNMEA unchecked;
    unchecked.configure({}, {});
    // Unchecked, the remains read as a position at a wrong height.
    const DecodeResult misread = decodeLine(unchecked, collided, noon);
    ASSERT_EQ(misread.items.size(), 1u);
    const auto *pos = dynamic_cast<const RawDataPos *>(misread.items[0].get());
    ASSERT_NE(pos, nullptr);
    EXPECT_NE(pos->getZ(), 218.1 - 33.8);

    configure({}, 2);
    const DecodeResult result = feed(collided);
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.items.empty());
}

TEST_F(DecoderNMEATest, PositionWithoutAltitudeHasNoHeight)
{
    configure({});
    const DecodeResult result
        = feed(withChecksum("$GPGGA,120000.00,4807.038,N,01131.000,E,1,08,0.9,,M,,M,,"));
    const RawDataPos *pos = onlyPosition(result);
    ASSERT_NE(pos, nullptr);
    EXPECT_FALSE(pos->values()[2].value.isValid());
    EXPECT_NEAR(pos->getLatitude(), 48.1173, 1e-12);
    // A fix without a position gives nothing.
    EXPECT_TRUE(feed(withChecksum("$GPGGA,120001.00,,,,,0,00,,,M,,M,,")).items.empty());
}
