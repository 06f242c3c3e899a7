#include "math/Rect2D.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <cmath>
#include <limits>

using Tvl::Math::Point3D;
using Tvl::Math::Rect2D;

namespace {

constexpr double Huge = std::numeric_limits<double>::max();

void expectEdges(const Rect2D &r, double left, double top, double right, double bottom)
{
    EXPECT_DOUBLE_EQ(r.left, left);
    EXPECT_DOUBLE_EQ(r.top, top);
    EXPECT_DOUBLE_EQ(r.right, right);
    EXPECT_DOUBLE_EQ(r.bottom, bottom);
}

// 100 wide, 50 high, centred on (60, 45).
Rect2D sample()
{
    return Rect2D(10.0, 70.0, 110.0, 20.0);
}

} // namespace

TEST(Rect2DTest, DefaultIsNullAndNullIsExactZero)
{
    Rect2D r;
    EXPECT_TRUE(r.isNull());
    r.set(-1.0, 1.0, 1.0, -1.0);
    EXPECT_FALSE(r.isNull());
    r.shrink(2.0, 2.0);
    EXPECT_TRUE(r.isNull());
    r = Rect2D(1e-300, 0.0, 0.0, 0.0);
    EXPECT_FALSE(r.isNull());
    r.reset();
    EXPECT_TRUE(r.isNull());
}

TEST(Rect2DTest, Unbounded)
{
    Rect2D r;
    r.setUnbounded();
    EXPECT_TRUE(r.isUnbounded());
    expectEdges(r, -Huge, Huge, Huge, -Huge);
    r.translateX(-1e300);
    EXPECT_FALSE(r.isUnbounded());
}

TEST(Rect2DTest, IsValid)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Rect2D unbounded;
    unbounded.setUnbounded();
    const struct
    {
        Rect2D rect;
        bool valid;
    } cases[] = {
        { Rect2D(), false },
        { unbounded, false },
        { Rect2D(5.0, 10.0, 5.0, 0.0), false }, // zero width
        { Rect2D(0.0, 3.0, 10.0, 3.0), false }, // zero height
        { Rect2D(0.0, 10.0, 10.0, 0.0), true },
        { Rect2D(10.0, 10.0, 0.0, 0.0), true }, // left > right, order not checked
        { Rect2D(0.0, 0.0, 10.0, 10.0), true }, // bottom > top
        { Rect2D(0.0, 10.0, Huge, 0.0), false }, // an edge at the largest double
        { Rect2D(-inf, 10.0, 0.0, 0.0), false },
        { Rect2D(0.0, nan, 10.0, 0.0), false },
        { Rect2D(0.0, 1e300, 10.0, 0.0), true },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.rect.isValid(), c.valid)
            << c.rect.left << " " << c.rect.top << " " << c.rect.right << " " << c.rect.bottom;
    }
}

TEST(Rect2DTest, EqualityAndOrder)
{
    const Rect2D a(1.0, 5.0, 3.0, 2.0);
    EXPECT_TRUE(a == a);
    EXPECT_TRUE(a == Rect2D(1.0, 5.0, 3.0, 2.0));
    EXPECT_FALSE(a == Rect2D(1.0, 5.0, 3.0, 2.0000000001));

    // Ordered by left, then bottom; top and right play no part.
    EXPECT_TRUE(a < Rect2D(2.0, 0.0, 0.0, -9.0));
    EXPECT_TRUE(a < Rect2D(1.0, 0.0, 0.0, 3.0));
    EXPECT_FALSE(a < Rect2D(1.0, 99.0, 99.0, 2.0));
    EXPECT_FALSE(a < a);
}

TEST(Rect2DTest, CornersCentreAndAspect)
{
    const Rect2D r = sample();
    const struct
    {
        Point3D got;
        double x;
        double y;
    } points[] = {
        { r.topLeft(), 10.0, 70.0 },
        { r.topRight(), 110.0, 70.0 },
        { r.bottomLeft(), 10.0, 20.0 },
        { r.bottomRight(), 110.0, 20.0 },
        { r.center(), 60.0, 45.0 },
        { r.midPoint(), 60.0, 45.0 },
    };
    for (const auto &p : points) {
        EXPECT_DOUBLE_EQ(p.got.x, p.x);
        EXPECT_DOUBLE_EQ(p.got.y, p.y);
        EXPECT_EQ(p.got.z, 0.0);
    }
    double cx = 0.0;
    double cy = 0.0;
    r.centerXY(cx, cy);
    EXPECT_DOUBLE_EQ(cx, 60.0);
    EXPECT_DOUBLE_EQ(cy, 45.0);
    EXPECT_DOUBLE_EQ(r.aspectRatio(), 0.5);
    EXPECT_EQ(Rect2D(5.0, 10.0, 5.0, 0.0).aspectRatio(), 0.0);
}

TEST(Rect2DTest, ContainsIncludesEdges)
{
    const Rect2D r(0.0, 10.0, 10.0, 0.0);
    const struct
    {
        double x;
        double y;
        bool inside;
    } cases[] = {
        { 5.0, 5.0, true },
        { 0.0, 5.0, true },
        { 10.0, 10.0, true },
        { 0.0, 0.0, true },
        { -1e-9, 5.0, false },
        { 5.0, 10.000001, false },
        { 11.0, 11.0, false },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(r.containsXY(c.x, c.y), c.inside) << c.x << ", " << c.y;
        EXPECT_EQ(r.containsPoint(Point3D(c.x, c.y, 99.0)), c.inside) << c.x << ", " << c.y;
    }
    EXPECT_TRUE(r.containsRect(r));
    EXPECT_TRUE(r.containsRect(Rect2D(2.0, 8.0, 8.0, 2.0)));
    EXPECT_FALSE(r.containsRect(Rect2D(2.0, 8.0, 12.0, 2.0)));
}

TEST(Rect2DTest, IntersectsIsStrict)
{
    const Rect2D a(0.0, 10.0, 10.0, 0.0);
    const Rect2D null;
    const struct
    {
        Rect2D other;
        bool intersects;
        Rect2D overlap;
    } cases[] = {
        { Rect2D(10.0, 10.0, 20.0, 0.0), false, null }, // shares the right edge
        { Rect2D(0.0, 20.0, 10.0, 10.0), false, null }, // shares the top edge
        { Rect2D(10.0, 20.0, 20.0, 10.0), false, null }, // shares a corner
        { Rect2D(20.0, 10.0, 30.0, 0.0), false, null },
        { Rect2D(5.0, 15.0, 15.0, 5.0), true, Rect2D(5.0, 10.0, 10.0, 5.0) },
        { Rect2D(2.0, 8.0, 8.0, 2.0), true, Rect2D(2.0, 8.0, 8.0, 2.0) },
        { Rect2D(-5.0, 20.0, 20.0, -5.0), true, a },
        { a, true, a },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(a.intersects(c.other), c.intersects);
        EXPECT_EQ(c.other.intersects(a), c.intersects);
        const Rect2D got = a.intersected(c.other);
        expectEdges(got, c.overlap.left, c.overlap.top, c.overlap.right, c.overlap.bottom);
    }
    // The null rectangle is not special: it is a point at the origin.
    EXPECT_TRUE(Rect2D(-1.0, 1.0, 1.0, -1.0).intersects(null));
    EXPECT_FALSE(a.intersects(null));
}

TEST(Rect2DTest, ShrinkAndGrowByPercentKeepTheCentre)
{
    const struct
    {
        void (*change)(Rect2D &);
        double width;
        double height;
    } cases[] = {
        { [](Rect2D &r) { r.shrinkPercent(10); }, 80.0, 40.0 },
        { [](Rect2D &r) { r.growPercent(10); }, 120.0, 60.0 },
        { [](Rect2D &r) { r.shrinkPercentXY(10, 20); }, 80.0, 30.0 },
        { [](Rect2D &r) { r.growPercentXY(10, 0); }, 120.0, 50.0 },
        { [](Rect2D &r) { r.shrinkPercent(-10); }, 120.0, 60.0 },
        { [](Rect2D &r) { r.shrink(20.0, 10.0); }, 80.0, 40.0 },
        { [](Rect2D &r) { r.grow(20.0, 10.0); }, 120.0, 60.0 },
        { [](Rect2D &r) { r.setSize(30.0, 12.0); }, 30.0, 12.0 },
        { [](Rect2D &r) { r.setSquareSize(7.0); }, 7.0, 7.0 },
    };
    for (const auto &c : cases) {
        Rect2D r = sample();
        c.change(r);
        EXPECT_DOUBLE_EQ(r.right - r.left, c.width);
        EXPECT_DOUBLE_EQ(r.top - r.bottom, c.height);
        EXPECT_DOUBLE_EQ(r.center().x, 60.0);
        EXPECT_DOUBLE_EQ(r.center().y, 45.0);
    }
    Rect2D r = sample();
    r.shrinkPercent(10);
    expectEdges(r, 20.0, 65.0, 100.0, 25.0);
}

TEST(Rect2DTest, MoveAndTranslate)
{
    Rect2D r = sample();
    r.moveCenterTo(Point3D(0.0, 0.0, 5.0));
    expectEdges(r, -50.0, 25.0, 50.0, -25.0);
    r.moveCenterTo(100.0, 200.0);
    expectEdges(r, 50.0, 225.0, 150.0, 175.0);
    r.translateX(-50.0);
    r.translateY(25.0);
    expectEdges(r, 0.0, 250.0, 100.0, 200.0);
}

TEST(Rect2DTest, SetXRangeKeepAspect)
{
    Rect2D r(0.0, 50.0, 100.0, 0.0);
    r.setXRangeKeepAspect(200.0, 100.0); // reversed range
    expectEdges(r, 100.0, 50.0, 200.0, 0.0);
    r.setXRangeKeepAspect(0.0, 400.0);
    expectEdges(r, 0.0, 125.0, 400.0, -75.0);

    // A zero width has aspect 0, so the height collapses.
    Rect2D thin(5.0, 10.0, 5.0, 0.0);
    thin.setXRangeKeepAspect(0.0, 20.0);
    expectEdges(thin, 0.0, 5.0, 20.0, 5.0);
}

TEST(Rect2DTest, SetYRangeKeepAspect)
{
    Rect2D r(0.0, 50.0, 100.0, 0.0);
    r.setYRangeKeepAspect(100.0, 0.0);
    expectEdges(r, -50.0, 100.0, 150.0, 0.0);
    r.setYRangeKeepAspect(0.0, 50.0); // reversed range
    expectEdges(r, 0.0, 50.0, 100.0, 0.0);

    // Zero aspect ratio: no finite width follows, the current one is kept.
    Rect2D flat(0.0, 5.0, 100.0, 5.0);
    flat.setYRangeKeepAspect(10.0, 0.0);
    expectEdges(flat, 0.0, 10.0, 100.0, 0.0);
    Rect2D thin(5.0, 10.0, 5.0, 0.0);
    thin.setYRangeKeepAspect(20.0, 0.0);
    expectEdges(thin, 5.0, 20.0, 5.0, 0.0);
}

TEST(Rect2DTest, RoundEdgesHalvesUp)
{
    Rect2D r(2.5, -2.5, 0.49999999999999994, -0.5000000000000001);
    r.roundEdges();
    expectEdges(r, 3.0, -2.0, 0.0, -1.0);
    r.set(1e17, 4.4, -4.6, 9007199254740991.0);
    r.roundEdges();
    expectEdges(r, 1e17, 4.0, -5.0, 9007199254740991.0);
}

TEST(Rect2DTest, Normalize)
{
    Rect2D r(10.0, 0.0, 0.0, 10.0);
    r.normalize();
    expectEdges(r, 0.0, 10.0, 10.0, 0.0);
    r.normalize();
    expectEdges(r, 0.0, 10.0, 10.0, 0.0);
}

TEST(Rect2DTest, ExtendToAndUnite)
{
    Rect2D r;
    r.extendTo(5.0, 7.0);
    expectEdges(r, 5.0, 7.0, 5.0, 7.0);
    r.extendTo(1.0, 9.0);
    expectEdges(r, 1.0, 9.0, 5.0, 7.0);
    r.extendTo(3.0, -2.0);
    expectEdges(r, 1.0, 9.0, 5.0, -2.0);

    const Rect2D before = r;
    r.unite(Rect2D());
    EXPECT_TRUE(r == before);

    // A null rectangle takes the normal form of the other.
    Rect2D n;
    n.unite(Rect2D(10.0, 0.0, 0.0, 10.0));
    expectEdges(n, 0.0, 10.0, 10.0, 0.0);

    Rect2D u(0.0, 10.0, 10.0, 0.0);
    u.unite(Rect2D(5.0, 20.0, 15.0, -3.0));
    expectEdges(u, 0.0, 20.0, 15.0, -3.0);

    // Once all four edges are 0 the rectangle is null and starts afresh.
    Rect2D collapsed(-1.0, 1.0, 1.0, -1.0);
    collapsed.shrink(2.0, 2.0);
    collapsed.extendTo(3.0, 4.0);
    expectEdges(collapsed, 3.0, 4.0, 3.0, 4.0);
}

TEST(Rect2DTest, SegmentClipping)
{
    const Rect2D r(0.0, 10.0, 10.0, 0.0);
    const struct
    {
        const char *name;
        double x1, y1, x2, y2;
        bool result;
        double ex1, ey1, ex2, ey2;
    } cases[] = {
        { "inside", 2, 3, 4, 5, true, 2, 3, 4, 5 },
        { "inside to outside", 5, 5, 15, 5, true, 5, 5, 10, 5 },
        { "outside to inside keeps direction", 15, 5, 5, 5, true, 10, 5, 5, 5 },
        { "through", -5, 5, 15, 5, true, 0, 5, 10, 5 },
        { "diagonal through corners", -5, -5, 15, 15, true, 0, 0, 10, 10 },
        { "line crosses, segment short of it", -5, 5, -1, 5, false, -5, 5, -1, 5 },
        { "parallel outside", -5, 11, 15, 11, false, -5, 11, 15, 11 },
        { "along the top edge", -5, 10, 15, 10, true, 0, 10, 10, 10 },
        { "touches a corner", -5, 5, 5, 15, true, 0, 10, 0, 10 },
        { "ends on the edge", -5, 5, 0, 5, true, 0, 5, 0, 5 },
        { "beyond a corner", 8, 13, 13, 8, false, 8, 13, 13, 8 },
    };
    for (const auto &c : cases) {
        double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        EXPECT_EQ(r.intersectsSegmentXY(x1, y1, x2, y2), c.result) << c.name;
        EXPECT_DOUBLE_EQ(x1, c.ex1) << c.name;
        EXPECT_DOUBLE_EQ(y1, c.ey1) << c.name;
        EXPECT_DOUBLE_EQ(x2, c.ex2) << c.name;
        EXPECT_DOUBLE_EQ(y2, c.ey2) << c.name;

        Point3D a(c.x1, c.y1, 7.0);
        Point3D b(c.x2, c.y2, -3.0);
        EXPECT_EQ(r.intersectsSegment(a, b), c.result) << c.name;
        EXPECT_DOUBLE_EQ(a.x, c.ex1) << c.name;
        EXPECT_DOUBLE_EQ(b.y, c.ey2) << c.name;
        EXPECT_EQ(a.z, 7.0) << c.name;
        EXPECT_EQ(b.z, -3.0) << c.name;
    }
}

TEST(Rect2DTest, RegisteredMetaTypeTravelsInVariant)
{
    EXPECT_NE(QMetaType::type("Tvl::Math::Rect2D"), int(QMetaType::UnknownType));
    const Rect2D r(1.0, 4.0, 3.0, 2.0);
    const QVariant v = QVariant::fromValue(r);
    EXPECT_TRUE(v.value<Rect2D>() == r);
}
