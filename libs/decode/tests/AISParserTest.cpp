#include "decode/parsers/AISParser.h"

#include "AisTestPayload.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <limits>

using AisTestPayload::Builder;
using Tvl::Decode::AISParser;
using Tvl::Decode::AISReport;

namespace {

constexpr double time0 = 1766000000.25;
constexpr double notAvailable = std::numeric_limits<double>::max();
constexpr float notAvailableFloat = std::numeric_limits<float>::max();

// Public example sentences, checksums valid.
// Type 1. Payload "177KQJ5000G?tO`K>RA1wUbN0TKH", 168 bits, decoded by hand:
//   '1' = 000001: type 1; bits 8..37 = 011100011101101110000101101000 = 477553000;
//   38..41 = 0101: status 5 (moored); 42..49 = 0: rate of turn 0; 50..59 = 0: speed 0;
//   60 = 0: accuracy; 61..88 = 1011101000000101000111110100 = -73407500 (two's complement)
//   / 600000 = -122.3458333 degrees; 89..115 = 001101100111010001001000100 = 28549700
//   / 600000 = 47.5828333; 116..127 = 000111111110 = 510: course 51.0; 128..136 = 010110101
//   = 181: heading; 143..144 = 00: manoeuvre 0.
const QByteArray type1Line = "!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5C";
// Type 5 in two fragments, sequential id 1: MMSI 351759000, IMO 9134270, call sign "3FOF8  ",
// name "EVER DIADEM" padded with spaces to 20, ship type 70, bow 225, stern 70, port 1,
// starboard 31, ETA 05-15 14:00, draught 122 (12.2 m), destination "NEW YORK" + 12 spaces.
const QByteArray type5Part1
    = "!AIVDM,2,1,1,A,55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8,0*1C";
const QByteArray type5Part2 = "!AIVDM,2,2,1,A,88888888880,2*25";

AISReport parse(AISParser &parser, const QByteArray &line, double time = time0)
{
    return parser.parseSentence(line.constData(), static_cast<qint32>(line.size()), time);
}

// Type 1 with the fields the table cases change.
Builder positionReport(qint64 rateOfTurn, qint64 speed, qint64 course, qint64 heading)
{
    Builder payload(168);
    payload.field(0, 6, 1).field(8, 30, 244670316).field(42, 8, rateOfTurn).field(50, 10, speed);
    payload.field(61, 28, 2700000).field(89, 27, 31350000); // 4.5 E, 52.25 N
    payload.field(116, 12, course).field(128, 9, heading);
    return payload;
}

double utc(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC).toSecsSinceEpoch();
}

} // namespace

TEST(AISParserTest, DecodesAPublicClassAPositionReport)
{
    AISParser parser;
    const AISReport report = parse(parser, type1Line);
    EXPECT_FALSE(report.incomplete);
    EXPECT_TRUE(report.otherShip);
    EXPECT_FALSE(report.ownShip);
    const Tvl::Data::TargetPosition &p = report.positionData;
    EXPECT_DOUBLE_EQ(p.time, time0);
    EXPECT_EQ(p.targetId, 477553000);
    EXPECT_FALSE(p.flag);
    EXPECT_EQ(p.classB, 0);
    EXPECT_EQ(p.navStatus, 5);
    EXPECT_EQ(p.code, 0);
    EXPECT_DOUBLE_EQ(p.longitude, -122.345833);
    EXPECT_DOUBLE_EQ(p.latitude, 47.582833);
    EXPECT_EQ(p.extraIndex, 0);
    EXPECT_FLOAT_EQ(p.speedOverGround, 0.0f);
    EXPECT_FLOAT_EQ(p.courseOverGround, 51.0f);
    EXPECT_FLOAT_EQ(p.heading, 181.0f);
    EXPECT_FLOAT_EQ(p.value4, 0.0f);
    EXPECT_EQ(report.staticData.time, 0.0);
}

TEST(AISParserTest, AcceptsAnyStartCharacterAndCaseButOnlyVdmAndVdo)
{
    struct Case
    {
        QByteArray line;
        bool otherShip;
        bool ownShip;
        bool decoded;
    };
    QByteArray lower = type1Line;
    lower.replace("VDM", "vdm");
    QByteArray dollar = type1Line;
    dollar[0] = '$';
    QByteArray own = type1Line;
    own.replace("VDM", "VDO");
    QByteArray other = type1Line;
    other.replace("VDM", "VDX");
    const Case cases[] = {
        { lower, true, false, true }, { dollar, true, false, true }, { own, false, true, true },
        { other, false, false, false },
        { "!AIVDM,1,1,,", false, false, false }, // 12 bytes: too short
        { "!AIVDM,1;1;;;B;177KQJ5000", true, false, false }, // header without commas
    };
    for (const Case &c : cases) {
        AISParser parser;
        const AISReport report = parse(parser, c.line);
        EXPECT_EQ(report.otherShip, c.otherShip) << c.line.constData();
        EXPECT_EQ(report.ownShip, c.ownShip) << c.line.constData();
        EXPECT_EQ(report.positionData.time != 0.0, c.decoded) << c.line.constData();
        EXPECT_EQ(report.positionData.flag, c.ownShip) << c.line.constData();
    }
}

TEST(AISParserTest, AssemblesAPublicTwoPartStaticReport)
{
    AISParser parser;
    const AISReport first = parse(parser, type5Part1);
    EXPECT_TRUE(first.incomplete);
    EXPECT_EQ(first.staticData.time, 0.0);

    const AISReport report = parse(parser, type5Part2, time0 + 1.0);
    EXPECT_FALSE(report.incomplete);
    const Tvl::Data::TargetStatic &s = report.staticData;
    EXPECT_DOUBLE_EQ(s.time, time0 + 1.0);
    EXPECT_EQ(s.targetId, 351759000);
    EXPECT_EQ(s.code, 0);
    EXPECT_EQ(s.number, 9134270);
    EXPECT_EQ(s.text2, "3FOF8  ");
    EXPECT_EQ(s.name, "EVER DIADEM         ");
    EXPECT_EQ(s.shipType, 70);
    EXPECT_EQ(s.destination, "NEW YORK            ");
    EXPECT_FLOAT_EQ(s.draught, 12.2f);
    EXPECT_FLOAT_EQ(s.length, 295.0f); // 225 + 70
    EXPECT_FLOAT_EQ(s.width, 32.0f); // 1 + 31
    EXPECT_FLOAT_EQ(s.antennaAcross, -15.0f); // 1 - 32 / 2
    EXPECT_FLOAT_EQ(s.antennaAlong, -77.5f); // 70 - 295 / 2
    // 15 May 14:00 UTC of this year, or of the next once May has passed.
    const QDate today = QDate::currentDate();
    EXPECT_DOUBLE_EQ(s.time2, utc(today.year() + (5 < today.month() ? 1 : 0), 5, 15, 14, 0));
    EXPECT_EQ(report.positionData.time, 0.0);

    // The list was emptied: fragment 2 again is decoded alone; its payload starts with
    // '8', type 8, which fills no record.
    const AISReport alone = parse(parser, type5Part2);
    EXPECT_FALSE(alone.incomplete);
    EXPECT_EQ(alone.staticData.time, 0.0);
}

TEST(AISParserTest, KeepsFragmentsPerSequentialIdAndRestartsOnFragmentOne)
{
    QByteArray otherIdPart1 = type5Part1;
    otherIdPart1.replace(",2,1,1,", ",2,1,3,");
    QByteArray otherIdPart2 = type5Part2;
    otherIdPart2.replace(",2,2,1,", ",2,2,3,");

    // Fragment 2 first: it opens the list, fragment 1 restarts it, nothing is decoded.
    AISParser parser;
    EXPECT_TRUE(parse(parser, type5Part2).incomplete);
    const AISReport restarted = parse(parser, type5Part1);
    EXPECT_TRUE(restarted.incomplete);
    EXPECT_EQ(restarted.staticData.time, 0.0);

    // Interleaved ids 1 and 3: each message completes from its own list.
    AISParser interleaved;
    EXPECT_TRUE(parse(interleaved, type5Part1).incomplete);
    EXPECT_TRUE(parse(interleaved, otherIdPart1).incomplete);
    EXPECT_EQ(parse(interleaved, otherIdPart2).staticData.destination, "NEW YORK            ");
    EXPECT_EQ(parse(interleaved, type5Part2).staticData.name, "EVER DIADEM         ");
}

TEST(AISParserTest, DropsAFragmentListThatOutgrewAnyMessage)
{
    // A stream that repeats fragment 2 of 3 must not pile up: once a list holds as many
    // texts as any message can have, it starts again, and the next complete pair decodes.
    QByteArray middle = type5Part1;
    middle.replace(",2,1,1,", ",3,2,7,");
    QByteArray last = type5Part2;
    last.replace(",2,2,1,", ",3,3,7,");
    AISParser parser;
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(parse(parser, middle).incomplete);
    const AISReport report = parse(parser, last);
    EXPECT_FALSE(report.incomplete);
    EXPECT_EQ(report.staticData.name, "EVER DIADEM         ");
    EXPECT_EQ(report.staticData.destination, "NEW YORK            ");
}

TEST(AISParserTest, ConvertsRateOfTurnAndNotAvailableCodes)
{
    struct Case
    {
        qint64 rateOfTurn, speed, course, heading;
        float expectedRate, expectedSpeed, expectedCourse, expectedHeading;
    };
    // Rate of turn sign(v) * (v / 4.733)^2: -10 -> -4.464028833, 127 -> 720.0032105.
    const Case cases[] = {
        { -10, 123, 1800, 90, -4.464028833f, 12.3f, 180.0f, 90.0f },
        { 127, 0, 0, 0, 720.0032105f, 0.0f, 0.0f, 0.0f },
        { 128, 1023, 3600, 511, notAvailableFloat, notAvailableFloat, notAvailableFloat,
            notAvailableFloat },
    };
    for (const Case &c : cases) {
        AISParser parser;
        const QByteArray line
            = AisTestPayload::sentence(positionReport(c.rateOfTurn, c.speed, c.course, c.heading));
        const Tvl::Data::TargetPosition p = parse(parser, line).positionData;
        EXPECT_FLOAT_EQ(p.value4, c.expectedRate) << c.rateOfTurn;
        EXPECT_FLOAT_EQ(p.speedOverGround, c.expectedSpeed);
        EXPECT_FLOAT_EQ(p.courseOverGround, c.expectedCourse);
        EXPECT_FLOAT_EQ(p.heading, c.expectedHeading);
        EXPECT_DOUBLE_EQ(p.longitude, 4.5);
        EXPECT_DOUBLE_EQ(p.latitude, 52.25);
    }

    Builder unknownPosition = positionReport(0, 0, 0, 0);
    unknownPosition.field(61, 28, 108600000).field(89, 27, 54600000);
    AISParser parser;
    const Tvl::Data::TargetPosition p
        = parse(parser, AisTestPayload::sentence(unknownPosition)).positionData;
    EXPECT_EQ(p.longitude, notAvailable);
    EXPECT_EQ(p.latitude, notAvailable);
    EXPECT_NE(p.time, 0.0);
}

TEST(AISParserTest, DecodesClassBPositionAndStaticReports)
{
    AISParser parser;
    Builder classB(168);
    classB.field(0, 6, 18).field(8, 30, 244123456).field(46, 10, 57);
    classB.field(57, 28, -1500000).field(85, 27, -18000000); // 2.5 W, 30 S
    classB.field(112, 12, 2705).field(124, 9, 511);
    const Tvl::Data::TargetPosition p
        = parse(parser, AisTestPayload::sentence(classB)).positionData;
    EXPECT_EQ(p.targetId, 244123456);
    EXPECT_EQ(p.classB, 1);
    EXPECT_EQ(p.navStatus, 15);
    EXPECT_EQ(p.code, 0);
    EXPECT_EQ(p.extraIndex, -1);
    EXPECT_EQ(p.value4, notAvailableFloat);
    EXPECT_FLOAT_EQ(p.speedOverGround, 5.7f);
    EXPECT_DOUBLE_EQ(p.longitude, -2.5);
    EXPECT_DOUBLE_EQ(p.latitude, -30.0);
    EXPECT_FLOAT_EQ(p.courseOverGround, 270.5f);
    EXPECT_EQ(p.heading, notAvailableFloat);

    Builder partA(160);
    partA.field(0, 6, 24).field(8, 30, 244123456).field(38, 2, 0).text(40, 20, "SEA LARK");
    const Tvl::Data::TargetStatic a = parse(parser, AisTestPayload::sentence(partA)).staticData;
    EXPECT_EQ(a.name, "SEA LARK");
    EXPECT_EQ(a.code, 1);
    EXPECT_EQ(a.targetId, 244123456);
    EXPECT_EQ(a.shipType, 0);

    Builder partB(168);
    partB.field(0, 6, 24).field(8, 30, 244123456).field(38, 2, 1).field(40, 8, 37);
    partB.text(90, 7, "PD1234").field(132, 9, 10).field(141, 9, 40).field(150, 6, 2);
    partB.field(156, 6, 8);
    const Tvl::Data::TargetStatic b = parse(parser, AisTestPayload::sentence(partB)).staticData;
    EXPECT_TRUE(b.name.isEmpty());
    EXPECT_EQ(b.shipType, 37);
    EXPECT_EQ(b.text2, "PD1234");
    EXPECT_FLOAT_EQ(b.length, 50.0f);
    EXPECT_FLOAT_EQ(b.width, 10.0f);
    EXPECT_FLOAT_EQ(b.antennaAcross, -3.0f);
    EXPECT_FLOAT_EQ(b.antennaAlong, 15.0f);
    EXPECT_EQ(b.draught, 0.0f);
    EXPECT_EQ(b.number, 0);
    EXPECT_EQ(b.time2, 0.0);
    EXPECT_NE(b.time, 0.0);
}

TEST(AISParserTest, ReadsATruncatedStaticReportUpToItsEnd)
{
    // Only the first fragment's 336 bits: the destination at 302 needs 120 more.
    AISParser parser;
    QByteArray single = type5Part1;
    single.replace(",2,1,1,", ",1,1,,");
    const Tvl::Data::TargetStatic s = parse(parser, single).staticData;
    EXPECT_EQ(s.name, "EVER DIADEM         ");
    EXPECT_FLOAT_EQ(s.draught, 12.2f);
    EXPECT_TRUE(s.destination.isEmpty());

    // Another message type: a report without records.
    Builder type4(168);
    type4.field(0, 6, 4).field(8, 30, 2442000);
    const AISReport other = parse(parser, AisTestPayload::sentence(type4));
    EXPECT_EQ(other.positionData.time, 0.0);
    EXPECT_EQ(other.staticData.time, 0.0);
    EXPECT_TRUE(other.otherShip);
}

TEST(AISParserTest, GivesEtaOnlyForRealDates)
{
    const QDate today(2026, 6, 10);
    struct Case
    {
        qint32 month, day, hour, minute;
        double expected;
    };
    const Case cases[] = {
        { 3, 14, 0, 0, utc(2027, 3, 14, 0, 0) }, // month passed: next year
        { 6, 1, 12, 30, utc(2026, 6, 1, 12, 30) }, // this month counts as this year
        { 12, 31, 23, 59, utc(2026, 12, 31, 23, 59) },
        { 3, 14, 24, 0, notAvailable },
        { 3, 14, 10, 60, notAvailable },
        { 0, 14, 10, 0, notAvailable },
        { 3, 0, 10, 0, notAvailable },
        { 13, 1, 0, 0, notAvailable }, // 4 bits allow months 13 to 15
        { 2, 30, 0, 0, notAvailable },
    };
    for (const Case &c : cases)
        EXPECT_EQ(AISParser::etaSeconds(c.month, c.day, c.hour, c.minute, today), c.expected)
            << c.month << "-" << c.day << " " << c.hour << ":" << c.minute;
}
