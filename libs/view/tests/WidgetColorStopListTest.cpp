/*
 * Drives a WidgetColorStopList the way a user would, through child widgets looked up by object
 * name, and checks both the table and the colour maps sent out by the modified signal. The fixture
 * subscribes before a test loads any stops, so announced holds every map emitted since then.
 * Loading with setColorMap is expected to stay silent, which lets the tests count announcements
 * from the first edit on.
 */
#include "Screenshots.h"
#include "view/colorwidgets/WidgetColorStopEditor.h"
#include "view/colorwidgets/WidgetColorStopList.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTableWidget>
#include <QToolButton>

#include <vector>

using Tvl::View::ColorMap;
using Tvl::View::ColorStop;
using Tvl::View::WidgetColorStopEditor;
using Tvl::View::WidgetColorStopList;

namespace {

class StopListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QObject::connect(&list, &WidgetColorStopList::modified,
            [this](const ColorMap &map) { announced.push_back(map); });
        table = list.findChild<QTableWidget *>("tableSegments");
        mode = list.findChild<QComboBox *>("cmbColorMode");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use both
        // pointers unchecked.
        ASSERT_TRUE(table && mode);
    }

    ColorMap map(std::initializer_list<ColorStop> stops)
    {
        ColorMap m;
        // Drops whatever stops a default ColorMap may start with, so that map({}) really is empty.
        m.stops.clear();
        for (const ColorStop &s : stops)
            m.stops.push_back(s);
        return m;
    }

    void click(const char *button) { list.findChild<QToolButton *>(button)->click(); }
    WidgetColorStopEditor *editor(int row)
    {
        // Null when the row has no editor in column 1. Callers use the result directly, so the row
        // must exist.
        return qobject_cast<WidgetColorStopEditor *>(table->cellWidget(row, 1));
    }

    WidgetColorStopList list;
    QTableWidget *table = nullptr;
    QComboBox *mode = nullptr;
    std::vector<ColorMap> announced;
};

} // namespace

TEST_F(StopListTest, ShowsStopsHighestFirst)
{
    // The stops arrive as 0, 2, 1 and must come out as 2, 1, 0. Two of the three blend, which is
    // enough for the smoothed mode.
    list.setColorMap(map({{0.0, Qt::red, true}, {2.0, Qt::green, true}, {1.0, Qt::blue, false}}));
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->item(0, 0)->text(), "2.00");
    EXPECT_EQ(table->item(2, 0)->text(), "0.00");
    EXPECT_EQ(editor(1)->color(), QColor(Qt::blue));
    EXPECT_EQ(mode->currentText(), "Smoothed Color Levels");
    EXPECT_TRUE(list.isSmoothed());
    EXPECT_TRUE(announced.empty());
    list.resize(300, 250);
    list.show();
    saveScreenshot(list, "WidgetColorStopList");

    const ColorMap back = list.colorMap();
    ASSERT_EQ(back.stops.size(), 3u);
    EXPECT_EQ(back.stops[0], ColorStop(2.0, Qt::green, true));
    // Blue went in without blending and comes back with it, because the mode holds for the whole
    // list and not for single stops.
    EXPECT_EQ(back.stops[1], ColorStop(1.0, Qt::blue, true));
}

TEST_F(StopListTest, HalfBlendingIsSingleColour)
{
    // One blending stop out of two is no majority, so the list falls to single colours. The lowest
    // row then has its editor disabled.
    list.setColorMap(map({{0.0, Qt::red, true}, {1.0, Qt::green, false}}));
    EXPECT_EQ(mode->currentText(), "Single Color Levels");
    EXPECT_FALSE(editor(1)->isEnabled());
    EXPECT_TRUE(editor(0)->isEnabled());
}

TEST_F(StopListTest, SwitchingTheModeRebuildsAndAnnounces)
{
    list.setColorMap(map({{0.0, Qt::red, true}, {1.0, Qt::green, true}, {2.0, Qt::blue, true}}));
    // Index 0 turns blending off for every stop and index 1 turns it on again. The lowest row's
    // editor follows the mode.
    mode->setCurrentIndex(0);
    ASSERT_EQ(announced.size(), 1u);
    for (const ColorStop &s : announced.back().stops)
        EXPECT_FALSE(s.blendToNext);
    EXPECT_FALSE(editor(2)->isEnabled());
    mode->setCurrentIndex(1);
    EXPECT_TRUE(editor(2)->isEnabled());
    for (const ColorStop &s : announced.back().stops)
        EXPECT_TRUE(s.blendToNext);
}

TEST_F(StopListTest, TypedValuesKeepTwoDecimals)
{
    list.setColorMap(map({{0.0, Qt::red, true}, {1.0, Qt::green, true}}));
    // The rounded number is written back to the cell and also announced, and the rewrite must not
    // cause a second announcement.
    table->item(0, 0)->setText("12.345");
    EXPECT_EQ(table->item(0, 0)->text(), "12.35");
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced.back().stops[0].value, 12.35);
    table->item(1, 0)->setText("deep");
    EXPECT_EQ(table->item(1, 0)->text(), "0.00");
}

TEST_F(StopListTest, InsertingStops)
{
    list.setColorMap(map({{10.0, Qt::red, true}, {4.0, Qt::green, true}, {0.0, Qt::blue, true}}));
    // With no row selected the new stop goes below the lowest one: 0 - 1 = -1, in the lowest
    // stop's colour.
    click("btnInsert");
    ASSERT_EQ(table->rowCount(), 4);
    EXPECT_EQ(table->item(3, 0)->text(), "-1.00");
    EXPECT_EQ(editor(3)->color(), QColor(Qt::blue));

    // Above the top row there is no neighbour to average with, so the value is 10 + 1 = 11.
    table->selectRow(0);
    click("btnInsert");
    EXPECT_EQ(table->item(0, 0)->text(), "11.00");
    EXPECT_EQ(editor(0)->color(), QColor(Qt::red));

    // The rows are now 11, 10, 4, 0, -1. Inserting at the 4 gives the midpoint to the row above,
    // (10 + 4) / 2 = 7, in the colour of the selected row.
    table->selectRow(2);
    click("btnInsert");
    EXPECT_EQ(table->item(2, 0)->text(), "7.00");
    EXPECT_EQ(editor(2)->color(), QColor(Qt::green));
    EXPECT_EQ(announced.size(), 3u);
}

TEST_F(StopListTest, InsertingIntoAnEmptyList)
{
    list.setColorMap(map({}));
    click("btnInsert");
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, 0)->text(), "0.00");
    EXPECT_EQ(announced.back().stops[0].color, QColor(Qt::yellow));
}

TEST_F(StopListTest, DuplicateRowsGiveOneStop)
{
    // Equal values with different colours remain separate stops. Recolouring row 1 makes it
    // identical to row 0, and the announced map then holds the pair once.
    list.setColorMap(map({{1.0, Qt::red, true}, {1.0, Qt::green, true}, {0.0, Qt::red, true}}));
    EXPECT_EQ(list.colorMap().stops.size(), 3u);
    editor(1)->setColor(Qt::red);
    EXPECT_EQ(announced.back().stops.size(), 2u);
}

TEST_F(StopListTest, RemovingAllRows)
{
    list.setColorMap(map({{1.0, Qt::red, true}, {0.0, Qt::green, true}}));
    // Nothing is selected yet, so this click must neither remove nor announce anything.
    click("btnRemove");
    EXPECT_TRUE(announced.empty());
    table->selectAll();
    click("btnRemove");
    EXPECT_EQ(table->rowCount(), 0);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_TRUE(announced.back().stops.empty());
    EXPECT_TRUE(table->selectionModel()->selectedRows().isEmpty());
}

TEST_F(StopListTest, RemovingSelectsTheNextRow)
{
    list.setColorMap(map({{3.0, Qt::red, true}, {2.0, Qt::green, true}, {1.0, Qt::blue, true}}));
    // Removing row 1 of three leaves the selection on row 1, now the former row 2. Removing that
    // last row moves the selection up to row 0, so repeated clicks keep working.
    table->selectRow(1);
    click("btnRemove");
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->selectionModel()->selectedRows().value(0).row(), 1);
    click("btnRemove");
    EXPECT_EQ(table->selectionModel()->selectedRows().value(0).row(), 0);
}

TEST_F(StopListTest, ButtonsForTheOwner)
{
    int explore = 0;
    int invert = 0;
    QObject::connect(&list, &WidgetColorStopList::exploreButtonPressed, [&] { ++explore; });
    QObject::connect(&list, &WidgetColorStopList::invertButtonPressed, [&] { ++invert; });
    click("btnExplore");
    click("btnInvertOrder");
    EXPECT_EQ(explore, 1);
    EXPECT_EQ(invert, 1);
}
