#include "math/StationedLine.h"

#include "math/IGeoTransform.h"
#include "math/PolyLine3D.h"

#include <gtest/gtest.h>

#include "LineFixtures.h"

#include <cmath>
#include <memory>

using namespace Tvl::Math;
using LineFixtures::lineOf;

namespace {

struct Projected
{
    double along;
    double offset;
};

Projected project(StationedLine &line, const Point3D &p)
{
    Projected result { 0.0, 0.0 };
    line.project(p, result.offset, result.along, true);
    return result;
}

// Halves the coordinates on the way to the source system, measures twice the
// plain distance there, and gives a scale of 1 + x / 1000. x = 999 fails.
class HalvingTransform : public IGeoTransform
{
public:
    std::unique_ptr<IGeoTransform> clone() const override
    {
        return std::make_unique<HalvingTransform>(*this);
    }
    double gridConvergence(const Point3D *, bool) override { return 0.0; }
    void scaleFactors(double &sx, double &sy, const Point3D *) override { sx = sy = 1.0; }
    double scaleFactor(const Point3D *point) override { return 1.0 + point->x / 1000.0; }
    double linearUnits() const override { return 1.0; }
    bool transform(Point3D &) override { return true; }
    bool inverseTransform(Point3D &point) override
    {
        const bool ok = point.x != 999.0;
        point.x *= 0.5;
        point.y *= 0.5;
        return ok;
    }
    double geodeticDistance(const Point3D &a, const Point3D &b, bool) override
    {
        return 2.0 * std::hypot(b.x - a.x, b.y - a.y) + 1.0;
    }
};

} // namespace

TEST(StationedLineTest, ProjectionOnAStraightLine)
{
    StationedLine line(Point3D(0, 0), Point3D(100, 0));
    EXPECT_DOUBLE_EQ(line.overallBearing(), 90.0);
    const struct
    {
        Point3D point;
        double along;
        double offset;
    } cases[] = {
        { { 50, -10 }, 50, 10 }, // right of travel is positive
        { { 50, 10 }, 50, -10 },
        { { -20, 0 }, -20, 0 },
        { { 130, 5 }, 130, -5 },
    };
    for (const auto &c : cases) {
        const Projected p = project(line, c.point);
        EXPECT_NEAR(p.along, c.along, 1e-9) << c.point.x << "," << c.point.y;
        EXPECT_NEAR(p.offset, c.offset, 1e-9) << c.point.x << "," << c.point.y;
    }
}

TEST(StationedLineTest, StartChainage)
{
    StationedLine line;
    line.setLine(lineOf({ { 0, 0 }, { 100, 0 } }), 1000.0);
    double offset = 0.0;
    double chainage = 0.0;
    line.chainageAndOffset(Point3D(50, -10), offset, chainage, false);
    EXPECT_NEAR(chainage, 1050.0, 1e-9);
    EXPECT_NEAR(offset, 10.0, 1e-9);
    EXPECT_NEAR(line.distanceAlong(Point3D(50, -10)), 50.0, 1e-9);
    EXPECT_NEAR(line.offsetOf(Point3D(50, -10)), 10.0, 1e-9);
    const Point3D at = line.pointAt(10, 50);
    EXPECT_NEAR(at.x, 50.0, 1e-12);
    EXPECT_NEAR(at.y, -10.0, 1e-12);
    EXPECT_EQ(line.startChainage(), 1000.0);
    EXPECT_EQ(line.chainageAtVertex(1), 1100.0);
}

TEST(StationedLineTest, ProjectionAroundABend)
{
    StationedLine line(lineOf({ { 0, 0 }, { 100, 0 }, { 100, 100 } }));
    // Beyond the first segment by 10, before the second by 10: the second.
    Projected p = project(line, { 110, -10 });
    EXPECT_NEAR(p.along, 90.0, 1e-9);
    EXPECT_NEAR(p.offset, 10.0, 1e-9);
    // Overshoot 5, less than 10: the first.
    p = project(line, { 105, -10 });
    EXPECT_NEAR(p.along, 105.0, 1e-9);
    EXPECT_NEAR(p.offset, 10.0, 1e-9);
    // Inside the bend, nearer the second segment.
    p = project(line, { 95, 50 });
    EXPECT_NEAR(p.along, 150.0, 1e-9);
    EXPECT_NEAR(p.offset, -5.0, 1e-9);
    // Before the start and beyond the end.
    p = project(line, { -10, 3 });
    EXPECT_NEAR(p.along, -10.0, 1e-9);
    p = project(line, { 101, 120 });
    EXPECT_NEAR(p.along, 220.0, 1e-9);
    EXPECT_NEAR(p.offset, 1.0, 1e-9);
}

TEST(StationedLineTest, CachedSegmentIsTriedFirst)
{
    StationedLine line(lineOf({ { 0, 0 }, { 100, 0 }, { 100, 100 } }));
    double offset = 0.0;
    double along = 0.0;
    line.project(Point3D(90, 50), offset, along, false); // second segment
    // (60, 5) lies within the second segment's range, though the first is nearer.
    line.project(Point3D(60, 5), offset, along, false);
    EXPECT_NEAR(along, 105.0, 1e-9);
    EXPECT_NEAR(offset, -40.0, 1e-9);
    line.project(Point3D(60, 5), offset, along, true);
    EXPECT_NEAR(along, 60.0, 1e-9);
    EXPECT_NEAR(offset, -5.0, 1e-9);
}

TEST(StationedLineTest, PointsAlongTheLine)
{
    const StationedLine line(lineOf({ { 0, 0 }, { 100, 0 }, { 100, 100 } }));
    const struct
    {
        double offset;
        double along;
        Point3D expected;
    } cases[] = {
        { 0, 100, { 100, 0 } }, // the segment that ends there
        { 5, 100, { 100, -5 } }, // offset across the first segment
        { 0, 250, { 100, 150 } }, // extrapolated
        { 0, -10, { -10, 0 } },
        { -3, 150, { 97, 50 } },
    };
    for (const auto &c : cases) {
        const Point3D p = line.pointAt(c.offset, c.along);
        EXPECT_NEAR(p.x, c.expected.x, 1e-9) << c.along;
        EXPECT_NEAR(p.y, c.expected.y, 1e-9) << c.along;
    }
}

TEST(StationedLineTest, SegmentsAndQueries)
{
    StationedLine line;
    line.setLine(lineOf({ { 0, 0, 1 }, { 0, 10, 2 }, { 0, 10, 2 } }), 5.0);
    ASSERT_EQ(line.segments().size(), 2u);
    const StationedLine::Segment &second = line.segments()[1];
    EXPECT_EQ(second.index, 1);
    EXPECT_EQ(second.chainage, 15.0);
    EXPECT_EQ(second.distance, 10.0);
    EXPECT_EQ(second.gridLength, 0.0);
    EXPECT_EQ(second.bearing, 0.0);
    EXPECT_EQ(line.chainageAtVertex(2), 15.0);
    EXPECT_EQ(line.chainageAtVertex(99), 15.0);
    EXPECT_EQ(line.toPolyLine(false).count(), 3u); // a last segment of no length keeps its vertex
    EXPECT_EQ(line.firstPoint().z, 1.0);
    EXPECT_EQ(line.lastPoint().z, 2.0);
    EXPECT_EQ(line.firstBearing(), 0.0);
    EXPECT_EQ(line.totalLength(), 10.0);

    StationedLine fromBearing(Point3D(0, 0, 4), 10.0, 90.0);
    EXPECT_NEAR(fromBearing.lastPoint().x, 10.0, 1e-12);
    EXPECT_EQ(fromBearing.lastPoint().z, 0.0);
    EXPECT_NEAR(fromBearing.firstBearing(), 90.0, 1e-12);
}

TEST(StationedLineTest, EmptyLine)
{
    StationedLine line;
    double offset = 1.0;
    double along = 1.0;
    line.project(Point3D(5, 5), offset, along, false);
    EXPECT_EQ(offset, 0.0);
    EXPECT_EQ(along, 0.0);
    EXPECT_EQ(line.distanceAlong(Point3D(1, 1)), 0.0);
    EXPECT_EQ(line.pointAt(1, 1).x, 0.0);
    EXPECT_EQ(line.startChainage(), 0.0);
    EXPECT_EQ(line.firstPoint().x, 0.0);
    HalvingTransform transform;
    EXPECT_FALSE(line.setGeodeticLengths(transform));
    EXPECT_FALSE(line.extend(true, 5.0, true));
}

TEST(StationedLineTest, ReverseKeepsTheStartChainage)
{
    StationedLine line;
    line.setName(L"Line 7");
    line.setNumber(7);
    line.setLine(lineOf({ { 0, 0 }, { 100, 0 }, { 100, 50 } }), 500.0);
    line.reverse();
    EXPECT_EQ(line.startChainage(), 500.0);
    EXPECT_EQ(line.firstPoint().y, 50.0);
    EXPECT_EQ(line.chainageAtVertex(2), 650.0);
    EXPECT_EQ(line.name(), L"Line 7");
    EXPECT_EQ(line.number(), 7);
}

TEST(StationedLineTest, Equality)
{
    StationedLine a(lineOf({ { 0, 0 }, { 10, 0 } }));
    StationedLine b(lineOf({ { 0, 0 }, { 10, 0 } }));
    EXPECT_EQ(a, b);
    b.setName(L"x");
    EXPECT_NE(a, b);
    StationedLine c(lineOf({ { 0, 0 }, { 10, 0 }, { 20, 0 } }));
    EXPECT_NE(a, c);
}

TEST(StationedLineTest, Extend)
{
    // Fewer than four vertices: along the end segment.
    StationedLine line(lineOf({ { 0, 0 }, { 10, 0 } }));
    EXPECT_TRUE(line.extend(true, -5.0, false));
    EXPECT_NEAR(line.lastPoint().x, 15.0, 1e-12);
    EXPECT_TRUE(line.extend(false, 5.0, true));
    EXPECT_NEAR(line.firstPoint().x, -5.0, 1e-12);
    EXPECT_FALSE(line.extend(false, 0.0, true));

    // Four vertices: along the bearing from the third-last to the second-last.
    StationedLine bent(lineOf({ { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 20 } }));
    EXPECT_TRUE(bent.extend(true, 5.0, false));
    EXPECT_NEAR(bent.lastPoint().x, 15.0, 1e-12);
    EXPECT_NEAR(bent.lastPoint().y, 20.0, 1e-12);
    EXPECT_TRUE(bent.extend(false, 5.0, false)); // along 3rd -> 2nd: from (10,10) to (0,10)
    EXPECT_NEAR(bent.firstPoint().x, -5.0, 1e-12);
    EXPECT_NEAR(bent.firstPoint().y, 0.0, 1e-12);

    StationedLine closed(lineOf({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 0 } }));
    EXPECT_FALSE(closed.extend(true, 5.0, true));
}

TEST(StationedLineTest, GeodeticLengths)
{
    StationedLine line;
    line.setLine(lineOf({ { 0, 0 }, { 100, 0 }, { 100, 50 } }), 10.0);
    HalvingTransform transform;
    EXPECT_TRUE(line.setGeodeticLengths(transform));
    EXPECT_TRUE(line.hasGeodeticLengths());
    const auto &s = line.segments();
    EXPECT_EQ(s[0].length, 101.0); // 2 x 50 + 1 on the halved points
    EXPECT_EQ(s[1].length, 51.0);
    EXPECT_EQ(s[1].chainage, 111.0);
    EXPECT_EQ(s[0].scaleStart, 1.0);
    EXPECT_EQ(s[0].scaleEnd, 1.1);
    EXPECT_EQ(s[1].scaleEnd, 1.1);
    EXPECT_EQ(line.chainageAtVertex(2), 162.0);
    // Grid geometry stays for projections.
    EXPECT_EQ(s[1].distance, 100.0);
    EXPECT_EQ(line.totalLength(), 150.0);

    StationedLine failing(lineOf({ { 0, 0 }, { 999, 0 } }));
    EXPECT_FALSE(failing.setGeodeticLengths(transform));
    EXPECT_TRUE(failing.hasGeodeticLengths());
}

TEST(StationedLineTest, TheSegmentUsedLastCanBeRead)
{
    StationedLine line(lineOf({ { 0, 0 }, { 100, 0 }, { 100, 100 } }));
    EXPECT_EQ(line.cachedSegmentIndex(), -1);
    EXPECT_EQ(line.cachedSegment(), nullptr);
    double offset = 0.0;
    double along = 0.0;
    line.project(Point3D(110, 60), offset, along, false);
    ASSERT_NE(line.cachedSegment(), nullptr);
    EXPECT_EQ(line.cachedSegmentIndex(), 1);
    EXPECT_EQ(line.cachedSegment()->end.y, 100.0);
    line.setLine(lineOf({ { 0, 0 }, { 1, 0 } }), 0.0);
    EXPECT_EQ(line.cachedSegment(), nullptr);
}
