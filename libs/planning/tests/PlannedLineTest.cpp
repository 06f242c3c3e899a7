#include "planning/PlannedLine.h"

#include <gtest/gtest.h>

using namespace Tvl::Planning;

namespace {

TEST(PlannedLineTest, NewLine)
{
    const PlannedLine line;
    EXPECT_EQ(line.id, 0);
    EXPECT_EQ(line.flags, 1);
    EXPECT_TRUE(line.polyline().isEmpty());
}

TEST(PlannedLineTest, GeometryNameAndOpenPolyline)
{
    PlannedLine line;
    line.geometry = Tvl::Math::StationedLine(
        Tvl::Math::Point3D(0.0, 0.0, 0.0), Tvl::Math::Point3D(30.0, 40.0, 0.0));
    line.setGeometryName(QStringLiteral("Line \u00e9 1"));
    EXPECT_EQ(line.geometry.name(), std::wstring(L"Line \u00e9 1"));
    EXPECT_EQ(line.geometryName(), QStringLiteral("Line \u00e9 1"));
    const Tvl::Math::PolyLine3D polyline = line.polyline();
    ASSERT_EQ(polyline.count(), 2u);
    EXPECT_EQ(polyline.at(1).x, 30.0);
    EXPECT_EQ(polyline.at(1).y, 40.0);

    PlannedLine copy;
    copy = line;
    EXPECT_EQ(copy.geometryName(), line.geometryName());
    EXPECT_EQ(copy.geometry, line.geometry);
}

} // namespace
