#include "shell/commands/ViewSettingsFollower.h"

#include "SweldraProjectMaker.h"
#include "WindowlessCommandContext.h"

#include "shell/GlobalSettings.h"
#include "shell/commands/ViewCommands.h"

#include <QAction>
#include <QComboBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ViewSettingsFollowerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        validation.setCheckable(true);
        saved = GlobalSettings::instance().getViewProperties();
        ASSERT_TRUE(openHarbourLineProject(
            context.project(), folder.path(), QStringLiteral("SweldraViewSettingsFollowerTest")));
    }
    void TearDown() override { GlobalSettings::instance().setViewProperties(saved, false); }

    QTemporaryDir folder;
    WindowlessCommandContext context;
    ViewCommands views { context };
    QComboBox combo;
    QAction validation { QStringLiteral("Show Validation Rectangles"), nullptr };
    int menus = 0;
    ViewSettingsFollower follower { context, views, combo, validation, nullptr,
        [this] { ++menus; } };
    Tvl::Grid::ViewProperties saved;
};

} // namespace

// The Harbour grid holds soundings alone: the reference's difference falls back to the mean and
// the box offers no attribute of the missing layers.
TEST_F(ViewSettingsFollowerTest, AnAttributeWithoutItsLayersDataFallsBackToTheMean)
{
    Tvl::Grid::ViewProperties properties = GlobalSettings::instance().getViewProperties();
    properties.activeAttribute = 10;
    properties.drawValidationRectangles = true;
    GlobalSettings::instance().setViewProperties(properties, false);
    follower.settingsChanged(GlobalSettings::ChangedAttribute, 0, 0);
    EXPECT_EQ(GlobalSettings::instance().getActiveAttribute(), 1);
    EXPECT_EQ(combo.currentData().toInt(), 1);
    for (int attribute = 9; attribute <= 14; ++attribute)
        EXPECT_EQ(combo.findData(attribute), -1) << attribute;
    EXPECT_TRUE(validation.isChecked());
    EXPECT_EQ(menus, 1);
    EXPECT_TRUE(context.told.isEmpty());
}

TEST_F(ViewSettingsFollowerTest, AnAreaOfTooManyPointsIsTold)
{
    follower.settingsChanged(0, 1, 123456);
    ASSERT_EQ(context.told.size(), 1);
    EXPECT_TRUE(context.told.front().startsWith(QStringLiteral(
        "The selected area contains 123456 points. This is more than the defined maximum (")))
        << context.told.front().toStdString();
    EXPECT_EQ(menus, 1);
}
