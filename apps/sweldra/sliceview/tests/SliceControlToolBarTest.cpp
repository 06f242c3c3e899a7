/*
 * Checks the slice stepping, width and rotation of the slice control bar, and how the slice view
 * window arranges its bars and keeps its settings. Each control test loads an area through
 * SetArea, triggers an action or moves the slider, then reads back both the area and the linked
 * slider. The area counts slices from 0, while the slider and its text count from 1.
 */
#include "sliceview/SliceControlToolBar.h"
#include "sliceview/WidgetSliceView.h"

#include "Screenshot.h"

#include "appwidgets/SliceViewToolBar.h"
#include "widgets/bars/SliderToolBar.h"
#include "widgets/bars/TextBoxToolBar.h"

#include <QAction>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A 100 m long area (slices stepped along its length) at the heading.
Tvl::Util::InspectionArea area(double heading, double span, int index)
{
    // The length of 100 divided by the span gives the slice count, so a span of 10 gives 10
    // slices, with indices 0 to 9.
    Tvl::Util::InspectionArea a;
    a.setArea(500.0, 1000.0, 40.0, 100.0, false, false);
    a.setHeading(heading);
    a.setSliceSpan(span);
    a.setSliceIndex(index);
    return a;
}

// A control bar linked to a slider. The slider is declared first, so it is destroyed last and
// outlives the control that was given it.
struct Bars
{
    Bars() { control.setSliderToolBar(&slider); }
    Tvl::Widgets::SliderToolBar slider;
    SliceControlToolBar control;
};

} // namespace

TEST(SliceControlToolBar, DoublingKeepsTheRelativePlace)
{
    Bars b;
    b.control.SetArea(area(0.0, 10.0, 7));
    ASSERT_EQ(b.control.area().sliceCount(), 10);
    QSignalSpy spy(&b.control, &SliceControlToolBar::SliceAreaChanged);
    b.control.increaseWidthAction()->trigger();
    // Index 7 at span 10 starts 70 along the area. At span 20 that is 70 / 20 = 3.5, so index 3,
    // which the slider shows as 4 of 5.
    EXPECT_DOUBLE_EQ(b.control.area().sliceSpan(), 20.0);
    EXPECT_EQ(b.control.area().sliceCount(), 5);
    EXPECT_EQ(b.control.area().sliceIndex(), 3);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(b.slider.text(), "4/5 [20.0]");
    EXPECT_EQ(b.slider.slider()->maximum(), 5);
    EXPECT_EQ(b.slider.slider()->value(), 4);
    EXPECT_EQ(
        b.control.increaseWidthAction()->toolTip(), "Enlarge Slice Width, current width:20.0");
}

TEST(SliceControlToolBar, HalvingStopsBelowATenth)
{
    Bars b;
    // 0.125 is still above a tenth, so one halving is allowed. The resulting 0.0625 is below it
    // and disables the action.
    b.control.SetArea(area(0.0, 0.125, 0));
    EXPECT_TRUE(b.control.decreaseWidthAction()->isEnabled());
    b.control.decreaseWidthAction()->trigger();
    EXPECT_DOUBLE_EQ(b.control.area().sliceSpan(), 0.0625);
    EXPECT_FALSE(b.control.decreaseWidthAction()->isEnabled());
    b.control.decreaseWidthAction()->trigger(); // disabled: nothing
    EXPECT_DOUBLE_EQ(b.control.area().sliceSpan(), 0.0625);
}

TEST(SliceControlToolBar, FullyExpandedReadsAll)
{
    Bars b;
    b.control.SetArea(area(0.0, 10.0, 4));
    b.control.fullyExpandAction()->trigger();
    EXPECT_TRUE(b.control.area().expandFull());
    EXPECT_EQ(b.slider.text(), "ALL");
    EXPECT_FALSE(b.slider.slider()->isEnabled());
    EXPECT_FALSE(b.control.stepForwardAction()->isEnabled());
    EXPECT_FALSE(b.control.increaseWidthAction()->isEnabled());
    // A direct call gets past the disabled action, so the method itself has to leave the index at
    // 4 when the area is fully expanded.
    b.control.MoveSliderRight();
    EXPECT_EQ(b.control.area().sliceIndex(), 4);
}

TEST(SliceControlToolBar, SouthwardSteppingInvertsTheSlider)
{
    const struct
    {
        double heading;
        bool inverted;
        int afterStepNorthEast;
    } cases[] = { { 0.0, false, 5 }, { 90.0, false, 5 }, { 200.0, true, 3 }, { 300.0, true, 3 } };
    // The same action raises index 4 to 5 at headings 0 and 90 but lowers it to 3 at 200 and 300,
    // where the slider is drawn inverted to match. Fresh bars for each heading keep the cases
    // apart.
    for (const auto &c : cases) {
        Bars b;
        b.control.SetArea(area(c.heading, 10.0, 4));
        EXPECT_EQ(b.slider.slider()->invertedAppearance(), c.inverted) << c.heading;
        b.control.stepForwardAction()->trigger();
        EXPECT_EQ(b.control.area().sliceIndex(), c.afterStepNorthEast) << c.heading;
    }
}

TEST(SliceControlToolBar, EndsDisableTheirStepsAndTheSliderSelects)
{
    Bars b;
    b.control.SetArea(area(0.0, 10.0, 9));
    EXPECT_FALSE(b.control.stepForwardAction()->isEnabled());
    EXPECT_FALSE(b.control.toEndAction()->isEnabled());
    EXPECT_TRUE(b.control.stepBackAction()->isEnabled());
    QSignalSpy spy(&b.control, &SliceControlToolBar::SliceAreaChanged);
    b.control.MoveSliderRight(); // already last: no change, no signal
    EXPECT_EQ(spy.count(), 0);
    b.control.toBeginAction()->trigger();
    EXPECT_EQ(b.control.area().sliceIndex(), 0);
    // Slider value 3 selects index 2. The total of two signals, one for the jump to the start and
    // one for this, shows that a change does not come back through the slider as a second signal.
    b.slider.slider()->setValue(3);
    EXPECT_EQ(b.control.area().sliceIndex(), 2);
    EXPECT_EQ(b.slider.text(), "3/10 [10.0]");
    EXPECT_EQ(spy.count(), 2);
}

TEST(SliceControlToolBar, RotatingPastTheCountTakesTheLastSlice)
{
    Bars b;
    b.control.SetArea(area(0.0, 10.0, 9)); // width 40: 4 slices across
    // Index 9 does not exist among the 4 slices across, so it is limited to the last one, 3.
    b.control.rotateAction()->trigger();
    EXPECT_EQ(b.control.area().sliceOrientation(), 1);
    EXPECT_EQ(b.control.area().sliceIndex(), 3);
}

TEST(WidgetSliceView, ToolBarsAndSettings)
{
    WidgetSliceView view;
    // The window takes the tool bar in.
    auto *control = new SliceControlToolBar(&view);
    view.addToolBars(control);
    EXPECT_EQ(view.statisticsToolBar()->objectName(), "PointStatisticsToolbar");
    EXPECT_EQ(view.sliderToolBar()->windowTitle(), "Slice Box Slider");
    EXPECT_EQ(view.viewToolBar()->windowTitle(), "Main");
    EXPECT_EQ(view.toolBarArea(view.viewToolBar()), Qt::RightToolBarArea);
    EXPECT_EQ(view.toolBarArea(control), Qt::TopToolBarArea);
    EXPECT_FALSE(view.viewToolBar()->undoAction()->isEnabled());
    control->SetArea(area(30.0, 10.0, 2));
    saveScreenshot(&view, QStringLiteral("WidgetSliceView"));

    // An ini file in a temporary folder keeps the test away from the user's own settings.
    QTemporaryDir dir;
    QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
    view.loadSettings(settings); // nothing stored: nothing read
    EXPECT_TRUE(view.viewToolBar()->isClipMode());
    settings.setValue("WidgetSliceView/ShowRejectedPoints", false);
    settings.setValue("WidgetSliceView/ClipMode", false);
    settings.setValue("WidgetSliceView/SelectionMode", 2);
    // The stored values must reach the plot as well as the tool bar: mode 2 becomes the polygon
    // tool, and clip mode off becomes the accept cursor.
    view.loadSettings(settings);
    EXPECT_FALSE(view.viewToolBar()->showRejectedAction()->isChecked());
    EXPECT_FALSE(view.viewToolBar()->isClipMode());
    EXPECT_EQ(view.viewToolBar()->selectionMode(), 2);
    EXPECT_EQ(view.plot()->GetSelectionMode(), Tvl::View::SelectionTool::ePolygon);
    EXPECT_EQ(view.plot()->GetCursorMode(), Tvl::AppWidgets::SliceViewPlot::CursorAccept);

    // A measuring line is not kept as the selection mode.
    view.plot()->SetSelectionMode(Tvl::View::SelectionTool::eLine);
    view.saveSettings(settings);
    EXPECT_EQ(settings.value("WidgetSliceView/SelectionMode").toInt(), 2);
}
