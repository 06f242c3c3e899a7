#include "decode/files/PlannedLine.h"
#include "decode/files/CodecTvlResult.h"

#include "math/StationedLine.h"

#include <gtest/gtest.h>

#include <cmath>

using Tvl::Decode::CodecTvlResult;
using Tvl::Decode::LineRecordInfo;
using Tvl::Decode::PlannedLine;
using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;
using Tvl::Math::StationedLine;

namespace {

// East 30, then north 40, then 50 back along the diagonal: lengths exact in binary.
PolyLine3D threeLegs()
{
    PolyLine3D line;
    line.addPoint({ 1000.0, 2000.0, 1.5 });
    line.addPoint({ 1030.0, 2000.0, 2.0 });
    line.addPoint({ 1030.0, 2040.0, 2.5 });
    line.addPoint({ 1000.0, 2000.0, 3.0 });
    return line;
}

// The fields as worked out by hand for threeLegs with start chainage 250.
PlannedLine byHand()
{
    PlannedLine line;
    line.name = QStringLiteral("Leg 3");
    line.lineId = 3;
    line.vertices = threeLegs();
    line.chainages = { 250.0, 280.0, 320.0, 370.0 };
    line.totalLength = 120.0;
    line.bearingRadians = 0.0; // the line ends where it starts
    return line;
}

} // namespace

TEST(PlannedLineTest, ChainagesFromTheStationedLine)
{
    PlannedLine line;
    line.setVertices(threeLegs(), 250.0);
    EXPECT_EQ(line.chainages, byHand().chainages);
    EXPECT_EQ(line.totalLength, 120.0);
    EXPECT_EQ(line.bearingRadians, 0.0);

    PolyLine3D diagonal;
    diagonal.addPoint({ 0.0, 0.0 });
    diagonal.addPoint({ 30.0, 40.0 });
    line.setVertices(diagonal, 0.0);
    EXPECT_DOUBLE_EQ(line.bearingRadians, std::atan2(30.0, 40.0));
    EXPECT_EQ(line.chainages.back(), 50.0);

    PolyLine3D single;
    single.addPoint({ 1.0, 1.0 });
    line.setVertices(single, 5.0);
    EXPECT_TRUE(line.isEmpty());
    EXPECT_TRUE(line.chainages.empty());
}

TEST(PlannedLineTest, RecordFromAStationedLineHasTheSameBytes)
{
    StationedLine stationed;
    stationed.setLine(threeLegs(), 250.0);
    stationed.setName(L"Leg 3");
    stationed.setNumber(3);
    PlannedLine fromStationed;
    fromStationed.setStationedLine(stationed);

    CodecTvlResult codec;
    QByteArray expected;
    QByteArray written;
    ASSERT_TRUE(codec.encodeLineRecord(expected, 1700000000.5, byHand()));
    ASSERT_TRUE(codec.encodeLineRecord(written, 1700000000.5, fromStationed));
    EXPECT_EQ(written, expected);

    LineRecordInfo info;
    codec.decodeLineRecord(info, written.constData(), written.size());
    ASSERT_TRUE(info.valid);
    PlannedLine back;
    back.setVertices(info.vertices, info.chainages.front());
    EXPECT_EQ(back.chainages, info.chainages);
    const StationedLine again = [&] {
        back.name = info.name;
        back.lineId = info.lineId;
        return back.stationedLine();
    }();
    EXPECT_EQ(again, stationed);
}
