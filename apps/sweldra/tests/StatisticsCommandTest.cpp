#include "shell/commands/StatisticsCommand.h"

#include "SweldraProjectMaker.h"
#include "WindowlessCommandContext.h"

#include "statistics/DiaStatistics.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// The Harbour file holds eight pings a second apart from 1.7e9 s: 7 s of enabled recording,
// and its track runs from x 0.5 to 7.5 along y 1: 7 m. Nothing is disabled.
TEST(StatisticsCommand, TheEnabledFileCountsItsTimeAndItsTrack)
{
    QTemporaryDir folder;
    WindowlessCommandContext context;
    ASSERT_TRUE(openHarbourLineProject(
        context.project(), folder.path(), QStringLiteral("SweldraStatisticsCommandTest")));
    double firstTime = -1.0;
    const StatisticsReport::TrackStatistics tracks
        = StatisticsCommand::trackStatistics(context.project(), firstTime);
    EXPECT_DOUBLE_EQ(firstTime, 1.7e9);
    EXPECT_NEAR(tracks.enabledTime, 7.0, 1e-6);
    EXPECT_DOUBLE_EQ(tracks.disabledTime, 0.0);
    EXPECT_NEAR(tracks.enabledLength, 7.0, 1e-9);
    EXPECT_DOUBLE_EQ(tracks.disabledLength, 0.0);

    // The dialog opens once over the project.
    int shown = 0;
    context.answer = [&shown](QDialog &dialog) {
        shown += dynamic_cast<DiaStatistics *>(&dialog) != nullptr;
        dialog.reject();
    };
    StatisticsCommand(context).open();
    EXPECT_EQ(shown, 1);
}

TEST(StatisticsCommand, AProjectWithoutFilesHasNoTimes)
{
    WindowlessCommandContext context;
    double firstTime = -1.0;
    const StatisticsReport::TrackStatistics tracks
        = StatisticsCommand::trackStatistics(context.project(), firstTime);
    EXPECT_DOUBLE_EQ(firstTime, 0.0);
    EXPECT_DOUBLE_EQ(tracks.enabledTime + tracks.disabledTime, 0.0);
    EXPECT_DOUBLE_EQ(tracks.enabledLength + tracks.disabledLength, 0.0);
}
