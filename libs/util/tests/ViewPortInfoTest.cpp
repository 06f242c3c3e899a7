#include "util/ViewPortInfo.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <cmath>

using namespace Tvl::Util;
using Tvl::Math::OrientedBox2D;
using Tvl::Math::Point3D;
using Tvl::Math::Rect2D;

namespace {

constexpr double Tolerance = 1e-9;

void expectPoint(const Point3D &got, double x, double y)
{
    EXPECT_NEAR(got.x, x, Tolerance) << "y expected " << y << " got " << got.y;
    EXPECT_NEAR(got.y, y, Tolerance) << "x expected " << x << " got " << got.x;
}

ViewPortInfo screen800x600()
{
    return ViewPortInfo(Rect2D(0.0, 600.0, 800.0, 0.0), QSize(800, 600));
}

} // namespace

TEST(ViewPortInfoTest, DefaultIsUnsizedIdentity)
{
    const ViewPortInfo view;
    EXPECT_EQ(view.screenSize(), QSize(-1, -1));
    EXPECT_TRUE(view.worldToScreen().isIdentity());
    EXPECT_TRUE(view.screenToWorld().isIdentity());
    EXPECT_EQ(view.pixelsPerUnitX(), 0.0);
    EXPECT_EQ(view.pixelsPerUnitY(), 0.0);
    EXPECT_EQ(view.aspectRatio(), 1.0);
    EXPECT_EQ(view.rotation(), 0.0);
    expectPoint(view.center(), 0.0, 0.0);
}

TEST(ViewPortInfoTest, KnownUnderItsQualifiedName)
{
    const ViewPortInfo view = screen800x600();
    EXPECT_STREQ(QMetaType::typeName(qMetaTypeId<ViewPortInfo>()), "Tvl::Util::ViewPortInfo");
    EXPECT_NE(QMetaType::type("Tvl::Util::ViewPortInfo"), 0);
    const QVariant stored = QVariant::fromValue(view);
    EXPECT_EQ(stored.value<ViewPortInfo>().screenSize(), QSize(800, 600));
}

TEST(ViewPortInfoTest, MapsWorldNorthUp)
{
    const ViewPortInfo view = screen800x600();
    const struct
    {
        double wx, wy, sx, sy;
    } cases[] = {
        { 0.0, 0.0, 0.0, 600.0 },
        { 800.0, 600.0, 800.0, 0.0 },
        { 400.0, 300.0, 400.0, 300.0 },
        { 800.0, 0.0, 800.0, 600.0 },
    };
    for (const auto &c : cases) {
        const Point3D screen = view.mapToScreen(Point3D(c.wx, c.wy, 7.5));
        expectPoint(screen, c.sx, c.sy);
        EXPECT_EQ(screen.z, 7.5);
        const QPointF back = view.screenToWorld().map(QPointF(c.sx, c.sy));
        EXPECT_NEAR(back.x(), c.wx, Tolerance);
        EXPECT_NEAR(back.y(), c.wy, Tolerance);
    }
    EXPECT_DOUBLE_EQ(view.pixelsPerUnitX(), 1.0);
    EXPECT_DOUBLE_EQ(view.pixelsPerUnitY(), 1.0);
}

TEST(ViewPortInfoTest, ScreenCornersMeetAreaCornersAtAnyHeading)
{
    // Area 200 wide, 100 long around (1000, 2000), heading 30, on 400 x 200 pixels.
    const ViewPortInfo view(Point3D(1000.0, 2000.0), 200.0, 100.0, 30.0, QSize(400, 200));
    const double s = std::sin(30.0 * M_PI / 180.0);
    const double c = std::cos(30.0 * M_PI / 180.0);
    // Across axis (sin 120, cos 120), along axis (sin 30, cos 30).
    const double ux = c, uy = -s, vx = s, vy = c;
    const double w = 100.0, l = 50.0;
    const struct
    {
        double sx, sy, a, b;
    } cases[] = {
        { 0.0, 200.0, -1.0, -1.0 },
        { 400.0, 200.0, 1.0, -1.0 },
        { 400.0, 0.0, 1.0, 1.0 },
        { 0.0, 0.0, -1.0, 1.0 },
    };
    for (const auto &k : cases) {
        const QPointF world = view.screenToWorld().map(QPointF(k.sx, k.sy));
        EXPECT_NEAR(world.x(), 1000.0 + k.a * w * ux + k.b * l * vx, 1e-6);
        EXPECT_NEAR(world.y(), 2000.0 + k.a * w * uy + k.b * l * vy, 1e-6);
    }
}

TEST(ViewPortInfoTest, HeadingEastPutsEastUp)
{
    const ViewPortInfo view(Point3D(0.0, 0.0), 100.0, 100.0, 90.0, QSize(100, 100));
    const Point3D centre = view.mapToScreen(Point3D(0.0, 0.0));
    const Point3D east = view.mapToScreen(Point3D(10.0, 0.0));
    expectPoint(centre, 50.0, 50.0);
    expectPoint(east, 50.0, 40.0);
}

TEST(ViewPortInfoTest, SizeBelowOnePixelLeavesIdentity)
{
    for (const QSize &size : { QSize(0, 0), QSize(800, 0), QSize(0, 600), QSize(-1, 600) }) {
        ViewPortInfo view = screen800x600();
        view.setScreenSize(size, false);
        EXPECT_TRUE(view.screenToWorld().isIdentity()) << size.width() << "x" << size.height();
        EXPECT_TRUE(view.worldToScreen().isIdentity()) << size.width() << "x" << size.height();
    }
}

TEST(ViewPortInfoTest, ScreenSizeKeepsScaleOnRequest)
{
    ViewPortInfo kept = screen800x600();
    kept.setScreenSize(QSize(1600, 600), true);
    EXPECT_DOUBLE_EQ(kept.area().width(), 1600.0);
    EXPECT_DOUBLE_EQ(kept.area().length(), 600.0);
    expectPoint(kept.center(), 400.0, 300.0);

    ViewPortInfo stretched = screen800x600();
    stretched.setScreenSize(QSize(1600, 600), false);
    EXPECT_DOUBLE_EQ(stretched.area().width(), 800.0);
    EXPECT_DOUBLE_EQ(stretched.area().length(), 600.0);
    expectPoint(stretched.mapToScreen(Point3D(800.0, 0.0)), 1600.0, 600.0);
}

TEST(ViewPortInfoTest, RotationIsNormalised)
{
    const struct
    {
        double given, stored;
    } cases[] = { { -90.0, 270.0 }, { 360.0, 0.0 }, { 450.0, 90.0 }, { 45.0, 45.0 } };
    for (const auto &c : cases) {
        ViewPortInfo view = screen800x600();
        view.setRotation(c.given);
        EXPECT_DOUBLE_EQ(view.area().heading(), c.stored) << c.given;
        EXPECT_DOUBLE_EQ(view.rotation(), c.stored) << c.given;
    }
}

TEST(ViewPortInfoTest, TransformToItselfIsIdentity)
{
    const ViewPortInfo view(Point3D(5.0, 7.0), 300.0, 200.0, 25.0, QSize(640, 480));
    const QTransform t = view.transformTo(ViewPortInfo(view));
    const QPointF p = t.map(QPointF(123.0, 45.0));
    EXPECT_NEAR(p.x(), 123.0, 1e-6);
    EXPECT_NEAR(p.y(), 45.0, 1e-6);
}

TEST(ViewPortInfoTest, TransformToShiftedView)
{
    const ViewPortInfo here = screen800x600();
    ViewPortInfo there = here;
    there.setCenter(Point3D(500.0, 300.0));
    // The world moved 100 units right of centre, so pixels move 100 left.
    const QPointF p = here.transformTo(there).map(QPointF(400.0, 300.0));
    EXPECT_NEAR(p.x(), 300.0, 1e-6);
    EXPECT_NEAR(p.y(), 300.0, 1e-6);
}

TEST(ViewPortInfoTest, ScaleByRoundsPixelsHalfAway)
{
    const struct
    {
        double factor;
        QSize size;
    } cases[] = { { 2.0, QSize(1602, 1202) }, { 0.5, QSize(401, 301) } };
    for (const auto &c : cases) {
        ViewPortInfo view(Point3D(0.0, 0.0), 80.0, 60.0, 0.0, QSize(801, 601));
        view.scaleBy(c.factor);
        EXPECT_EQ(view.screenSize(), c.size) << c.factor;
        EXPECT_DOUBLE_EQ(view.area().width(), 80.0 * c.factor);
        EXPECT_DOUBLE_EQ(view.area().length(), 60.0 * c.factor);
    }
}

TEST(ViewPortInfoTest, WorldHeightFollowsAspectRatio)
{
    ViewPortInfo view = screen800x600();
    view.setWorldHeight(60.0);
    EXPECT_DOUBLE_EQ(view.worldHeight(), 60.0);
    EXPECT_DOUBLE_EQ(view.area().width(), 80.0);
}

TEST(ViewPortInfoTest, HeightBelowOnePixelKeepsTheArea)
{
    for (const QSize &size : { QSize(800, 0), QSize(800, -1), QSize(-1, -1) }) {
        ViewPortInfo view(Rect2D(0.0, 600.0, 800.0, 0.0), size);
        EXPECT_EQ(view.aspectRatio(), 1.0);
        view.setWorldHeight(60.0);
        EXPECT_TRUE(std::isfinite(view.area().width()));
        EXPECT_DOUBLE_EQ(view.area().width(), 800.0);
        EXPECT_DOUBLE_EQ(view.area().length(), 600.0);
    }
}

TEST(ViewPortInfoTest, CopyKeepsEverything)
{
    const ViewPortInfo view(Point3D(5.0, 7.0), 300.0, 200.0, 25.0, QSize(640, 480));
    const ViewPortInfo copy(view);
    EXPECT_EQ(copy.screenSize(), view.screenSize());
    EXPECT_EQ(copy.area(), view.area());
    EXPECT_EQ(copy.worldToScreen(), view.worldToScreen());
    EXPECT_EQ(copy.screenToWorld(), view.screenToWorld());
    EXPECT_EQ(copy.pixelsPerMeter(), view.pixelsPerMeter());
}
