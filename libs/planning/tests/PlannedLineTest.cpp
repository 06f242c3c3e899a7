/*
 * Checks a planned line in each form it is stored or edited in (text record, binary stream,
 * variant map and vertex text) and the operations that reshape it, joining a transit and
 * inverting. Several tests start from the two-vertex line of lineSeven() and compare whole lines
 * after a round trip. Much of the rest pins what bad input does: a bad record yields a default
 * line or one without geometry, a refused stream leaves a default line, and unusable vertex text
 * leaves the old vertices in place.
 */
#include "planning/lines/PlannedLine.h"
#include "planning/lines/PlannedLineRecord.h"

#include "math/PolyLine3D.h"
#include "testing/TestLines.h"

#include <QBuffer>
#include <QDataStream>

#include <gtest/gtest.h>

#include <cmath>

using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;
using Tvl::Planning::PlannedLine;
using Tvl::Testing::lineOf;

namespace {

// Two tests spell these values out as a record literal, so a change here has to be carried into
// both.
PlannedLine lineSeven()
{
    PlannedLine line;
    line.setId(7);
    line.setName("L7");
    line.setVertices(lineOf({ { 100, 200, 0 }, { 300, 200, -1.5 } }), 1000.0);
    return line;
}

} // namespace

TEST(PlannedLineTest, RecordOfTheFileLayout)
{
    // A record has 11 fixed fields, the seventh being the vertex count, followed by three
    // coordinates per vertex: two vertices give 11 + 3 * 2 = 17 fields. The line without vertices
    // below ends after the 11.
    EXPECT_EQ(Tvl::Planning::formatPlannedLine(lineSeven()),
        QString(
            "7;L7;;True;1000.000;0.000;2;;;;;100.000;200.000;0.000;300.000;200.000;-1.500\r\n"));

    PlannedLine empty;
    empty.setId(3);
    empty.setEnabled(false);
    EXPECT_EQ(Tvl::Planning::formatPlannedLine(empty), QString("3;;;False;0.000;0.000;0;;;;\r\n"));
}

TEST(PlannedLineTest, SeparatorsAndLineBreaksLeaveNamesAndNotes)
{
    PlannedLine line = lineSeven();
    line.setName("a;b\r\nc");
    line.setNote("x;\ny");
    const QString record = Tvl::Planning::formatPlannedLine(line);
    // The one line feed left is the record's own end. A break kept in the name would split the
    // record in two, and a kept semicolon would shift each field after it.
    EXPECT_EQ(record.count('\n'), 1);
    const PlannedLine read = Tvl::Planning::parsePlannedLine(record.trimmed());
    EXPECT_EQ(read.name(), QString("abc"));
    EXPECT_EQ(read.note(), QString("xy"));
    // The vertices are read by field position, so finding both shows that nothing was shifted.
    EXPECT_EQ(read.geometry().toPolyLine(false).count(), 2u);
}

TEST(PlannedLineTest, ParsedRecords)
{
    const PlannedLine read = Tvl::Planning::parsePlannedLine(
        "7;L7;;True;1000.000;0.000;2;;;;;100.000;200.000;0.000;300.000;200.000;-1.500");
    EXPECT_EQ(read, lineSeven());
    EXPECT_EQ(read.flags(), 0);

    struct Case
    {
        const char *text;
        int id;
        bool enabled;
        bool geometry;
    };
    // The first four records are refused as a whole and give the default line, with id 0 and
    // enabled. The next four show that "false" in any case, "0" and an empty field disable a line,
    // while "yes" enables it. In the last three the count disagrees with the fields present, which
    // costs the line its geometry but not its id. For the wrapping one, 3 * 1431655766 + 11 is
    // 4294967309, or 2^32 + 13, and the record does have 13 fields, so 32-bit arithmetic would
    // accept it.
    const Case cases[] = {
        { "", 0, true, false },
        { "# 7;L7;;True;0;0;0;;;;", 0, true, false },
        { "7;L7;;True;0;0;0;;;", 0, true, false }, // ten fields
        { "x;L7;;True;0;0;0;;;;", 0, true, false },
        { "4;A;;false;5;0;0;;;;", 4, false, false },
        { "4;A;;FALSE;5;0;0;;;;", 4, false, false },
        { "4;A;;0;5;0;0;;;;", 4, false, false },
        { "4;A;;;5;0;0;;;;", 4, false, false },
        { "4;A;;yes;5;0;2;;;;;0;0;0;1;1;1", 4, true, true },
        { "4;A;;yes;5;0;3;;;;;0;0;0;1;1;1", 4, true, false }, // count does not match
        { "4;A;;yes;5;0;1431655766;;;;;0;0", 4, true, false }, // 3n + 11 wraps to 13 in 32 bits
        { "4;A;;yes;5;0;-3;;;;", 4, true, false },
    };
    for (const Case &c : cases) {
        const PlannedLine line = Tvl::Planning::parsePlannedLine(c.text);
        EXPECT_EQ(line.id(), c.id) << c.text;
        EXPECT_EQ(line.isEnabled(), c.enabled) << c.text;
        EXPECT_EQ(line.hasGeometry(), c.geometry) << c.text;
        // A start chainage is kept only together with a geometry: the 5 in these records reads
        // back as 0.
        if (!c.geometry) {
            EXPECT_EQ(line.startChainage(), 0.0) << c.text;
        }
    }
}

TEST(PlannedLineTest, NonFiniteNumbersCountAsNoNumber)
{
    // Text such as "nan" and "inf" can convert to a double without an error, so it needs a check
    // of its own. Here each such field becomes 0, giving vertices (0, 0, 0) and (10, 0, 0) and
    // hence a length of 10.
    const PlannedLine line
        = Tvl::Planning::parsePlannedLine("4;A;;True;nan;0;2;;;;;inf;0;0;10;-inf;nan");
    ASSERT_TRUE(line.hasGeometry());
    EXPECT_EQ(line.startChainage(), 0.0);
    EXPECT_EQ(line.geometry().firstPoint().x, 0.0);
    EXPECT_EQ(line.geometry().lastPoint().y, 0.0);
    EXPECT_EQ(line.geometry().lastPoint().z, 0.0);
    EXPECT_EQ(line.geometry().totalLength(), 10.0);
}

TEST(PlannedLineTest, StreamRoundTripAndRefusals)
{
    PlannedLine line = lineSeven();
    line.setNote("note");
    line.setTransitJoined(true);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        ASSERT_TRUE(line.toStream(out));
    }
    {
        QDataStream in(bytes);
        PlannedLine read;
        ASSERT_TRUE(read.fromStream(in));
        EXPECT_EQ(read, line);
    }
    {
        QByteArray wrongVersion = bytes;
        // QDataStream writes big-endian by default, so byte 3 is the low byte of the leading
        // 32-bit version and this turns 1 into 2.
        wrongVersion[3] = 2;
        QDataStream in(wrongVersion);
        // Starting from a filled line shows that a refused read clears the old content.
        PlannedLine read = lineSeven();
        EXPECT_FALSE(read.fromStream(in));
        EXPECT_EQ(read, PlannedLine());
    }
    // Both counts disagree with the three numbers that follow. Taken at its word, 2000000000
    // vertices of three doubles would need 48 GB, so the count must be refused before space is
    // reserved for it.
    for (const qint32 count : { -1, 2000000000 }) {
        QByteArray huge;
        QDataStream out(&huge, QIODevice::WriteOnly);
        out << qint32(1) << true << qint32(0) << QString() << qint32(1) << QString("A") << 0.0
            << count << 1.0 << 2.0 << 3.0;
        QDataStream in(huge);
        PlannedLine read;
        EXPECT_FALSE(read.fromStream(in)) << count;
        EXPECT_EQ(read.id(), 0);
    }
    // Four bytes less cuts into the last value written, and a partly read line must not pass as a
    // good one.
    QByteArray truncated = bytes.left(bytes.size() - 4);
    QDataStream in(truncated);
    PlannedLine read;
    EXPECT_FALSE(read.fromStream(in));
}

TEST(PlannedLineTest, VertexText)
{
    PlannedLine line = lineSeven();
    EXPECT_EQ(line.geometryToText(" ", "\n", 3),
        QString("100.000 200.000 0.000\n300.000 200.000 -1.500\n"));

    // One point alone makes no line, so a second vertex is added 0.001 further in y: (5, 5) is
    // followed by (5, 5.001). The id is left as it was.
    ASSERT_TRUE(line.setGeometryFromText(5.0, "5 5", " ", "\t", "\n"));
    const PolyLine3D single = line.geometry().toPolyLine(false);
    ASSERT_EQ(single.count(), 2u);
    EXPECT_EQ(single.at(0).x, 5.0);
    EXPECT_EQ(single.at(1).y, 5.001);
    EXPECT_EQ(line.startChainage(), 5.0);
    EXPECT_EQ(line.id(), 7);

    // Blanks and tabs both separate numbers. The words, the empty line and the line with "nan" are
    // skipped, and "4 5" is accepted without a z, so two vertices remain.
    ASSERT_TRUE(line.setGeometryFromText(0.0, "1\t2\t3\nfoo bar\n\n4 5\n6 nan 1", " ", "\t", "\n"));
    const PolyLine3D read = line.geometry().toPolyLine(false);
    ASSERT_EQ(read.count(), 2u);
    EXPECT_EQ(read.at(0).z, 3.0);
    EXPECT_EQ(read.at(1).x, 4.0);

    // With no usable vertex at all the call fails and the two earlier vertices stay.
    EXPECT_FALSE(line.setGeometryFromText(0.0, "foo bar\nbaz", " ", "\t", "\n"));
    EXPECT_EQ(line.geometry().toPolyLine(false).count(), 2u);
}

TEST(PlannedLineTest, TransitJoinedAtTheNearerEnd)
{
    PlannedLine line;
    line.setId(2);
    line.setName("L");
    line.setNote("n");
    line.setEnabled(false);
    line.setVertices(lineOf({ { 0, 0 }, { 0, 100 } }), 1000.0);
    PlannedLine transit;
    transit.setVertices(lineOf({ { -50, -50 }, { 0, -10 }, { 0, 0 } }), 0.0);

    // The transit ends at (0, 0), where the line starts. That shared point is kept once, so 3 + 2
    // vertices become 4, and the result is enabled although the line was not.
    const PlannedLine joined = Tvl::Planning::joinTransitLine(line, transit, true);
    EXPECT_TRUE(joined.isTransitJoined());
    EXPECT_TRUE(joined.isEnabled());
    EXPECT_EQ(joined.name(), QString("L"));
    EXPECT_EQ(joined.note(), QString("n"));
    EXPECT_EQ(joined.geometry().toPolyLine(false).count(), 4u);
    // 100 + 10 + hypot(50, 40) long, so the start lies 10 + 64.031 before 1000.
    EXPECT_NEAR(joined.startChainage(), 1000.0 - 10.0 - std::hypot(50.0, 40.0), 1e-9);
    EXPECT_EQ(QString::number(joined.startChainage(), 'f', 3), QString("925.969"));

    PlannedLine toEnd;
    toEnd.setVertices(lineOf({ { 10, 150 }, { 0, 100 } }), 0.0);
    // This transit also finishes on the line, but at its end, so it is appended in reverse: (0,
    // 0), (0, 100), (10, 150). Nothing is put before the start, so the start chainage stays 1000.
    const PlannedLine atEnd = Tvl::Planning::joinTransitLine(line, toEnd, false);
    const PolyLine3D vertices = atEnd.geometry().toPolyLine(false);
    ASSERT_EQ(vertices.count(), 3u);
    EXPECT_EQ(vertices.at(2).x, 10.0);
    EXPECT_EQ(atEnd.startChainage(), 1000.0);

    transit.setEnabled(false);
    // A disabled transit adds no vertices; the geometry passes through unchanged and only the
    // joined mark is cleared.
    const PlannedLine unjoined = Tvl::Planning::joinTransitLine(joined, transit, false);
    EXPECT_FALSE(unjoined.isTransitJoined());
    EXPECT_EQ(unjoined.geometry(), joined.geometry());
}

TEST(PlannedLineTest, InvertTwiceRestoresNameAndOrder)
{
    Tvl::Planning::PlannedLine line;
    line.setName("L1");
    line.setVertices(Tvl::Testing::lineOf({ { 0, 0 }, { 10, 0 }, { 10, 5 } }), 250.0);
    line.invert(true);
    EXPECT_EQ(line.name(), "L1_INV");
    // The start chainage stays with whichever vertex is now first; it is not recomputed from the
    // length.
    EXPECT_DOUBLE_EQ(line.startChainage(), 250.0);
    EXPECT_DOUBLE_EQ(line.geometry().firstPoint().y, 5.0);
    line.invert(true);
    EXPECT_EQ(line.name(), "L1");
    EXPECT_DOUBLE_EQ(line.geometry().firstPoint().y, 0.0);
    EXPECT_DOUBLE_EQ(line.geometry().lastPoint().y, 5.0);
    // With false the name is left alone, so no suffix appears.
    line.invert(false);
    EXPECT_EQ(line.name(), "L1");
}

TEST(PlannedLineTest, VariantMapFormKeepsTheLine)
{
    PlannedLine line;
    line.setName(QStringLiteral("Route"));
    line.setVertices(Tvl::Testing::lineOf({ { 0, 0, 0 }, { 100, 0, 0 }, { 100, 10, 1 } }), 25.0);
    const QVariantMap map = line.toVariantMap();
    ASSERT_TRUE(map.contains(QStringLiteral("SerializedData")));
    EXPECT_EQ(PlannedLine::fromVariantMap(map), line);
    // A map without the key, or with bytes too short to hold a line, gives the default line.
    EXPECT_EQ(PlannedLine::fromVariantMap({}), PlannedLine());
    EXPECT_EQ(
        PlannedLine::fromVariantMap({ { QStringLiteral("SerializedData"), QByteArray("x") } }),
        PlannedLine());
}
