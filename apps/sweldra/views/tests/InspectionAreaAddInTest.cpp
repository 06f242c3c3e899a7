/*
 * Checks the inspection area's mouse handles by sending mouse events to a plan view and reading
 * back the add-in's hover state, drag state and readout. A test sets the fixture's area and hands
 * it on through the drawing or straight to the add-in. A drag then runs as hover, press, move and
 * release, and signal spies show what it reported. The heading snap is tested without a view.
 */
#include "views/ChartViewDrawing.h"
#include "views/InspectionAreaAddIn.h"

#include "project/ProjectManagement.h"
#include "util/InspectionArea.h"
#include "view/View2D.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A plain plan view of 600 x 400 pixels over 0..600 x 0..400, with the drawing and its add-ins.
struct Fixture
{
    Fixture()
    {
        // Size, ranges and a first replot come before the drawing is made, because the pixel
        // positions the tests click on follow from the laid-out axes.
        view.resize(600, 400);
        view.show();
        view.xAxis->setRange(0, 600);
        view.yAxis->setRange(0, 400);
        view.replot();
        view.updateScale();
        drawing = new ChartViewDrawing(&project, &view, &area);
        drawing->setupPlot();
        view.replot();
    }
    QPoint pixel(double x, double y) const { return view.coordToPixel(x, y); }

    // The drawing gets pointers to the project, area and view. Members are destroyed in reverse
    // order, so the view goes before the project and area.
    ProjectManagement project;
    Tvl::Util::InspectionArea area;
    Tvl::View::View2D view;
    ChartViewDrawing *drawing = nullptr;
};

} // namespace

TEST(InspectionAreaAddInTest, ReadoutShowsSizeAndHeading)
{
    Fixture f;
    f.area.setArea(300, 200, 150, 100, false, true);
    f.area.setHeading(30);
    InspectionAreaAddIn *addIn = f.drawing->inspectionAreaAddIn();
    addIn->SetInspectionAreaAndHold(f.area);
    EXPECT_EQ(addIn->readoutText(), QStringLiteral("W=150.0\nH=100.0\nAz=30") + QChar(0x00B0));
}

TEST(InspectionAreaAddInTest, HeadingsSnapToQuartersWithinThreeDegrees)
{
    // The limit of three degrees is inclusive: 183.0 snaps to 180, while 266.9 is 3.1 away from
    // 270 and stays. 358.0 snaps over the full turn and gives 0, not 360.
    const std::pair<double, double> cases[] = { { 88.5, 90.0 }, { 86.0, 86.0 }, { 358.0, 0.0 },
        { 2.9, 0.0 }, { 183.0, 180.0 }, { 266.9, 266.9 }, { 272.5, 270.0 } };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(InspectionAreaAddIn::snapHeading(c.first), c.second) << c.first;
}

TEST(InspectionAreaAddInTest, TurningTheHandleTo88AndAHalfDegreesGives90)
{
    Fixture f;
    f.area.setArea(300, 200, 150, 100, false, true);
    f.area.setHeading(0);
    // The area was set after the drawing was built, so it is passed on here before the mouse looks
    // for handles.
    f.drawing->updateInspectionArea(false);
    InspectionAreaAddIn *addIn = f.drawing->inspectionAreaAddIn();
    QSignalSpy updated(addIn, &InspectionAreaAddIn::OnInspectionAreaUpdated);
    QSignalSpy reposition(addIn, &InspectionAreaAddIn::OnInspectionAreaReposition);

    // The handle: half the length ahead of the centre.
    QTest::mouseMove(&f.view, f.pixel(300, 250));
    EXPECT_EQ(addIn->hoverState(), InspectionAreaAddIn::HoverRotate);
    QTest::mousePress(&f.view, Qt::LeftButton, Qt::NoModifier, f.pixel(300, 250));
    EXPECT_EQ(addIn->dragState(), InspectionAreaAddIn::DragRotate);
    const double bearing = 88.5 * M_PI / 180.0;
    // A heading runs clockwise from north, so the sine goes to x and the cosine to y: about
    // (379.97, 202.09). Rounding to a whole pixel shifts the bearing slightly, which the snap
    // absorbs.
    const QPoint target = f.pixel(300 + 80 * std::sin(bearing), 200 + 80 * std::cos(bearing));
    // Built by hand so that the move carries the left button as held, as in a drag.
    QMouseEvent move(QEvent::MouseMove, target, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.view, &move);
    EXPECT_TRUE(addIn->readoutText().endsWith(QStringLiteral("Az=90") + QChar(0x00B0)))
        << addIn->readoutText().toStdString();
    QTest::mouseRelease(&f.view, Qt::LeftButton, Qt::NoModifier, target);
    ASSERT_EQ(updated.count(), 1);
    const auto turned = updated.at(0).at(0).value<Tvl::Util::InspectionArea>();
    EXPECT_DOUBLE_EQ(turned.heading(), 90.0);
    ASSERT_EQ(reposition.count(), 2);
    EXPECT_FALSE(reposition.at(0).at(0).toBool());
    EXPECT_TRUE(reposition.at(1).at(0).toBool());
}

TEST(InspectionAreaAddInTest, SmallResizeSnapsBackWithoutAnUpdate)
{
    Fixture f;
    f.area.setArea(300, 200, 200, 100, false, true);
    f.drawing->updateInspectionArea(false);
    InspectionAreaAddIn *addIn = f.drawing->inspectionAreaAddIn();
    QSignalSpy updated(addIn, &InspectionAreaAddIn::OnInspectionAreaUpdated);
    QSignalSpy reposition(addIn, &InspectionAreaAddIn::OnInspectionAreaReposition);
    // Front-right corner (400, 250) moved 1 unit right: the width grows by 0.5 percent.
    QTest::mouseMove(&f.view, f.pixel(400, 250));
    ASSERT_EQ(addIn->hoverState(), 8);
    QTest::mousePress(&f.view, Qt::LeftButton, Qt::NoModifier, f.pixel(400, 250));
    QMouseEvent move(
        QEvent::MouseMove, f.pixel(401, 250), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.view, &move);
    QTest::mouseRelease(&f.view, Qt::LeftButton, Qt::NoModifier, f.pixel(401, 250));
    EXPECT_EQ(updated.count(), 0);
    // Both reposition signals come even though the resize is dropped, so their arrival does not
    // mean that the area changed.
    ASSERT_EQ(reposition.count(), 2);
    EXPECT_TRUE(reposition.at(1).at(0).toBool());
    EXPECT_DOUBLE_EQ(addIn->GetInpectionArea().width(), 200.0);
}

TEST(InspectionAreaAddInTest, InsideAwayFromTheOutlineIsLeftToThePlot)
{
    Fixture f;
    f.area.setArea(300, 200, 200, 100, false, true);
    f.drawing->updateInspectionArea(false);
    InspectionAreaAddIn *addIn = f.drawing->inspectionAreaAddIn();
    QTest::mouseMove(&f.view, f.pixel(300, 200));
    EXPECT_EQ(addIn->hoverState(), InspectionAreaAddIn::HoverNone);
    QTest::mouseMove(&f.view, f.pixel(300, 151)); // 1 unit = 1 pixel inside the rear edge
    EXPECT_EQ(addIn->hoverState(), InspectionAreaAddIn::HoverBorder);
    // A hidden area offers no handles.
    f.area.reset();
    f.drawing->updateInspectionArea(false);
    // Moving away first makes the return to the former border point a new move, so the state
    // checked is not left over from before.
    QTest::mouseMove(&f.view, f.pixel(10, 10));
    QTest::mouseMove(&f.view, f.pixel(300, 151));
    EXPECT_EQ(addIn->hoverState(), InspectionAreaAddIn::HoverNone);
}
