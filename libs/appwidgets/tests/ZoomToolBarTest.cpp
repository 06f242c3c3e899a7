/*
 * Exercises the zoom tool bar from both sides: the owner sets the total, view and vertical ranges,
 * and the user pages, picks a size or zooms out. Label, button states and combo text must follow
 * the owner's ranges, and the user's actions must come back as signals. Each test builds its own
 * bar, so no state carries over.
 */
#include "appwidgets/ZoomToolBar.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

using Tvl::AppWidgets::ZoomToolBar;

namespace {

// Finds a button by the objectName the bar gave it. findChild() returns null for an unknown name
// and the callers use the result at once, so names here must match the bar's exactly.
QAction *action(ZoomToolBar &bar, const char *name)
{
    return bar.findChild<QAction *>(QString::fromLatin1(name));
}

} // namespace

TEST(ZoomToolBarTest, StartsWithoutPages)
{
    ZoomToolBar bar;
    EXPECT_EQ(bar.pageLabel()->text(), "0/0");
    // Both start at -1 so that the zeros below prove pageInfo() wrote them.
    int page = -1;
    int count = -1;
    bar.pageInfo(page, count);
    EXPECT_EQ(page, 0);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(bar.pagingActions().size(), 4);
    // The Direction property equals the position in the list: 0 first, 1 previous, 2 next, 3 last,
    // the same numbers the pan signal carries below.
    for (int d = 0; d < 4; ++d)
        EXPECT_EQ(bar.pagingActions()[d]->property("Direction").toInt(), d);
    EXPECT_EQ(bar.rangeBox()->count(), 9);
}

TEST(ZoomToolBarTest, PagingStateAndEdges)
{
    struct Case
    {
        double lower, upper;
        const char *label;
        bool first, prev, next, last;
        const char *button;
        int direction;
        double value;
    };
    // Total 0..100 in pages of 10.
    const Case cases[] = {
        { 0, 10, "1/10", false, false, true, true, "actionNext", 2, 20 },
        { 95, 105, "10/10", true, true, false, true, "actionNext", 2, 100 },
        { 30, 40, "4/10", true, true, true, true, "actionPrev", 1, 20 },
        { 5, 15, "2/10", true, true, true, true, "actionPrev", 1, 0 },
        { 30, 40, "4/10", true, true, true, true, "actionFirst", 0, 0 },
        { 30, 40, "4/10", true, true, true, true, "actionLast", 3, 100 },
        { -20, -10, "1/10", true, false, true, true, "actionNext", 2, 0 },
    };
    for (const Case &c : cases) {
        ZoomToolBar bar;
        bar.setTotalRange(0, 100);
        bar.setViewRange({ c.lower, c.upper });
        EXPECT_EQ(bar.pageLabel()->text(), c.label) << c.lower;
        EXPECT_EQ(action(bar, "actionFirst")->isEnabled(), c.first) << c.lower;
        EXPECT_EQ(action(bar, "actionPrev")->isEnabled(), c.prev) << c.lower;
        EXPECT_EQ(action(bar, "actionNext")->isEnabled(), c.next) << c.lower;
        EXPECT_EQ(action(bar, "actionLast")->isEnabled(), c.last) << c.lower;
        std::vector<std::pair<int, double>> pans;
        QObject::connect(&bar, &ZoomToolBar::horizontalRangePan, &bar,
            [&pans](ZoomToolBar::ePanDirection d, double v) { pans.emplace_back(d, v); });
        // Some rows expect their button to be disabled, such as next at 95..105. Enabling it by
        // hand lets the trigger reach the paging code, so the limit is tested too.
        action(bar, c.button)->setEnabled(true);
        action(bar, c.button)->trigger();
        ASSERT_EQ(pans.size(), 1u);
        EXPECT_EQ(pans[0].first, c.direction);
        EXPECT_DOUBLE_EQ(pans[0].second, c.value) << c.lower << " " << c.button;
    }
}

TEST(ZoomToolBarTest, VerticalRangeSelectsOrShowsTheSizeSilently)
{
    ZoomToolBar bar;
    QSignalSpy changes(&bar, &ZoomToolBar::verticalRangeChanged);
    bar.setVerticalRange({ 1.0, 8.5 });
    // The box shows the size of the range, 8.5 - 1.0 = 7.5, and not its limits. The leading blank
    // is part of the entry's text.
    EXPECT_EQ(bar.rangeBox()->currentText(), " 7.5");
    bar.setVerticalRange({ 0.0, 3.0 });
    EXPECT_EQ(bar.rangeBox()->currentText(), "3.0");
    bar.setVerticalRange({ 0.0, 250.0 });
    EXPECT_EQ(bar.rangeBox()->currentText(), "250");
    EXPECT_EQ(changes.size(), 0);

    // The user's choice is signalled with the entry's size.
    bar.rangeBox()->setCurrentIndex(bar.rangeBox()->findText(" 20"));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_DOUBLE_EQ(changes[0][0].toDouble(), 20.0);
}

TEST(ZoomToolBarTest, ZoomAllButtonsSignal)
{
    ZoomToolBar bar;
    QSignalSpy horizontal(&bar, &ZoomToolBar::zoomAllHorizontally);
    QSignalSpy vertical(&bar, &ZoomToolBar::zoomAllVertically);
    action(bar, "actionZoomHor")->trigger();
    action(bar, "actionZoomVer")->trigger();
    EXPECT_EQ(horizontal.size(), 1);
    EXPECT_EQ(vertical.size(), 1);
    EXPECT_EQ(action(bar, "actionZoomHor")->toolTip(), "Zoom All - Horizontally");
}
