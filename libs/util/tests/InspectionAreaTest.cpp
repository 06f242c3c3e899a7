#include "util/InspectionArea.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using Tvl::Math::Point3D;
using Tvl::Util::InspectionArea;

namespace {

constexpr double tolerance = 1e-9;

void expectPoint(double x, double y, double expectedX, double expectedY)
{
    EXPECT_NEAR(x, expectedX, tolerance);
    EXPECT_NEAR(y, expectedY, tolerance);
}

} // namespace

TEST(InspectionAreaTest, DefaultAreaHasTheMiddleSliceHalfAMetreAhead)
{
    const InspectionArea area;
    EXPECT_FALSE(area.isShown());
    EXPECT_TRUE(area.autoAzimuth());
    EXPECT_EQ(area.maxPointCount(), 4000000u);
    EXPECT_DOUBLE_EQ(area.width(), 150.0);
    EXPECT_DOUBLE_EQ(area.length(), 100.0);
    EXPECT_DOUBLE_EQ(area.sliceSpan(), 1.0);
    EXPECT_EQ(area.sliceCount(), 100);
    EXPECT_EQ(area.sliceIndex(), 50);
    EXPECT_DOUBLE_EQ(area.slice().width(), 150.0);
    EXPECT_DOUBLE_EQ(area.slice().length(), 1.0);
    expectPoint(area.sliceCentreX(), area.sliceCentreY(), 0.0, 0.5);

    // The same half metre along a heading of 30: (0.5 sin 30, 0.5 cos 30).
    InspectionArea turned;
    turned.setHeading(30.0);
    turned.moveTo(1000.0, 2000.0);
    EXPECT_TRUE(turned.isShown());
    expectPoint(turned.sliceCentreX(), turned.sliceCentreY(), 1000.25, 2000.4330127018922);
    EXPECT_DOUBLE_EQ(turned.slice().heading(), 30.0);
}

TEST(InspectionAreaTest, LastSliceEndsFlushWithTheFrontEdge)
{
    InspectionArea area;
    area.setSize(150.0, 10.5);
    ASSERT_TRUE(area.setSliceSpan(2.0));
    EXPECT_EQ(area.sliceCount(), 6);
    area.lastSlice();
    EXPECT_EQ(area.sliceIndex(), 5);
    // Front edge at y = 5.25: the last slice's centre is 1 m behind it and the
    // slice reaches back to 3.25, into slice 4 (2.75 .. 4.75).
    expectPoint(area.sliceCentreX(), area.sliceCentreY(), 0.0, 4.25);
    EXPECT_DOUBLE_EQ(area.slice().length(), 2.0);
    area.setSliceIndex(4);
    expectPoint(area.sliceCentreX(), area.sliceCentreY(), 0.0, 3.75);
}

TEST(InspectionAreaTest, RotatedSlicesStackAcrossTheWidth)
{
    InspectionArea area;
    area.setSliceIndex(99);
    area.setSize(60.0, 100.0);
    EXPECT_EQ(area.sliceIndex(), 99);
    area.setSliceOrientation(1);
    EXPECT_TRUE(area.isSliceRotated());
    EXPECT_EQ(area.sliceCount(), 60);
    EXPECT_EQ(area.sliceIndex(), 59);
    // Heading 0: slices step east from x = -30, each the full 100 m long.
    expectPoint(area.sliceCentreX(), area.sliceCentreY(), 29.5, 0.0);
    EXPECT_DOUBLE_EQ(area.slice().width(), 1.0);
    EXPECT_DOUBLE_EQ(area.slice().length(), 100.0);
    EXPECT_DOUBLE_EQ(area.sliceHeading(), 270.0);
}

TEST(InspectionAreaTest, SliceSpanChangesKeepTheRelativePosition)
{
    InspectionArea area;
    ASSERT_TRUE(area.doubleSliceSpan());
    EXPECT_EQ(area.sliceCount(), 50);
    EXPECT_EQ(area.sliceIndex(), 25);
    ASSERT_TRUE(area.halveSliceSpan());
    EXPECT_EQ(area.sliceIndex(), 50);

    const InspectionArea before = area;
    EXPECT_FALSE(area.setSliceSpan(1.0));
    EXPECT_EQ(area, before);

    // Growing once the span covers the stepping length, shrinking at 0.1.
    InspectionArea full;
    full.setSize(150.0, 1.0);
    EXPECT_FALSE(full.canIncreaseSliceSpan());
    EXPECT_FALSE(full.setSliceSpan(4.0));
    EXPECT_DOUBLE_EQ(full.sliceSpan(), 1.0);
    InspectionArea fine;
    while (fine.canDecreaseSliceSpan())
        ASSERT_TRUE(fine.halveSliceSpan());
    const double smallest = fine.sliceSpan();
    EXPECT_LE(smallest, 0.1);
    EXPECT_FALSE(fine.halveSliceSpan());
    EXPECT_DOUBLE_EQ(fine.sliceSpan(), smallest);
}

TEST(InspectionAreaTest, ExpandFullCoversTheAreaAndStopsSingleSteps)
{
    InspectionArea area;
    area.setHeading(40.0);
    area.moveTo(10.0, 20.0);
    area.setExpandFull(true);
    EXPECT_EQ(area.slice(), area.area());
    EXPECT_FALSE(area.moveSliceRight());
    EXPECT_FALSE(area.moveSliceLeft());
    EXPECT_EQ(area.sliceIndex(), 50);
    EXPECT_TRUE(area.moveSliceFarRight());
    EXPECT_EQ(area.sliceIndex(), 99);
    EXPECT_TRUE(area.moveSliceFarLeft());
    EXPECT_EQ(area.sliceIndex(), 0);
}

TEST(InspectionAreaTest, ScreenDirectionsFollowTheSteppingBearing)
{
    struct Case
    {
        double heading;
        int32_t orientation;
        bool eastward;
    };
    const Case cases[] = {
        { 0.0, 0, true },
        { 179.9, 0, true },
        { 180.0, 0, false },
        { 200.0, 0, false },
        { 30.0, 1, true },
        { 200.0, 1, false },
        { 280.0, 1, true },
    };
    for (const Case &c : cases) {
        InspectionArea area;
        area.setHeading(c.heading);
        area.setSliceOrientation(c.orientation);
        EXPECT_EQ(area.isSliceDirectionEastward(), c.eastward) << c.heading;
    }

    InspectionArea area;
    area.setHeading(200.0);
    ASSERT_TRUE(area.moveSliceRight());
    EXPECT_EQ(area.sliceIndex(), 49);
    ASSERT_TRUE(area.moveSliceLeft());
    EXPECT_EQ(area.sliceIndex(), 50);
    EXPECT_TRUE(area.moveSliceFarRight());
    EXPECT_EQ(area.sliceIndex(), 0);
    EXPECT_TRUE(area.isSliceAtFarRight());
    EXPECT_FALSE(area.isSliceAtFarLeft());
    EXPECT_FALSE(area.moveSliceRight());
    EXPECT_TRUE(area.moveSliceFarLeft());
    EXPECT_EQ(area.sliceIndex(), 99);
    EXPECT_TRUE(area.isSliceAtFarLeft());
    EXPECT_FALSE(area.stepSliceForward(1));
}

TEST(InspectionAreaTest, MoveSliceToPicksTheSliceUnderThePoint)
{
    InspectionArea area;
    EXPECT_FALSE(area.moveSliceTo(100.0, 0.0));
    EXPECT_FALSE(area.moveSliceTo(0.0, 0.7));
    EXPECT_EQ(area.sliceIndex(), 50);
    // 70.3 m from the back edge at y = -50.
    EXPECT_TRUE(area.moveSliceTo(10.0, 20.3));
    EXPECT_EQ(area.sliceIndex(), 70);
    // On the front edge: clamped to the last slice.
    EXPECT_TRUE(area.moveSliceTo(0.0, 50.0));
    EXPECT_EQ(area.sliceIndex(), 99);
    EXPECT_TRUE(area.moveSliceTo(0.0, -50.0));
    EXPECT_EQ(area.sliceIndex(), 0);
}

TEST(InspectionAreaTest, SetAreaSnapsToTheSpanAndCentresTheSlice)
{
    InspectionArea area;
    ASSERT_TRUE(area.setSliceSpan(2.0));
    area.setHeading(90.0);
    area.setArea(10.0, 20.0, 50.6, 33.2, true, true);
    EXPECT_TRUE(area.isShown());
    EXPECT_DOUBLE_EQ(area.width(), 50.0);
    EXPECT_DOUBLE_EQ(area.length(), 34.0);
    EXPECT_DOUBLE_EQ(area.heading(), 90.0);
    EXPECT_EQ(area.sliceCount(), 17);
    EXPECT_EQ(area.sliceIndex(), 8);
    // Heading east: the back edge is at x = 10 - 17, slice 8 is 17 m on.
    expectPoint(area.sliceCentreX(), area.sliceCentreY(), 10.0, 20.0);

    // A span wider than the stepping side shrinks to it.
    area.setArea(0.0, 0.0, 50.0, 1.5, false, false);
    EXPECT_DOUBLE_EQ(area.sliceSpan(), 1.5);
    EXPECT_EQ(area.sliceCount(), 1);
    EXPECT_EQ(area.sliceIndex(), 0);
}

TEST(InspectionAreaTest, ProfileLineRunsAcrossTheSlice)
{
    InspectionArea area;
    const Tvl::Math::PolyLine3D line = area.sliceProfileLine();
    ASSERT_EQ(line.count(), 2u);
    expectPoint(line.at(0).x, line.at(0).y, -75.0, 0.5);
    expectPoint(line.at(1).x, line.at(1).y, 75.0, 0.5);
    const Point3D right = area.pointAtProfileDistance(10.0);
    expectPoint(right.x, right.y, 10.0, 0.5);
    const Point3D left = area.pointAtProfileDistance(-10.0);
    expectPoint(left.x, left.y, -10.0, 0.5);

    const Tvl::Math::PlotXY outline = area.sliceOutlineXY(true);
    ASSERT_EQ(outline.x.size(), 5);
    EXPECT_EQ(outline.x.front(), outline.x.back());
    EXPECT_EQ(outline.y.front(), outline.y.back());
    EXPECT_EQ(area.areaOutlineXY(false).x.size(), 4);
}

TEST(InspectionAreaTest, EqualityLeavesOutTheShownFlag)
{
    InspectionArea a;
    InspectionArea b;
    b.moveTo(0.0, 0.0);
    EXPECT_TRUE(b.isShown());
    EXPECT_EQ(a, b);
    b.setMaxPointCount(10);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.sliceEquals(b));
    EXPECT_TRUE(a.areaEquals(b));
    b.setSliceIndex(3);
    EXPECT_FALSE(a.sliceEquals(b));
    EXPECT_TRUE(a.areaEquals(b));
}

TEST(InspectionAreaTest, SettingsRoundTripLeavesTheAreaHiddenAtTheOrigin)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("area.ini");

    InspectionArea saved;
    saved.setSize(80.0, 40.0);
    saved.setHeading(33.5);
    saved.setAutoAzimuth(false);
    saved.setMaxPointCount(123456);
    ASSERT_TRUE(saved.setSliceSpan(2.0));
    saved.setSliceOrientation(1);
    saved.setSliceIndex(7);
    saved.setExpandFull(true);
    saved.moveTo(500.0, 600.0);
    {
        QSettings settings(file, QSettings::IniFormat);
        saved.saveSettings(settings);
    }
    QSettings settings(file, QSettings::IniFormat);
    EXPECT_DOUBLE_EQ(settings.value("inspection_area/center_x").toDouble(), 500.0);
    EXPECT_DOUBLE_EQ(settings.value("inspection_area/center_y").toDouble(), 600.0);
    EXPECT_EQ(settings.value("inspection_area/height").toDouble(), 40.0);

    InspectionArea loaded;
    loaded.moveTo(3.0, 4.0);
    loaded.loadSettings(settings);
    EXPECT_FALSE(loaded.isShown());
    EXPECT_EQ(loaded.centre(), QPointF(0.0, 0.0));
    saved.reset();
    EXPECT_EQ(loaded, saved);
    EXPECT_EQ(loaded.sliceIndex(), 7);
    EXPECT_EQ(loaded.sliceOrientation(), 1);
    EXPECT_FALSE(loaded.autoAzimuth());

    settings.setValue("inspection_area/slice_span", 0.0);
    loaded.loadSettings(settings);
    EXPECT_DOUBLE_EQ(loaded.sliceSpan(), 10.0);
}

TEST(InspectionAreaTest, SettingsWithoutAWidthAreNotRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings settings(dir.filePath("area.ini"), QSettings::IniFormat);
    settings.setValue("inspection_area/height", 5.0);
    settings.setValue("inspection_area/slice_span", 3.0);

    InspectionArea area;
    area.setSize(20.0, 30.0);
    area.moveTo(7.0, 8.0);
    area.loadSettings(settings);
    EXPECT_DOUBLE_EQ(area.width(), 20.0);
    EXPECT_DOUBLE_EQ(area.length(), 30.0);
    EXPECT_DOUBLE_EQ(area.sliceSpan(), 1.0);
    EXPECT_FALSE(area.isShown());
    EXPECT_EQ(area.centre(), QPointF(0.0, 0.0));
}

TEST(InspectionAreaTest, TravelsThroughQueuedSignalsByName)
{
    InspectionArea area;
    area.setSliceIndex(12);
    EXPECT_NE(QMetaType::type("Tvl::Util::InspectionArea"), int(QMetaType::UnknownType));
    const QVariant value = QVariant::fromValue(area);
    EXPECT_EQ(value.value<InspectionArea>(), area);
}
