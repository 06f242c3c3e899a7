#include "decode/parsers/NMEAParser.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;

namespace {

// Epoch seconds below are worked out by hand (calendar days since 1970).
constexpr double day20200301 = 1583020800.0;

ParsedSentence parsedAt(const char *sentence, double referenceTime)
{
    NMEAParser parser;
    parser.setReferenceTime(referenceTime);
    return parser.parse(QString::fromLatin1(sentence));
}

ParsedSentence parsed(const char *sentence)
{
    return NMEAParser().parse(QString::fromLatin1(sentence));
}

} // namespace

TEST(NMEAParserTest, SentenceIdsByKey)
{
    const struct
    {
        const char *sentence;
        qint32 id;
    } cases[] = {
        { "$GPGGA,1", 10100 },
        { "$GNGGA,1", 10100 },
        { "$INGGA,1", 10100 },
        { "$GPZDA,1", 10115 },
        { "$HEHDT,1", 10105 },
        { "$PHOCT,01", 10109 },
        { "$GPVTG,1", 10112 },
        { "$PTNL,GGK,1", 10102 },
        { "$GPGGK,1", 10103 },
        { "$GPLLQ,1", 10122 },
        { "$AAS90,1", 10104 },
        { "$GNGST,1", 10111 },
        { "$ECGLL,1", 10124 },
        { "$SDDBT,1", 10108 },
        { "$INDPT,1", 10107 },
        { "$PASHR,1", 10113 },
        { "$PTNL,AVR,1", 10116 },
        { "$VNYCM,1", 10114 },
        { "#BESTGPSPOSA,COM1", 10117 },
        { "$PSIMSSB,1", 10118 },
        { "$PTSAX,1", 10119 },
        { "$PRDID,1", 10120 },
        { "$PFEC,GPatt,1", 10125 },
        { "$PFEC,GPhve,1", 10126 },
        // First key in table order wins within the first 12 characters.
        { "$GPZDA,GGA,1", 10100 },
        // Keys beyond the first 12 characters are not seen.
        { "$GPRMC,12345GGA,1", 0 },
        // Case-sensitive.
        { "$gpgga,1", 0 },
        { "$GPRMC,1", 0 },
        { "$GPHDM,1", 0 },
        { ":0A0FFF -0012F-0123  0456", 10110 },
        { ",:GGA", 0 },
        { "GGA", 0 },
        { "", 0 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(NMEAParser::sentenceId(QString::fromLatin1(c.sentence)), c.id) << c.sentence;
}

TEST(NMEAParserTest, GgaPositionAndHeight)
{
    const ParsedSentence s = parsed("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,"
                                    "M,,*47\r\n");
    EXPECT_EQ(s.sentenceId, 10100);
    EXPECT_TRUE(s.positionValid);
    EXPECT_TRUE(s.isGeographic);
    EXPECT_NEAR(s.y, 48.1173, 1e-12);
    EXPECT_NEAR(s.x, 11.516666667, 1e-9);
    EXPECT_TRUE(s.heightValid);
    EXPECT_NEAR(s.height, 592.3, 1e-9);
    EXPECT_EQ(s.quality, 1);
    EXPECT_EQ(s.satellites, 8);
    EXPECT_EQ(s.diffAge, 0.0);
    // Without a reference time the time is the seconds of the day.
    EXPECT_DOUBLE_EQ(s.time.seconds(), 12 * 3600.0 + 35 * 60 + 19);
}

TEST(NMEAParserTest, SouthAndWestAreNegative)
{
    const ParsedSentence s
        = parsed("$GPGGA,204132.10,4205.733715,S,08802.040978,W,2,08,1.0,221.921,M,,,3,0138*15");
    EXPECT_NEAR(s.y, -(42 + 5.733715 / 60), 1e-12);
    EXPECT_NEAR(s.x, -(88 + 2.040978 / 60), 1e-12);
    EXPECT_EQ(s.quality, 2);
    EXPECT_EQ(s.diffAge, 3.0);
    // No geoid separation: the altitude as it is.
    EXPECT_NEAR(s.height, 221.921, 1e-12);
}

TEST(NMEAParserTest, GgaWithoutTimeIsRejected)
{
    const ParsedSentence s = parsed("$GPGGA,,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47");
    EXPECT_EQ(s.sentenceId, 0);
    EXPECT_FALSE(s.positionValid);
    EXPECT_FALSE(parsed("$GPGGA,,,,,,0,,,,M,,M,,*66").sentenceId != 0);
    // Too few fields.
    EXPECT_EQ(parsed("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M").sentenceId, 0);
}

TEST(NMEAParserTest, TimeOfDayIsPlacedNearTheReference)
{
    const struct
    {
        double reference;
        const char *sentence;
        double expected;
    } cases[] = {
        // 23:59:50 with 00:00:05: the next day.
        { day20200301 + 86390.0,
            "$GPGGA,000005.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*61",
            day20200301 + 86400.0 + 5.0 },
        // 00:00:10 with 23:59:55: the day before.
        { day20200301 + 86400.0 + 10.0,
            "$GPGGA,235955.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*69",
            day20200301 + 86395.0 },
        { day20200301 + 43200.0,
            "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47",
            day20200301 + 45319.0 },
    };
    for (const auto &c : cases) {
        const ParsedSentence s = parsedAt(c.sentence, c.reference);
        ASSERT_EQ(s.sentenceId, 10100) << c.sentence;
        EXPECT_DOUBLE_EQ(s.time.seconds(), c.expected) << c.sentence;
    }
}

TEST(NMEAParserTest, TimeFieldWithoutReferenceIsSecondsOfDay)
{
    const ParsedSentence s
        = parsed("$GPGGA,123456.78,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47");
    EXPECT_NEAR(s.time.seconds(), 45296.78, 1e-9);
    EXPECT_EQ(
        parsed("$GPGGA,126056.78,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,").sentenceId, 0);
    EXPECT_EQ(parsed("$GPGGA,12x,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,").sentenceId, 0);
}

TEST(NMEAParserTest, LatitudeFieldDegreesAndMinutes)
{
    const struct
    {
        const char *latitude;
        double expected;
    } cases[] = {
        { "512.345", 5.20575 },
        { "12.5", 0.0 },
        { "4807", 0.0 },
        { "0000.000", 0.0 },
        { "8959.9999", 89 + 59.9999 / 60 },
    };
    for (const auto &c : cases) {
        const QString sentence = QStringLiteral("$GPGGA,123519,%1,N,01131.000,E,1,08,0.9,545.4,M,"
                                                "46.9,M,,")
                                     .arg(QLatin1String(c.latitude));
        const ParsedSentence s = NMEAParser().parse(sentence);
        EXPECT_TRUE(s.positionValid) << c.latitude;
        EXPECT_NEAR(s.y, c.expected, 1e-12) << c.latitude;
    }
}

// An empty field is not a value of 0: the group it belongs to stays off.
TEST(NMEAParserTest, EmptyFieldsAreAbsent)
{
    const ParsedSentence noHeading = parsed("$GPHDT,,T*1B");
    EXPECT_EQ(noHeading.sentenceId, 10105);
    EXPECT_FALSE(noHeading.headingValid);

    const ParsedSentence noFix = parsed("$GPGGA,123519,,,,,0,00,,,M,,M,,*66");
    EXPECT_EQ(noFix.sentenceId, 10100);
    EXPECT_FALSE(noFix.positionValid);

    const ParsedSentence noAltitude
        = parsed("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,,M,,M,,");
    EXPECT_TRUE(noAltitude.positionValid);
    EXPECT_FALSE(noAltitude.heightValid);

    const ParsedSentence noCourse = parsed("$GNVTG,,T,,M,0.031,N,0.058,K,A*32");
    EXPECT_FALSE(noCourse.courseValid);
    EXPECT_TRUE(noCourse.speedValid);
    EXPECT_NEAR(noCourse.speed, 0.031 * 0.5144444444444445, 1e-15);
    const ParsedSentence noVelocity = parsed("$GPVTG,,T,,M,,N,,K,N*2C");
    EXPECT_FALSE(noVelocity.courseValid);
    EXPECT_FALSE(noVelocity.speedValid);

    EXPECT_FALSE(parsed("$SDDBT,,f,,M,,F").depthValid);
    const ParsedSentence noOffset = parsed("$INDPT,2.2,*47");
    EXPECT_TRUE(noOffset.depthValid);
    EXPECT_FALSE(noOffset.draftValid);

    const ParsedSentence noHeave = parsed("$PASHR,204132.000,010.51,T,+00.39,-00.79,,0.151,0.075,"
                                          "0.555,1,0");
    EXPECT_TRUE(noHeave.attitudeValid);
    EXPECT_TRUE(noHeave.headingValid);
    EXPECT_FALSE(noHeave.heaveValid);
    const ParsedSentence noPitch = parsed("$PASHR,204132.000,,T,+00.39,,-0.84,,0.075,0.555,1,0");
    EXPECT_FALSE(noPitch.attitudeValid);
    EXPECT_FALSE(noPitch.headingValid);
    EXPECT_TRUE(noPitch.heaveValid);
    EXPECT_FALSE(noPitch.accuraciesValid);

    EXPECT_FALSE(parsed("$PTNL,AVR,181059.6,+149.4688,Yaw,,Tilt,,,60.191,3").baselineValid);
}

TEST(NMEAParserTest, NonNumericFieldReadsAsZero)
{
    const ParsedSentence s = parsed("$GPHDT,abc,T");
    EXPECT_TRUE(s.headingValid);
    EXPECT_EQ(s.heading, 0.0);
}

TEST(NMEAParserTest, GstErrors)
{
    const ParsedSentence s = parsed("$GNGST,181141.00,46,,,,4.7,1.9,5.3*4A");
    EXPECT_EQ(s.sentenceId, 10111);
    EXPECT_TRUE(s.errorsValid);
    EXPECT_EQ(s.errorY, 4.7);
    EXPECT_EQ(s.errorX, 1.9);
    EXPECT_EQ(s.errorZ, 5.3);
    EXPECT_DOUBLE_EQ(s.time.seconds(), 18 * 3600.0 + 11 * 60 + 41);
    EXPECT_FALSE(s.positionValid);

    EXPECT_EQ(parsed("$GNGST,181141.00,46,,,,,1.9,5.3").sentenceId, 0);
    EXPECT_EQ(parsed("$GNGST,181141.00,46,,,,4.7,1.9,x").sentenceId, 0);
}

TEST(NMEAParserTest, CourseAndSpeedFromVtg)
{
    const ParsedSentence s = parsed("$GPVTG,054.7,T,034.4,M,010.0,N,018.5,K*46");
    EXPECT_EQ(s.sentenceId, 10112);
    EXPECT_TRUE(s.courseValid);
    EXPECT_EQ(s.course, 54.7);
    EXPECT_DOUBLE_EQ(s.speed, 5.144444444444445);
    EXPECT_FALSE(s.time.isValid());
}

TEST(NMEAParserTest, OtherPositionSentences)
{
    const ParsedSentence ggk
        = parsed("$GPGGK,123519.00,061915,4807.038,N,01131.000,E,3,08,1.2,EHT545.4,M*00");
    EXPECT_EQ(ggk.sentenceId, 10103);
    EXPECT_TRUE(ggk.positionValid);
    EXPECT_NEAR(ggk.y, 48.1173, 1e-12);
    EXPECT_EQ(ggk.quality, 3);
    EXPECT_EQ(ggk.satellites, 8);
    EXPECT_EQ(ggk.height, 545.4);

    const ParsedSentence trimble = parsed("$PTNL,GGK,102939.00,051910,5000.97323841,N,"
                                          "00827.62010742,E,5,09,1.9,EHT150.790,M*73");
    EXPECT_EQ(trimble.sentenceId, 10102);
    EXPECT_NEAR(trimble.y, 50 + 0.97323841 / 60, 1e-12);
    EXPECT_NEAR(trimble.x, 8 + 27.62010742 / 60, 1e-12);
    EXPECT_EQ(trimble.quality, 5);
    EXPECT_EQ(trimble.satellites, 9);
    EXPECT_EQ(trimble.height, 150.79);
    EXPECT_DOUBLE_EQ(trimble.time.seconds(), 10 * 3600.0 + 29 * 60 + 39);

    const ParsedSentence gll = parsed("$ECGLL,5119.881,N,00125.169,E,164326,A,D*52");
    EXPECT_EQ(gll.sentenceId, 10124);
    EXPECT_NEAR(gll.y, 51.33135, 1e-12);
    EXPECT_NEAR(gll.x, 1 + 25.169 / 60, 1e-12);
    EXPECT_EQ(gll.quality, 2);
    EXPECT_EQ(gll.height, 0.0);
    EXPECT_EQ(parsed("$ECGLL,5119.881,N,00125.169,E,164326,A").quality, 1);
    EXPECT_EQ(parsed("$ECGLL,5119.881,N,00125.169,E,164326,V,A").quality, 0);

    const ParsedSentence llq
        = parsed("$GPLLQ,113616.00,041006,764413.024,M,8364396.582,M,3,08,0.011,29.3,M*00");
    EXPECT_EQ(llq.sentenceId, 10122);
    EXPECT_FALSE(llq.isGeographic);
    EXPECT_EQ(llq.x, 764413.024);
    EXPECT_EQ(llq.y, 8364396.582);
    EXPECT_EQ(llq.height, 29.3);
    EXPECT_TRUE(llq.errorsValid);
    EXPECT_EQ(llq.errorZ, 0.011);
    EXPECT_EQ(llq.quality, 3);
    // 2006-04-10 11:36:16 UTC.
    EXPECT_DOUBLE_EQ(llq.time.seconds(), 1144668976.0);
    EXPECT_EQ(parsed("$GPLLQ,113616.00,041006,,M,,M,3,08,0.011,29.3,M").sentenceId, 0);
}

TEST(NMEAParserTest, Aas90GeographicAndGrid)
{
    // 2015-06-19 18:11:41 UTC; the century comes from the reference time.
    const double reference = 1434737501.0 - 3600.0;
    const ParsedSentence geographic
        = parsedAt("$AAS90,190615,18114100,5230.88855N,01327.85591E,0,0,0,0,0,C", reference);
    EXPECT_EQ(geographic.sentenceId, 10104);
    EXPECT_TRUE(geographic.positionValid);
    EXPECT_TRUE(geographic.isGeographic);
    EXPECT_NEAR(geographic.y, 52 + 30.88855 / 60, 1e-12);
    EXPECT_NEAR(geographic.x, 13 + 27.85591 / 60, 1e-12);
    EXPECT_EQ(geographic.quality, 3);
    EXPECT_DOUBLE_EQ(geographic.time.seconds(), 1434737501.0);

    const ParsedSentence grid
        = parsedAt("$AAS90,190615,18114150,0,0,5820000.5,390000.25,0,0,1,X", reference);
    EXPECT_FALSE(grid.isGeographic);
    EXPECT_EQ(grid.x, 390000.25);
    EXPECT_EQ(grid.y, 5820000.5);
    EXPECT_EQ(grid.quality, 1);
    EXPECT_DOUBLE_EQ(grid.time.seconds(), 1434737501.5);
}

TEST(NMEAParserTest, BestGpsPositionLog)
{
    const ParsedSentence s
        = parsed("#BESTGPSPOSA,COM1,0,78.5,FINESTEERING,1419,340033.000,00000040,6145,2748;"
                 "SOL_COMPUTED,SINGLE,51.11636418888,-114.03832502118,1064.9520,-16.2712,WGS84,"
                 "1.6961,1.3636,3.6449,\"\",0.000,0.000,9,9,0,0,0,06,0,03*00");
    EXPECT_EQ(s.sentenceId, 10117);
    EXPECT_EQ(s.y, 51.11636418888);
    EXPECT_EQ(s.x, -114.03832502118);
    EXPECT_NEAR(s.height, 1048.6808, 1e-9);
    EXPECT_EQ(s.quality, 16);
    EXPECT_EQ(s.satellites, 9);
    EXPECT_TRUE(s.errorsValid);
    EXPECT_EQ(s.errorY, 1.6961);
    EXPECT_EQ(s.errorX, 1.3636);
    EXPECT_EQ(s.errorZ, 3.6449);
    // Week 1419, 340033 s, less the 14 leap seconds of 2007: 2007-03-21 22:26:59 UTC.
    EXPECT_DOUBLE_EQ(s.time.seconds(), 1174516019.0);
}

TEST(NMEAParserTest, DepthSentences)
{
    const ParsedSentence dbt = parsed("$SDDBT,7.7,f,2.3,M,1.3,F*05");
    EXPECT_EQ(dbt.sentenceId, 10108);
    EXPECT_TRUE(dbt.depthValid);
    EXPECT_EQ(dbt.depth, 2.3);
    EXPECT_FALSE(dbt.draftValid);

    const ParsedSentence dpt = parsed("$INDPT,2.2,0.5*47");
    EXPECT_EQ(dpt.sentenceId, 10107);
    EXPECT_EQ(dpt.depth, 2.2);
    EXPECT_TRUE(dpt.draftValid);
    EXPECT_EQ(dpt.draft, 0.5);
}

TEST(NMEAParserTest, AttitudeSentences)
{
    const ParsedSentence pashr
        = parsed("$PASHR,204132.000,010.51,T,+00.39,-00.79,-00.84,0.151,0.075,0.555,1,0*03");
    EXPECT_EQ(pashr.sentenceId, 10113);
    EXPECT_TRUE(pashr.attitudeValid && pashr.heaveValid && pashr.headingValid);
    EXPECT_EQ(pashr.heading, 10.51);
    EXPECT_EQ(pashr.roll, 0.39);
    EXPECT_EQ(pashr.pitch, -0.79);
    EXPECT_EQ(pashr.heave, -0.84);
    EXPECT_TRUE(pashr.accuraciesValid);
    EXPECT_EQ(pashr.rollError, 0.151);
    EXPECT_EQ(pashr.pitchError, 0.075);
    EXPECT_EQ(pashr.headingError, 0.555);
    EXPECT_EQ(pashr.heaveError, 0.0);
    // A bad time only loses the time.
    const ParsedSentence untimed = parsed("$PASHR,xx,010.51,T,+00.39,-00.79,-00.84,0.1,0.1,0.5,1");
    EXPECT_EQ(untimed.sentenceId, 10113);
    EXPECT_FALSE(untimed.time.isValid());

    const ParsedSentence phoct
        = parsed("$PHOCT,01,124710.123,G,035,274.070,T,-1.25,E,0.50,I,-0.10,T");
    EXPECT_EQ(phoct.sentenceId, 10109);
    EXPECT_DOUBLE_EQ(phoct.latency, 0.035);
    EXPECT_EQ(phoct.heading, 274.07);
    EXPECT_EQ(phoct.roll, -1.25);
    EXPECT_EQ(phoct.pitch, 0.5);
    EXPECT_EQ(phoct.heave, -0.1);
    EXPECT_EQ(phoct.headingError, 0.001);
    EXPECT_EQ(phoct.rollError, -1.0);
    EXPECT_EQ(phoct.pitchError, -2.0);
    EXPECT_EQ(phoct.heaveError, 0.001);
    EXPECT_NEAR(phoct.time.seconds(), 12 * 3600.0 + 47 * 60 + 10.123, 1e-9);
    EXPECT_EQ(parsed("$PHOCT,01,,G,035,274.070,T,-1.25,E,0.50,I,-0.10,T").sentenceId, 0);

    const ParsedSentence vnycm = parsed("$VNYCM,12.5,-1.5,2.25,a,b,c,d,e,f,g,h,i,j");
    EXPECT_EQ(vnycm.sentenceId, 10114);
    EXPECT_EQ(vnycm.heading, 12.5);
    EXPECT_EQ(vnycm.pitch, -1.5);
    EXPECT_EQ(vnycm.roll, 2.25);
    EXPECT_TRUE(vnycm.heaveValid);
    EXPECT_EQ(vnycm.heave, 0.0);
    EXPECT_EQ(parsed("$VNYCM,12.5,-1.5,2.25,a,b,c,d,e,f,g,h,i,j,k").sentenceId, 0);

    const ParsedSentence prdid = parsed("$PRDID,-1.20,0.85,123.40*00");
    EXPECT_EQ(prdid.sentenceId, 10120);
    EXPECT_EQ(prdid.pitch, -1.2);
    EXPECT_EQ(prdid.roll, 0.85);
    EXPECT_EQ(prdid.heading, 123.4);

    const ParsedSentence attitude = parsed("$PFEC,GPatt,123.4,-1.5,2.5*00");
    EXPECT_EQ(attitude.sentenceId, 10125);
    EXPECT_TRUE(attitude.attitudeValid && attitude.headingValid);
    EXPECT_FALSE(attitude.heaveValid);
    EXPECT_EQ(attitude.heading, 123.4);
    EXPECT_EQ(attitude.pitch, -1.5);
    EXPECT_EQ(attitude.roll, 2.5);

    const ParsedSentence heave = parsed("$PFEC,GPhve,-0.25,A*00");
    EXPECT_EQ(heave.sentenceId, 10126);
    EXPECT_TRUE(heave.heaveValid);
    EXPECT_EQ(heave.heave, -0.25);
    EXPECT_EQ(heave.heaveError, 0.001);
    EXPECT_FALSE(heave.accuraciesValid);
    EXPECT_EQ(parsed("$PFEC,GPhve,-0.25,V").heaveError, -1.0);
}

TEST(NMEAParserTest, Tss1FixedColumns)
{
    const ParsedSentence s = parsed(":0A0FFF -0012F-0123  0456\r\n");
    EXPECT_EQ(s.sentenceId, 10110);
    EXPECT_TRUE(s.attitudeValid && s.heaveValid);
    EXPECT_FALSE(s.headingValid);
    EXPECT_DOUBLE_EQ(s.heave, -0.12);
    EXPECT_DOUBLE_EQ(s.roll, -1.23);
    EXPECT_DOUBLE_EQ(s.pitch, 4.56);
    EXPECT_EQ(s.pitchError, 0.001);
    EXPECT_EQ(s.heaveError, 0.001);

    const ParsedSentence holding = parsed(":0A0FFF -0012h-0123  0456");
    EXPECT_EQ(holding.rollError, -2.0);
    EXPECT_EQ(holding.headingError, -2.0);
    EXPECT_EQ(parsed(":0A0FFF -0012F-0123  045").sentenceId, 0);
}

TEST(NMEAParserTest, BaselineAndHeadingFromAvr)
{
    const ParsedSentence s
        = parsed("$PTNL,AVR,181059.6,+149.4688,Yaw,+0.0134,Tilt,,,60.191,3,2.5,6*00");
    EXPECT_EQ(s.sentenceId, 10116);
    EXPECT_TRUE(s.headingValid);
    EXPECT_EQ(s.heading, 149.4688);
    EXPECT_TRUE(s.baselineValid);
    EXPECT_EQ(s.tilt, 0.0134);
    EXPECT_EQ(s.range, 60.191);
}

TEST(NMEAParserTest, ZdaTimeMessage)
{
    const ParsedSentence s = parsed("$GNZDA,181141.00,19,06,2015,00,00*7C\r\n");
    EXPECT_EQ(s.sentenceId, 10115);
    EXPECT_TRUE(s.timeMessageValid);
    // 2015-06-19 18:11:41 UTC.
    EXPECT_DOUBLE_EQ(s.time.seconds(), 1434737501.0);
    EXPECT_EQ(s.timeMessageText, QStringLiteral("$GNZDA,181141.00,19,06,2015,00,00"));
    // The local zone fields do not move the UTC time.
    EXPECT_DOUBLE_EQ(parsed("$INZDA,181141,19,06,2015,-05,00*73").time.seconds(), 1434737501.0);
}

// Fields are read trimmed, and runs of whitespace inside a field as one space.
TEST(NMEAParserTest, WhitespaceInFieldsIsTrimmedAndSimplified)
{
    const ParsedSentence zda
        = parsed("$GNZDA, 181141.00 ,19,\t06,2015 ,00,0\t \t0*7C\r\n");
    EXPECT_EQ(zda.sentenceId, 10115);
    EXPECT_DOUBLE_EQ(zda.time.seconds(), 1434737501.0);
    EXPECT_EQ(zda.timeMessageText, QStringLiteral("$GNZDA,181141.00,19,06,2015,00,0 0"));

    // Latitude 48 deg 7.038 min, longitude 11 deg 31 min, both with blanks around them.
    const ParsedSentence gga = parsed("$GPGGA,\t123519 , 4807.038\t, S ,01131.000  ,W\t,1,08,0.9,"
                                      "545.4,M,46.9,M,,*47");
    EXPECT_EQ(gga.sentenceId, 10100);
    EXPECT_TRUE(gga.positionValid);
    EXPECT_NEAR(gga.y, -48.1173, 1e-12);
    EXPECT_NEAR(gga.x, -(11 + 31.0 / 60), 1e-12);
    EXPECT_DOUBLE_EQ(gga.time.seconds(), 12 * 3600.0 + 35 * 60 + 19);

    // Blanks inside: "4807\t\t.038" reads as "4807 .038", whose degrees are "480" and whose
    // minutes "7 .038" are no number (0); "S S" is no southern hemisphere.
    const ParsedSentence inside = parsed("$GPGGA,123519,4807\t\t.038,S S,01131.000,E,1,08,0.9,"
                                         "545.4,M,46.9,M,,*47");
    EXPECT_TRUE(inside.positionValid);
    EXPECT_EQ(inside.y, 480.0);
    // A time with a blank inside is no time, and the sentence is rejected.
    EXPECT_EQ(parsed("$GPGGA,12 3519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47")
                  .sentenceId,
        0);
}

// A date that is missing must not date the time on 1970-01-01.
TEST(NMEAParserTest, ZdaWithoutDateIsPlacedNearTheReference)
{
    const ParsedSentence s = parsedAt("$GNZDA,181141.00,,,,00,00", 1434737501.0 - 60.0);
    EXPECT_EQ(s.sentenceId, 10115);
    EXPECT_DOUBLE_EQ(s.time.seconds(), 1434737501.0);
    EXPECT_EQ(parsed("$GNZDA,,19,06,2015,00,00").sentenceId, 0);
}

TEST(NMEAParserTest, UsblSentences)
{
    const ParsedSentence cartesian
        = parsed("$PSIMSSB,180554.432,M44,A,,C,N,M,-1.6,-2.4,25.7,0.5,T,0.2,N*00");
    EXPECT_EQ(cartesian.sentenceId, 10118);
    EXPECT_TRUE(cartesian.usblValid);
    EXPECT_TRUE(cartesian.usblMarkedFlag);
    EXPECT_TRUE(cartesian.usblFixGood);
    EXPECT_TRUE(cartesian.usblNotVesselOriented);
    EXPECT_EQ(cartesian.beaconNumber, 44);
    // North-oriented: x and y swapped.
    EXPECT_EQ(cartesian.usblStarboard, -2.4);
    EXPECT_EQ(cartesian.usblForward, -1.6);
    EXPECT_EQ(cartesian.usblDown, 25.7);
    EXPECT_EQ(cartesian.usblError, 0.5);

    const ParsedSentence vessel
        = parsed("$PSIMSSB,180554.432,B01,V,,C,H,M,-1.6,-2.4,25.7,0.5,T,0.2,N*00");
    EXPECT_FALSE(vessel.usblNotVesselOriented);
    EXPECT_FALSE(vessel.usblFixGood);
    EXPECT_EQ(vessel.usblStarboard, -1.6);
    EXPECT_EQ(vessel.usblForward, -2.4);

    const ParsedSentence polar
        = parsed("$PSIMSSB,180554.432,B01,A,,P,H,M,10.0,30.0,25.7,0.5,T,0.2,N*00");
    EXPECT_NEAR(polar.usblStarboard, 5.0, 1e-12);
    EXPECT_NEAR(polar.usblForward, 8.660254037844387, 1e-12);

    EXPECT_EQ(parsed("$PSIMSSB,180554.432,B01,A,,U,H,M,10.0,30.0,25.7,0.5,T,0.2,N").sentenceId, 0);
    EXPECT_EQ(parsed("$PSIMSSB,180554.432,B01,A,,C,H,M,,30.0,25.7,0.5,T,0.2,N").sentenceId, 0);
    EXPECT_EQ(parsed("$PSIMSSB,180554.432,B01,A,,C,H,M,1.0,30.0,25.7,,T,0.2,N").sentenceId, 0);

    const ParsedSentence ptsax = parsed("$PTSAX,1,123456.00,19,06,2015,3,10.5,-2.25,F,40.75,x,y");
    EXPECT_EQ(ptsax.sentenceId, 10119);
    EXPECT_TRUE(ptsax.usblValid);
    EXPECT_EQ(ptsax.beaconNumber, 3);
    EXPECT_EQ(ptsax.usblForward, 10.5);
    EXPECT_EQ(ptsax.usblStarboard, -2.25);
    EXPECT_EQ(ptsax.usblDown, 40.75);
    EXPECT_TRUE(ptsax.usblFixGood);
    // 2015-06-19 12:34:56 UTC.
    EXPECT_DOUBLE_EQ(ptsax.time.seconds(), 1434717296.0);
}

TEST(NMEAParserTest, PerIdQueries)
{
    for (qint32 id : { 10105, 10106, 10107, 10108, 10110, 10112, 10114, 10120, 10125, 10126 })
        EXPECT_FALSE(NMEAParser::hasTime(id)) << id;
    for (qint32 id : { 0, 10100, 10111, 10115, 10124 })
        EXPECT_TRUE(NMEAParser::hasTime(id)) << id;
    EXPECT_TRUE(NMEAParser::isGll(10124));
    EXPECT_FALSE(NMEAParser::isGll(10100));
    for (qint32 id : { 10105, 10106, 10112, 10116, 10121 })
        EXPECT_TRUE(NMEAParser::carriesHeading(id)) << id;
    EXPECT_FALSE(NMEAParser::carriesHeading(10113));
    EXPECT_FALSE(NMEAParser::isDelimitedSentence(10110));
    EXPECT_TRUE(NMEAParser::isDelimitedSentence(10100));

    bool pitchUp = false;
    bool rollDown = false;
    bool heaveUp = false;
    EXPECT_FALSE(NMEAParser::motionSignConvention(10109, pitchUp, rollDown, heaveUp));
    EXPECT_TRUE(rollDown && heaveUp);
    EXPECT_TRUE(NMEAParser::motionSignConvention(10113, pitchUp, rollDown, heaveUp));
    EXPECT_EQ(NMEAParser::motionSignText(10109),
        QStringLiteral("Pitch: Positive = Bow Down, Roll: Positive = Starboard Down, Heave: "
                       "Positive = Up"));
    EXPECT_TRUE(
        NMEAParser::motionSignText(10113).startsWith(QStringLiteral("Pitch: Positive = Bow Up,")));

    EXPECT_EQ(NMEAParser::solutionTypeCode(QStringLiteral("NARROW_INT")), 50);
    EXPECT_EQ(NMEAParser::solutionTypeCode(QStringLiteral("CDGPS")), 66);
    EXPECT_EQ(NMEAParser::solutionTypeCode(QStringLiteral("single")), 0);
}

TEST(NMEAParserTest, ReferenceTimeFromConstructors)
{
    const QDateTime reference(QDate(2020, 3, 1), QTime(12, 0), Qt::UTC);
    EXPECT_DOUBLE_EQ(NMEAParser(reference).referenceTime().seconds(), day20200301 + 43200.0);
    EXPECT_FALSE(NMEAParser().referenceTime().isValid());
    NMEAParser parser;
    parser.setReferenceTime(QDateTime());
    EXPECT_FALSE(parser.referenceTime().isValid());
}
