/*
 * Exercises ViewCommands on the active attribute, the colour range, the slice zoom, the track
 * display and the data checks for optional layers. Many results land in the process-wide
 * GlobalSettings rather than in the commands, so the fixture saves those settings before each test
 * and puts them back afterwards. Messages and the chart view are read from the windowless context.
 */
#include "shell/commands/ViewCommands.h"

#include "SweldraProjectMaker.h"
#include "WindowlessCommandContext.h"

#include "shell/GlobalSettings.h"

#include <QComboBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ViewCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        saved = GlobalSettings::instance().getViewProperties();
        savedSlice = GlobalSettings::instance().getSliceViewSettings();
    }
    // GlobalSettings outlives the fixture, so without this an attribute or range set here would
    // leak into later tests of the same process.
    void TearDown() override
    {
        GlobalSettings::instance().setViewProperties(saved, false);
        GlobalSettings::instance().setSliceViewSettings(savedSlice);
    }
    // Kept out of SetUp because some tests need the state before a project is open.
    bool open()
    {
        return openHarbourLineProject(
            context.project(), folder.path(), QStringLiteral("SweldraViewCommandsTest"));
    }

    QTemporaryDir folder;
    WindowlessCommandContext context;
    ViewCommands commands { context };
    Tvl::Grid::ViewProperties saved;
    Tvl::AppWidgets::SliceViewSettings savedSlice;
};

} // namespace

// The Harbour project holds soundings alone: no reference, corrected confidence or intensity.
TEST_F(ViewCommandsTest, NoOptionalLayerHoldsDataWithoutItsSoundings)
{
    // Asked first on an empty grid, where the checks must answer false as well.
    EXPECT_FALSE(commands.hasReferenceData());
    EXPECT_FALSE(commands.hasCorrectedConfidenceData());
    EXPECT_FALSE(commands.hasIntensityData());
    ASSERT_TRUE(open());
    EXPECT_FALSE(commands.hasReferenceData());
    EXPECT_FALSE(commands.hasCorrectedConfidenceData());
    EXPECT_FALSE(commands.hasIntensityData());
}

// The mean of the Harbour grid's cells is -4 on the lower row and -5 on the upper one.
TEST_F(ViewCommandsTest, TheAutoScaleTakesTheMeansRangeOnce)
{
    ASSERT_TRUE(open());
    commands.setActiveAttribute(1);
    // True means the range was changed. The second call below finds it already at -5 to -4 and
    // returns false.
    ASSERT_TRUE(commands.autoScale(false));
    double low = 0.0;
    double high = 0.0;
    GlobalSettings::instance().getViewProperties().activeValueRange(low, high);
    EXPECT_DOUBLE_EQ(low, -5.0);
    EXPECT_DOUBLE_EQ(high, -4.0);
    EXPECT_FALSE(commands.autoScale(false));
}

TEST_F(ViewCommandsTest, TheComboBoxEntryChoosesItsAttribute)
{
    QComboBox combo;
    combo.addItem(QStringLiteral("Mean"), 1);
    combo.addItem(QStringLiteral("Count"), 6);
    commands.setActiveAttribute(1);
    // The second argument is the entry's position in the box, not the attribute: position 1
    // carries the value 6.
    commands.attributeChosen(combo, 1);
    EXPECT_EQ(GlobalSettings::instance().getActiveAttribute(), 6);
    // -1 is what Qt reports when no entry is chosen, and 2 is one past the last of the two
    // entries. Neither may change the attribute.
    for (int outside : { -1, 2 }) {
        commands.attributeChosen(combo, outside);
        EXPECT_EQ(GlobalSettings::instance().getActiveAttribute(), 6) << outside;
    }
}

TEST_F(ViewCommandsTest, TheSliceAutoZoomTogglesAndTheTracksFollowTheirEntry)
{
    // Compared with the value found at the start, so the test does not depend on the default.
    const bool before = GlobalSettings::instance().getSliceViewSettings().AutoZoom;
    commands.toggleSliceAutoZoom();
    EXPECT_EQ(GlobalSettings::instance().getSliceViewSettings().AutoZoom, !before);
    commands.toggleSliceAutoZoom();
    EXPECT_EQ(GlobalSettings::instance().getSliceViewSettings().AutoZoom, before);
    for (bool shown : { false, true }) {
        commands.showTracks(shown);
        EXPECT_EQ(context.chartView()->tracksVisible(), shown);
    }
}

TEST_F(ViewCommandsTest, ZoomingOnAnEmptyGridSaysThereIsNoCellData)
{
    // No project was opened, so there are no cells and the user gets a message.
    commands.zoomExtents();
    EXPECT_EQ(context.told, QStringList { QStringLiteral("No cell data found to zoom on.") });
}

// Without reference, corrected confidence or intensity data their attributes are not shown.
TEST_F(ViewCommandsTest, OnlyTheSoundingsAttributesHaveDataInASoundingsGrid)
{
    ASSERT_TRUE(open());
    // Attributes 1 to 8 must report data and 9 to 14 must not.
    for (int attribute = 1; attribute <= 14; ++attribute)
        EXPECT_EQ(commands.attributeHasData(attribute), attribute <= 8) << attribute;
}
