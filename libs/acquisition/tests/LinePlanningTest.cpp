/*
 * Checks how a LinePlanning item travels through a stream, refuses damaged input and joins its
 * transit line to the active planned line. The tests share one sample whose active line, transit
 * line and flags differ from an empty item, so lost or stale content shows up.
 */
#include "acquisition/items/LinePlanning.h"
#include "acquisition/bus/OrvixMessage.h"

#include "math/PolyLine3D.h"

#include <QDataStream>

#include <gtest/gtest.h>

#include <memory>

using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;
using Tvl::OrvixShared::LinePlanning;
using Tvl::Planning::PlannedLine;
using Tvl::Planning::PlannedLineList;

namespace {

// Builds a line named after its id, such as "L2", whose first vertex lies at the given chainage.
PlannedLine lineThrough(int id, std::initializer_list<Point3D> points, double chainage)
{
    PolyLine3D vertices;
    for (const Point3D &p : points)
        vertices.addPoint(p);
    PlannedLine line;
    line.setId(id);
    line.setName(QString("L%1").arg(id));
    line.setVertices(vertices, chainage);
    return line;
}

LinePlanning sample()
{
    PlannedLineList lines;
    lines.addLine(lineThrough(1, { { 0, 0 }, { 0, 100 } }, 1000.0), false);
    lines.addLine(lineThrough(2, { { 50, 0 }, { 50, 100 } }, 0.0), false);
    lines.setActiveLine(1);
    PlannedLine transit = lineThrough(1, { { -50, -50 }, { 0, -10 }, { 0, 0 } }, 0.0);
    transit.setName("Transit");
    return LinePlanning(lines, transit, true, 5);
}

} // namespace

TEST(LinePlanningTest, StreamRoundTrip)
{
    const LinePlanning item = sample();
    EXPECT_EQ(item.getKind(), 509);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        ASSERT_TRUE(item.writeToStream(out));
    }
    // Version 1, then the change flags.
    EXPECT_EQ(bytes.left(8), QByteArray::fromHex("0000000100000005"));
    LinePlanning read;
    QDataStream in(bytes);
    ASSERT_TRUE(read.readFromStream(in));
    EXPECT_EQ(read.changeFlags, 5);
    EXPECT_TRUE(read.reversed);
    EXPECT_EQ(read.lines.compare(item.lines), 0);
    EXPECT_EQ(read.lines.activeLineId(), 1);
    EXPECT_EQ(read.transitLine, item.transitLine);
}

TEST(LinePlanningTest, BrokenStreamsAreRefused)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        ASSERT_TRUE(sample().writeToStream(out));
    }
    QByteArray wrongVersion = bytes;
    // QDataStream writes big-endian by default, so byte 3 is the low byte of the version and this
    // turns 1 into 2.
    wrongVersion[3] = 2;
    for (const QByteArray &broken :
        { wrongVersion, bytes.left(bytes.size() - 3), bytes.left(20) }) {
        // Starts filled, so a count and flags of 0 prove that the failed read cleared the old
        // content.
        LinePlanning read = sample();
        QDataStream in(broken);
        EXPECT_FALSE(read.readFromStream(in));
        EXPECT_EQ(read.lines.count(), 0);
        EXPECT_EQ(read.changeFlags, 0);
    }
}

TEST(LinePlanningTest, JoinedLineOfItsContent)
{
    LinePlanning item = sample();
    const PlannedLine joined = item.joinedLine();
    EXPECT_TRUE(joined.isTransitJoined());
    EXPECT_EQ(QString::number(joined.startChainage(), 'f', 3), QString("925.969"));

    // Without an active line there is nothing to join to, and the result is a disabled line with
    // id 0.
    item.lines.clearActiveLine();
    const PlannedLine none = item.joinedLine();
    EXPECT_EQ(none.id(), 0);
    EXPECT_FALSE(none.isEnabled());
}

TEST(LinePlanningTest, MessageAccessor)
{
    const Tvl::OrvixShared::OrvixMessage message(3, std::make_shared<LinePlanning>(sample()));
    EXPECT_EQ(message.dataKind(), 509);
    ASSERT_NE(message.asLinePlanning(), nullptr);
    EXPECT_EQ(message.asLinePlanning()->changeFlags, 5);
    EXPECT_EQ(message.asPingResult(), nullptr);
}
