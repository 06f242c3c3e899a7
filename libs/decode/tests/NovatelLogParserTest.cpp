#include "decode/parsers/NovatelLogParser.h"
#include "decode/parsers/NovatelCrc.h"
#include "decode/parsers/NovatelInsCombiner.h"

#include "NovatelTestLogs.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;
using namespace NovatelTestLogs;

namespace {

ParsedSentence parse(NovatelLogParser &parser, const QByteArray &log)
{
    return parser.parse(log.constData(), log.size());
}

} // namespace

TEST(NovatelCrcTest, CheckValuesAndPackets)
{
    // CRC-32 reflected, initial 0, no final inversion: "123456789" gives 0x2DFD2D88.
    EXPECT_EQ(novatelCrc32(reinterpret_cast<const quint8 *>("123456789"), 9), 0x2DFD2D88u);
    // The BESTPOSA example of the receiver's documentation, with its CRC.
    const QByteArray example
        = "#BESTPOSA,COM1,0,78.0,FINESTEERING,1427,325298.000,00000000,6145,2748;SOL_COMPUTED,"
          "SINGLE,51.11678928753,-114.03886216575,1064.3470,-16.2708,WGS84,2.3434,1.3043,4.7300,"
          "\"\",0.000,0.000,7,7,0,0,0,06,0,03*9c9a92bb";
    EXPECT_TRUE(novatelChecksumOk(example.constData(), example.size()));
    const QByteArray withLineEnd = example + "\r\n";
    EXPECT_TRUE(novatelChecksumOk(withLineEnd.constData(), withLineEnd.size()));

    QByteArray sevenDigits = example;
    sevenDigits.chop(1);
    QByteArray wrong = example;
    wrong[10] = 'X';
    const QByteArray noStar = "#BESTPOSA,COM1";
    for (const QByteArray &bad : { sevenDigits, wrong, noStar, QByteArray("#*") })
        EXPECT_FALSE(novatelChecksumOk(bad.constData(), bad.size())) << bad.constData();
    EXPECT_FALSE(novatelChecksumOk(nullptr, 0));

    const QByteArray binary = timeBinary();
    EXPECT_TRUE(novatelChecksumOk(binary.constData(), binary.size()));
    QByteArray damaged = binary;
    damaged[40] = char(damaged[40] ^ 1);
    EXPECT_FALSE(novatelChecksumOk(damaged.constData(), damaged.size()));
    EXPECT_FALSE(novatelChecksumOk(binary.constData(), 27));
}

TEST(NovatelLogParserTest, LogIds)
{
    const struct
    {
        const char *text;
        qint32 id;
    } cases[] = {
        { "#BESTGPSPOSA,COM1", 10117 },
        { "#BESTGNSSPOSA,COM1", 10315 },
        { "#INSPVAA,COM1", 10311 },
        { "#INSSTDEVA,COM1", 10312 },
        { "#INSCOVA,COM1", 10313 },
        { "#TIMEA,COM1", 10310 },
        { "#HEAVEA,COM1", 10314 },
        { "#INSPVAXA,COM1", 0 },
        { "INSPVAA,COM1", 0 },
        { "#INSPVAA", 0 },
        { "", 0 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(NovatelLogParser::logId(QString::fromLatin1(c.text)), c.id) << c.text;
    EXPECT_EQ(NovatelLogParser::positionTypeCode("NARROW_INT"), 50);
    EXPECT_EQ(NovatelLogParser::positionTypeCode("INS_PPP"), 74);
    EXPECT_EQ(NovatelLogParser::positionTypeCode("NOTHING"), 0);
    EXPECT_EQ(NovatelLogParser::insStatusCode("INS_SOLUTION_FREE"), 6);
    EXPECT_EQ(NovatelLogParser::insStatusCode("MOTION_DETECT"), 12);
    EXPECT_EQ(NovatelLogParser::insStatusCode("OTHER"), 0);
    EXPECT_TRUE(NovatelLogParser::isBinaryLogId(10319));
    EXPECT_FALSE(NovatelLogParser::isBinaryLogId(10315));
}

TEST(NovatelLogParserTest, AsciiLogs)
{
    NovatelLogParser parser;
    EXPECT_EQ(parse(parser, timeLog("CONVERGING")).sentenceId, 0);
    EXPECT_EQ(parser.leapSeconds(), 0);

    const ParsedSentence time = parse(parser, timeLog());
    EXPECT_EQ(time.sentenceId, 10310);
    EXPECT_EQ(parser.leapSeconds(), 18);
    EXPECT_TRUE(time.timeMessageValid);
    EXPECT_DOUBLE_EQ(time.timeMessageSeconds, utcTime);
    EXPECT_EQ(time.timeMessageText, QStringLiteral("TIMEA 2100 302400.000 18"));

    const ParsedSentence pos = parse(parser, bestGnssPos());
    EXPECT_EQ(pos.sentenceId, 10315);
    EXPECT_TRUE(pos.positionValid);
    EXPECT_DOUBLE_EQ(pos.time.seconds(), utcTime);
    EXPECT_DOUBLE_EQ(pos.y, 51.11678928753);
    EXPECT_DOUBLE_EQ(pos.x, -114.03886216575);
    EXPECT_DOUBLE_EQ(pos.height, 1064.3470 - 16.2708);
    EXPECT_EQ(pos.quality, 50);
    EXPECT_EQ(pos.satellites, 18);
    EXPECT_TRUE(pos.errorsValid);
    EXPECT_DOUBLE_EQ(pos.errorY, 0.0123);
    EXPECT_DOUBLE_EQ(pos.errorX, 0.0234);
    EXPECT_DOUBLE_EQ(pos.errorZ, 0.0345);

    const ParsedSentence pva = parse(parser, insPva());
    EXPECT_EQ(pva.sentenceId, 10311);
    EXPECT_EQ(pva.quality, 3);
    EXPECT_EQ(pva.roll, -2.125);
    EXPECT_EQ(pva.pitch, 1.25);
    EXPECT_EQ(pva.heading, 264.5);
    EXPECT_EQ(pva.height, 1048.5);

    const ParsedSentence sd = parse(parser, insStdDev());
    EXPECT_EQ(sd.sentenceId, 10312);
    EXPECT_EQ(sd.errorY, 0.4);
    EXPECT_EQ(sd.errorX, 0.3);
    EXPECT_EQ(sd.rollError, 0.03);
    EXPECT_EQ(sd.pitchError, 0.02);
    EXPECT_EQ(sd.headingError, 0.05);

    const ParsedSentence cov = parse(parser, insCov());
    EXPECT_EQ(cov.sentenceId, 10313);
    EXPECT_DOUBLE_EQ(cov.errorX, 0.5);
    EXPECT_DOUBLE_EQ(cov.errorY, 0.2);
    EXPECT_DOUBLE_EQ(cov.errorZ, 1.0);
    EXPECT_DOUBLE_EQ(cov.pitchError, 0.02);
    EXPECT_DOUBLE_EQ(cov.rollError, 0.03);
    EXPECT_DOUBLE_EQ(cov.headingError, 0.05);

    const ParsedSentence heave = parse(parser, heaveAscii());
    EXPECT_EQ(heave.sentenceId, 10314);
    EXPECT_EQ(heave.heave, 0.35);
    EXPECT_FALSE(heave.time.isValid());

    // Too few fields.
    EXPECT_EQ(parse(parser, ascii("INSPVAA," + header + "2100,302400.0,51.5")).sentenceId, 0);
}

TEST(NovatelLogParserTest, BinaryLogs)
{
    NovatelLogParser parser;
    const ParsedSentence time = parse(parser, timeBinary());
    EXPECT_EQ(time.sentenceId, 10319);
    EXPECT_EQ(parser.leapSeconds(), 18);
    EXPECT_DOUBLE_EQ(time.timeMessageSeconds, utcTime);
    EXPECT_EQ(time.timeMessageText, QStringLiteral("TIMEB 2100 302400000 18"));

    const ParsedSentence pvax = parse(parser, insPvax());
    EXPECT_EQ(pvax.sentenceId, 10316);
    EXPECT_DOUBLE_EQ(pvax.time.seconds(), utcTime);
    EXPECT_EQ(pvax.y, 51.5);
    EXPECT_EQ(pvax.x, -114.25);
    EXPECT_EQ(pvax.height, 1048.25);
    EXPECT_EQ(pvax.quality, 3);
    EXPECT_EQ(pvax.errorY, 0.125);
    EXPECT_EQ(pvax.errorX, 0.25);
    EXPECT_EQ(pvax.errorZ, 0.5);
    EXPECT_EQ(pvax.roll, 0.5);
    EXPECT_EQ(pvax.pitch, -1.5);
    EXPECT_EQ(pvax.heading, 90.25);
    EXPECT_EQ(pvax.rollError, 0.015625);
    EXPECT_EQ(pvax.pitchError, 0.03125);
    EXPECT_EQ(pvax.headingError, 0.0625);

    const ParsedSentence gnss = parse(parser, bestGnssPosBinary());
    EXPECT_EQ(gnss.sentenceId, 10317);
    EXPECT_EQ(gnss.quality, 50);
    EXPECT_EQ(gnss.height, 22.5);
    EXPECT_EQ(gnss.errorX, 0.25);

    const ParsedSentence heave = parse(parser, heaveBinary(0.35));
    EXPECT_EQ(heave.sentenceId, 10318);
    EXPECT_EQ(heave.heave, 0.35);
    EXPECT_DOUBLE_EQ(heave.time.seconds(), utcTime);

    // 27 bytes, a length field promising more, a log shorter than its fixed fields.
    const QByteArray full = insPvax();
    QByteArray promising = full;
    promising[8] = char(0xFF);
    const QByteArray shortPvax = Binary(1465, 40).bytes();
    for (const QByteArray &bad : { full.left(27), promising, shortPvax, full.left(100) })
        EXPECT_EQ(parse(parser, bad).sentenceId, 0);
    EXPECT_EQ(parser.parse(nullptr, 10).sentenceId, 0);
}

TEST(NovatelLogParserTest, CombinerPairsByEpoch)
{
    NovatelLogParser parser;
    NovatelInsCombiner combiner;
    ParsedSentence pos = parse(parser, bestGnssPos());
    EXPECT_EQ(combiner.combine(pos), 0);

    // Dense deviations: each position log waits for its partner.
    ParsedSentence sd0 = parse(parser, insStdDev("302399.000"));
    EXPECT_EQ(combiner.combine(sd0), 1);
    ParsedSentence pva = parse(parser, insPva());
    EXPECT_EQ(combiner.combine(pva), 1);
    ParsedSentence sd = parse(parser, insStdDev());
    ASSERT_EQ(combiner.combine(sd), 2);
    EXPECT_TRUE(sd.positionValid);
    EXPECT_EQ(sd.y, 51.5);
    EXPECT_EQ(sd.height, 1048.5);
    EXPECT_EQ(sd.heading, 264.5);
    EXPECT_TRUE(sd.errorsValid);
    EXPECT_EQ(sd.errorX, 0.3);
    // The pending position log is used once.
    ParsedSentence again = parse(parser, insStdDev());
    EXPECT_EQ(combiner.combine(again), 1);
}

TEST(NovatelLogParserTest, SparseDeviationsCompleteAtOnce)
{
    NovatelLogParser parser;
    NovatelInsCombiner combiner;
    // Nine deviation logs per ten position logs is not dense: every position log completes
    // at once, with the errors of the last deviation log.
    for (int i = 0; i < 10; ++i) {
        const QByteArray seconds = QByteArray::number(302400 + i) + ".000";
        ParsedSentence pva = parse(parser, insPva(seconds));
        ASSERT_EQ(combiner.combine(pva), 2) << i;
        EXPECT_EQ(pva.errorsValid, i > 0);
        if (i > 0) {
            EXPECT_EQ(pva.errorX, 0.3);
        }
        if (i < 9) {
            ParsedSentence later = parse(parser, insStdDev(seconds + "5"));
            EXPECT_EQ(combiner.combine(later), 1);
        }
    }
    // The tenth deviation log makes the stream dense: the next position log waits.
    ParsedSentence tenth = parse(parser, insStdDev("302420.000"));
    combiner.combine(tenth);
    ParsedSentence waiting = parse(parser, insPva("302421.000"));
    EXPECT_EQ(combiner.combine(waiting), 1);
    // ASCII heave reaches the pairs.
    ParsedSentence heave = parse(parser, heaveAscii());
    EXPECT_EQ(combiner.combine(heave), 1);
    ParsedSentence pva = parse(parser, insPva("302500.000"));
    ASSERT_EQ(combiner.combine(pva), 2);
    EXPECT_TRUE(pva.heaveValid);
    EXPECT_EQ(pva.heave, 0.35);
}
