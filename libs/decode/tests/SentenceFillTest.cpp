/*
 * Checks how the fields of a ParsedSentence end up in the raw data records. Each test sets one or
 * more groups of fields with their valid flags, calls the matching fill function and reads the
 * record back. The flags decide what is stored: a group that is not valid is left out, even though
 * its fields have values.
 */
#include "decode/parsers/SentenceFill.h"

#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataTime.h"
#include "data/raw/RawDataUsbl.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;
using Tvl::Data::IRawData;

namespace {

ParsedSentence timedSentence()
{
    ParsedSentence sentence;
    sentence.sentenceId = 10100;
    // 2015-06-19 18:11:41 UTC, the same moment as the ZDA text used further down.
    sentence.time.set(1434737501.0);
    return sentence;
}

} // namespace

TEST(SentenceFillTest, PositionGeographicOrGrid)
{
    ParsedSentence sentence = timedSentence();
    sentence.positionValid = true;
    sentence.x = 11.5;
    sentence.y = 48.1;
    sentence.height = 592.3;
    sentence.heightValid = true;
    sentence.quality = 4;
    sentence.diffAge = 1.5;

    Tvl::Data::RawDataPos geographic;
    // The last two arguments appear in the source in reverse order: 2 and 9 give Source(9, 2).
    fillRawDataPos(geographic, sentence, 1000.0, 2, 9);
    EXPECT_EQ(geographic.getSource(), IRawData::Source(9, 2));
    EXPECT_EQ(geographic.getTimeTag(), 1000.0);
    EXPECT_EQ(geographic.getDecodedTime(), 1434737501.0);
    EXPECT_TRUE(geographic.isGeographic());
    // y holds the latitude and x the longitude; swapping them would go unnoticed in a test with
    // equal values.
    EXPECT_EQ(geographic.getLatitude(), 48.1);
    EXPECT_EQ(geographic.getLongitude(), 11.5);
    EXPECT_EQ(geographic.getZ(), 592.3);
    EXPECT_EQ(geographic.getPositionMode(), 4);
    EXPECT_EQ(geographic.getDiffAge(), 1.5);

    // Only this flag changes, so the same x and y are now read as grid coordinates.
    sentence.isGeographic = false;
    Tvl::Data::RawDataPos grid;
    fillRawDataPos(grid, sentence, 1000.0, 0, 9);
    EXPECT_FALSE(grid.isGeographic());
    EXPECT_EQ(grid.getX(), 11.5);
    // Index 2 is the height entry, after the two coordinates.
    EXPECT_EQ(grid.values()[2].unitCode, 100);

    // A separate step on a record that is already filled; fillRawDataPos has not been asked for
    // errors.
    fillPositionErrors(grid, sentence);
    EXPECT_TRUE(grid.hasErrors());
}

TEST(SentenceFillTest, PositionWithoutHeightLeavesTheHeightUnfilled)
{
    ParsedSentence sentence = timedSentence();
    sentence.positionValid = true;
    sentence.x = 11.5;
    sentence.y = 48.1;
    Tvl::Data::RawDataPos pos;
    fillRawDataPos(pos, sentence, 0.0, 0, 1);
    // The height entry exists but holds no value. getZ() then returns 0.0, so only the entry
    // itself tells a missing height from a real height of zero.
    EXPECT_FALSE(pos.values()[2].value.isValid());
    EXPECT_EQ(pos.getZ(), 0.0);
    EXPECT_EQ(pos.getLatitude(), 48.1);
}

TEST(SentenceFillTest, UntimedSentenceClearsTheDecodedTime)
{
    ParsedSentence sentence;
    sentence.courseValid = true;
    sentence.course = 54.7;
    Tvl::Data::RawDataMotion motion;
    // An old time is put in first, so that the test can tell clearing from leaving the field
    // alone.
    motion.setDecodedTime(5.0);
    fillHeadingFromCourse(motion, sentence, 7.0, 0, 1, false);
    // Without a decoded time the record is not valid, yet the heading taken from the course is
    // stored.
    EXPECT_FALSE(motion.isValid());
    EXPECT_EQ(motion.getHeading(), 54.7);
    EXPECT_EQ(motion.validMask(), 4);
}

TEST(SentenceFillTest, MotionGroups)
{
    ParsedSentence sentence = timedSentence();
    sentence.attitudeValid = true;
    sentence.pitch = 1.5;
    sentence.roll = -2.5;
    Tvl::Data::RawDataMotion attitudeOnly;
    fillRawData(attitudeOnly, sentence, 0.0, 0, 1);
    // Pitch and roll come with a heave of 0.
    EXPECT_EQ(attitudeOnly.validMask(), 1 | 2 | 8);
    EXPECT_EQ(attitudeOnly.getHeave(), 0.0);

    sentence.heaveValid = true;
    sentence.heave = -0.3;
    sentence.headingValid = true;
    sentence.heading = 12.0;
    Tvl::Data::RawDataMotion all;
    fillRawData(all, sentence, 0.0, 0, 1);
    // All four bits: 1 + 2 + 4 + 8. The heave is now the measured -0.3 instead of the substitute
    // 0.
    EXPECT_EQ(all.validMask(), 15);
    EXPECT_EQ(all.getHeave(), -0.3);
    EXPECT_EQ(all.getHeading(), 12.0);
}

TEST(SentenceFillTest, DepthUsblTimeAndBaseline)
{
    // One sentence collects the fields of all the groups below, and each fill function picks out
    // its own.
    ParsedSentence sentence = timedSentence();
    sentence.depthValid = true;
    sentence.depth = 2.4;
    Tvl::Data::RawDataSbe sbe;
    fillRawDataSbe(sbe, sentence, 0.0, 0, 1);
    EXPECT_EQ(sbe.getDepth(), 2.4);
    // A depth alone does not bring a draft with it.
    EXPECT_FALSE(sbe.hasDraft());

    sentence.usblForward = 1.0;
    sentence.usblStarboard = 2.0;
    sentence.usblDown = 3.0;
    sentence.usblError = 0.4;
    sentence.usblFixGood = false;
    sentence.usblNotVesselOriented = true;
    Tvl::Data::RawDataUsbl usbl;
    fillRawDataUsbl(usbl, sentence, 0.0, 44, 1);
    EXPECT_EQ(usbl.getSource().second, 44);
    EXPECT_EQ(usbl.getPosition().z, 3.0);
    EXPECT_EQ(usbl.getError(), 0.4);
    EXPECT_EQ(usbl.getStatus(), 4u);

    sentence.timeMessageText = QStringLiteral("$GNZDA,181141.00,19,06,2015,00,00");
    Tvl::Data::RawDataTime time;
    // Takes no index, unlike the other fill functions: 42.5 is the time since the start, and the
    // source gets index 0.
    fillRawDataTime(time, sentence, 10.0, 42.5, 3);
    EXPECT_EQ(time.getSource(), IRawData::Source(3, 0));
    EXPECT_EQ(time.getSecondsSinceStart(), 42.5);
    EXPECT_EQ(time.getTimeInfoText(), sentence.timeMessageText);
    EXPECT_EQ(time.getDecodedTime(), 1434737501.0);

    Tvl::Data::RawDataAux aux;
    fillBaselineValues(aux, sentence, 0.0, 0, 1);
    // Without baselineValid nothing is appended, not even empty entries.
    EXPECT_TRUE(aux.values().empty());
    sentence.baselineValid = true;
    sentence.tilt = 0.5;
    sentence.range = 60.2;
    fillBaselineValues(aux, sentence, 0.0, 0, 1);
    // The same record is filled again, now with the flag set, and receives exactly two values.
    ASSERT_EQ(aux.values().size(), 2u);
    EXPECT_EQ(aux.values()[1].key, QByteArray("T26O0"));
    EXPECT_EQ(aux.values()[1].unitCode, 100);
}
