/*
 * Builds simulator sentences with the writer functions, decodes them and compares the resulting
 * items with the values put in. The exact text of two sentences is checked first, because a round
 * trip alone would not notice a writer and a decoder that share the same wrong field order. The
 * other cases cover the beam geometry of a flat-bottom ping, the optional error groups of position
 * and motion, and sentences that must be refused with status 1 and no items.
 */
#include "decode/decoders/DecoderTvlSimu.h"
#include "decode/decoders/TvlSimuSentences.h"

#include "NmeaTestUtil.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataSbe.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tvl::Decode;
using namespace Tvl::Data;
using Tvl::Decode::Testing::decodeLine;

namespace {

constexpr double timeTag = 1700000000.0;
// 2023-06-05 12:30:15.250 UTC
constexpr double sentenceTime = 1685968215.25;

// Each sentence gets a new decoder, so nothing can carry over from one to the next. Device 4 is
// the source that the read-back checks expect.
DecodeResult decodeText(const QString &sentence)
{
    DecoderTvlSimu decoder;
    return decodeLine(decoder, sentence.toLatin1(), timeTag, 4);
}

} // namespace

TEST(DecoderTvlSimuTest, WritersFollowTheFieldLayout)
{
    EXPECT_EQ(writeSbeSentence(sentenceTime, 3, 12, 10.5, 1480.0, 0.75, 33.0),
        QStringLiteral("$TVLSBE,1,2023-06-05,12:30:15.250,3,12,10.500,1480.000,0.750,33.000,"
                       "0,0,0,0,0\r\n"));
    // The arguments and the text differ in order. Longitude 4.5 is passed before latitude 52.25
    // but written after it, and pitch 1, roll 2, heading 3 are written as heading, pitch, roll.
    EXPECT_EQ(writeSimuSentence(sentenceTime, 4.5, 52.25, 1.5, 4, 1, 2, 3, 0.5),
        QStringLiteral("$TVLSIMU,1,2023-06-05,12:30:15.250,52.2500000000,4.5000000000,1.500,4,"
                       "0,0,0,3.000,1.000,2.000,0.500,0,0,0,0,0,0,0\r\n"));
}

TEST(DecoderTvlSimuTest, FlatBottomPingBeams)
{
    // Ping 77 has five beams at sound velocity 1500, over a width of 20 m at 10 m depth, with
    // intensity 40 and quality 3.
    const auto result
        = decodeText(writeMbeSentence(sentenceTime, 77, 5, 1500.0, 20.0, 10.0, 40.0, 3));
    EXPECT_EQ(result.messageId, 10302);
    EXPECT_EQ(result.decoderKind, 115);
    ASSERT_EQ(result.items.size(), 1U);
    const auto ping = std::dynamic_pointer_cast<RawDataMbe>(result.items[0]);
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->pingNumber(), 77U);
    EXPECT_EQ(ping->txFrequency(), 300000);
    ASSERT_EQ(ping->beams().size(), 5U);
    // Across-track -10, -5, 0, 5, 10 m at 10 m depth.
    const double angles[] = { 45.0, 26.565051177077990, 0.0, -26.565051177077990, -45.0 };
    // The spacing is 20 / (5 - 1) = 5 m. The angle has the opposite sign to the across-track
    // position: -10 m at 10 m depth gives atan(10 / 10) = +45 degrees, and -5 m gives atan(5 / 10)
    // = 26.565.
    const double across[] = { -10.0, -5.0, 0.0, 5.0, 10.0 };
    for (int i = 0; i < 5; ++i) {
        const MbeBeam &beam = ping->beams()[size_t(i)];
        EXPECT_EQ(beam.beamNumber, i + 1);
        EXPECT_NEAR(beam.beamAngle, angles[i], 1e-5) << i;
        // Travel time is two-way: twice the slant range divided by the sound velocity.
        EXPECT_NEAR(beam.travelTime, 2.0 * std::hypot(across[i], 10.0) / 1500.0, 1e-12) << i;
        EXPECT_FLOAT_EQ(beam.intensity, 40.0F);
        EXPECT_FLOAT_EQ(beam.quality, 3.0F);
    }
    EXPECT_EQ(ping->beams()[2].beamAngle, 0.0F);
    EXPECT_NEAR(ping->beams()[2].travelTime, 20.0 / 1500.0, 1e-12);
    // This value is a literal, so the edge beam is also checked apart from the formula in the
    // loop: 2 x 14.1421 / 1500 = 0.0188562 s.
    EXPECT_NEAR(ping->beams()[0].travelTime, 0.018856180831641266, 1e-12);
}

TEST(DecoderTvlSimuTest, NoOrNegativeBeamCountGivesAPingWithoutBeams)
{
    // A count of zero or below is a valid ping without beams, not a refused sentence, so an item
    // must still come out.
    for (const int count : { 0, -3 }) {
        const auto result
            = decodeText(writeMbeSentence(sentenceTime, 1, count, 1500.0, 20.0, 10.0, 0.0, 0));
        ASSERT_EQ(result.items.size(), 1U);
        EXPECT_TRUE(std::dynamic_pointer_cast<RawDataMbe>(result.items[0])->beams().empty());
    }
}

// A flat-bottom ping spreads its beams over the width from one edge to the other, which a
// single beam cannot do: such a sentence is refused rather than published with beams whose
// angle and travel time are not numbers.
TEST(DecoderTvlSimuTest, SingleBeamOrImpossibleBeamCountIsRefused)
{
    // The beams value is only compared when decoded is true. A refused row must give status 1,
    // message 0 and no items.
    struct Case
    {
        qint32 beamCount;
        double width;
        bool decoded;
        size_t beams;
    };
    // With n beams the spacing is width / (n - 1), which has no value for n = 1, and a width of 0
    // does not rescue that case. The rows 65535 and 65536 sit on either side of the upper limit,
    // so moving the limit by one breaks one of them.
    const Case cases[] = {
        { 1, 20.0, false, 0 },
        { 1, 0.0, false, 0 },
        { 2, 20.0, true, 2 },
        { 0, 20.0, true, 0 },
        // No sounder gives more beams than this: a larger count is a damaged sentence.
        { 65535, 20.0, true, 65535 },
        { 65536, 20.0, false, 0 },
        { 20315000, 20.0, false, 0 },
    };
    for (const Case &c : cases) {
        const auto result = decodeText(
            writeMbeSentence(sentenceTime, 9, c.beamCount, 1500.0, c.width, 10.0, 1.0, 1));
        // Names the beam count in every failure message of this row, since the rows share the same
        // checks.
        SCOPED_TRACE(c.beamCount);
        if (!c.decoded) {
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.messageId, 0);
            EXPECT_TRUE(result.items.empty());
            continue;
        }
        EXPECT_EQ(result.status, 0);
        ASSERT_EQ(result.items.size(), 1U);
        const auto ping = std::dynamic_pointer_cast<RawDataMbe>(result.items[0]);
        ASSERT_EQ(ping->beams().size(), c.beams);
        // A division by zero would show up here as an infinite or undefined angle or time, even
        // when the number of beams is right.
        for (const MbeBeam &beam : ping->beams()) {
            EXPECT_TRUE(std::isfinite(beam.beamAngle));
            EXPECT_TRUE(std::isfinite(beam.travelTime));
        }
    }
}

TEST(DecoderTvlSimuTest, SimuWithoutErrorsReadsBack)
{
    // The tolerances follow the decimals in the text: ten for latitude and longitude, three for
    // height, attitude and heave. The negative latitude and roll check that signs survive.
    const auto result = decodeText(writeSimuSentence(
        sentenceTime, 4.1234567891, -52.9876543219, 12.345, 4, 1.5, -2.25, 271.125, 0.4));
    EXPECT_EQ(result.messageId, 10300);
    ASSERT_EQ(result.items.size(), 2U);
    const auto pos = std::dynamic_pointer_cast<RawDataPos>(result.items[0]);
    const auto motion = std::dynamic_pointer_cast<RawDataMotion>(result.items[1]);
    ASSERT_TRUE(pos && motion);
    EXPECT_NEAR(pos->getLongitude(), 4.1234567891, 1e-10);
    EXPECT_NEAR(pos->getLatitude(), -52.9876543219, 1e-10);
    EXPECT_NEAR(pos->getZ(), 12.345, 1e-3);
    EXPECT_EQ(pos->getPositionMode(), 4);
    // All error fields of this sentence are zero, which reads as no errors given rather than as
    // errors of size zero.
    EXPECT_FALSE(pos->hasErrors());
    EXPECT_NEAR(motion->getPitch(), 1.5, 1e-3);
    EXPECT_NEAR(motion->getRoll(), -2.25, 1e-3);
    EXPECT_NEAR(motion->getHeading(), 271.125, 1e-3);
    EXPECT_NEAR(motion->getHeave(), 0.4, 1e-3);
    EXPECT_FALSE(motion->hasErrors());
    EXPECT_NEAR(pos->getDecodedTime(), sentenceTime, 1e-3);
    EXPECT_EQ(pos->getSource().first, 4);
    EXPECT_EQ(pos->getSource().second, 0);
}

TEST(DecoderTvlSimuTest, SimuWithErrorsReadsBackEveryError)
{
    // Every error has a value of its own, so two swapped fields would be noticed. The last seven
    // arguments are the position errors X, Y, Z, then pitch, roll, heading and heave.
    const auto result = decodeText(writeSimuSentenceWithErrors(sentenceTime, 4.5, 52.1, 1.0, 2, 1.0,
        2.0, 3.0, 0.5, 0.0123, 0.0456, 0.0789, 0.011, 0.022, 0.033, 0.044));
    ASSERT_EQ(result.items.size(), 2U);
    const auto pos = std::dynamic_pointer_cast<RawDataPos>(result.items[0]);
    const auto motion = std::dynamic_pointer_cast<RawDataMotion>(result.items[1]);
    ASSERT_TRUE(pos->hasErrors());
    EXPECT_NEAR(pos->getErrorX(), 0.0123, 1e-4);
    EXPECT_NEAR(pos->getErrorY(), 0.0456, 1e-4);
    EXPECT_NEAR(pos->getErrorZ(), 0.0789, 1e-4);
    ASSERT_TRUE(motion->hasPitchError() && motion->hasRollError() && motion->hasHeadingError()
        && motion->hasHeaveError());
    EXPECT_NEAR(motion->getPitchError(), 0.011, 1e-3);
    EXPECT_NEAR(motion->getRollError(), 0.022, 1e-3);
    EXPECT_NEAR(motion->getHeadingError(), 0.033, 1e-3);
    EXPECT_NEAR(motion->getHeaveError(), 0.044, 1e-3);
}

TEST(DecoderTvlSimuTest, OneNonZeroErrorFieldAddsTheWholeGroup)
{
    // Only the Y error is non-zero. That is enough to set the position errors as a group, so X
    // reads back as a real 0.0, while the motion group stays absent because its own four fields
    // are all zero.
    const auto result = decodeText(writeSimuSentenceWithErrors(
        sentenceTime, 4.5, 52.1, 1.0, 2, 1.0, 2.0, 3.0, 0.5, 0.0, 0.5, 0.0, 0.0, 0.0, 0.0, 0.0));
    const auto pos = std::dynamic_pointer_cast<RawDataPos>(result.items[0]);
    const auto motion = std::dynamic_pointer_cast<RawDataMotion>(result.items[1]);
    ASSERT_TRUE(pos->hasErrors());
    EXPECT_DOUBLE_EQ(pos->getErrorX(), 0.0);
    EXPECT_DOUBLE_EQ(pos->getErrorY(), 0.5);
    EXPECT_FALSE(motion->hasErrors());
}

TEST(DecoderTvlSimuTest, SoundingReadsBackInItsSlot)
{
    // Ping number 4000000000 is above 2147483647, the largest signed 32-bit value, so it only
    // survives if writer and decoder both treat it as unsigned.
    const auto result
        = decodeText(writeSbeSentence(sentenceTime, 3, 4000000000U, 23.456, 1487.5, 1.25, 77.0));
    EXPECT_EQ(result.messageId, 10303);
    ASSERT_EQ(result.items.size(), 1U);
    const auto sounding = std::dynamic_pointer_cast<RawDataSbe>(result.items[0]);
    ASSERT_TRUE(sounding);
    // The slot number from the sentence becomes the second part of the source.
    EXPECT_EQ(sounding->getSource().second, 3);
    EXPECT_EQ(sounding->getPingNumber(), 4000000000U);
    EXPECT_NEAR(sounding->getDepth(), 23.456, 1e-3);
    EXPECT_NEAR(sounding->getSoundVelocity(), 1487.5, 1e-3);
    EXPECT_NEAR(sounding->getDraft(), 1.25, 1e-3);
    EXPECT_NEAR(sounding->getIntensity(), 77.0, 1e-3);
}

TEST(DecoderTvlSimuTest, WrongFieldCountsGiveNothing)
{
    QString sbe = writeSbeSentence(sentenceTime, 3, 1, 1, 1, 1, 1);
    // Drops the trailing carriage return and line feed, so that the edits below change the number
    // of fields and nothing else.
    sbe.chop(2);
    // In order: one field too many, one too few, a ping sentence cut after its first field, and an
    // unknown sentence name.
    for (const QString &line : { sbe + QStringLiteral(",0"), sbe.left(sbe.lastIndexOf(',')),
             QStringLiteral("$TVLMBE,1"), QStringLiteral("$XYZ,1,2,3") }) {
        const auto result = decodeText(line);
        EXPECT_EQ(result.status, 1) << line.toStdString();
        EXPECT_TRUE(result.items.empty());
    }
}
