#include "shell/commands/ProjectOpenCommand.h"

#include "SweldraProjectMaker.h"
#include "WindowlessCommandContext.h"

#include "filter/FilterGroupCollection.h"
#include "filterwidgets/setup/WidgetFilterSetup.h"
#include "shell/commands/IProjectOpenViews.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Keeps what the command changes in the window.
class KeepingOpenViews : public IProjectOpenViews
{
public:
    void rebuildGrid() override { ++rebuilds; }
    void hideGridMarkers() override { ++markersHidden; }
    void showTitle(const QString &shown) override { title = shown; }
    void offerRecentProjects() override { ++recentOffered; }
    void menusChanged() override { ++menus; }

    int rebuilds = 0;
    int markersHidden = 0;
    QString title;
    int recentOffered = 0;
    int menus = 0;
};

class ProjectOpenCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraProjectOpenCommandTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        index = makeHarbourLineProject(folder.path(), nullptr);
        ASSERT_FALSE(index.isEmpty());
    }

    QTemporaryDir folder;
    QString index;
    Tvl::Filter::WidgetFilterSetup filterSetup { Tvl::Filter::FilterGroupCollection() };
    WindowlessCommandContext context;
    KeepingOpenViews views;
    ProjectOpenCommand command { context, filterSetup, views };
};

} // namespace

// A closed project opens without a question: the title names it, the menus follow.
TEST_F(ProjectOpenCommandTest, AClosedProjectOpensWithoutAQuestion)
{
    EXPECT_TRUE(command.open(index));
    EXPECT_TRUE(context.project().isOpen());
    EXPECT_TRUE(context.told.isEmpty());
    EXPECT_EQ(views.title, QStringLiteral("Harbour - SweldraProjectOpenCommandTest"));
    EXPECT_EQ(views.markersHidden, 1);
    EXPECT_EQ(views.menus, 1);
    EXPECT_EQ(views.recentOffered, 0);
    EXPECT_EQ(views.rebuilds, 0);
}

// The project held open by this user elsewhere asks; a no closes it again and offers the recent
// projects, a yes opens it.
TEST_F(ProjectOpenCommandTest, AProjectOpenElsewhereOpensOnlyWhenTheUserAgrees)
{
    ASSERT_TRUE(command.open(index));
    for (const bool yes : { false, true }) {
        WindowlessCommandContext second;
        second.yes = yes;
        KeepingOpenViews secondViews;
        ProjectOpenCommand other { second, filterSetup, secondViews };
        EXPECT_EQ(other.open(index), yes);
        ASSERT_EQ(second.told.size(), 1);
        EXPECT_EQ(second.told.first(),
            QStringLiteral("The project is already opened in another instance of Sweldra.\nThis "
                           "could lead to loss of edits, do you want to load the project anyway?"));
        EXPECT_EQ(second.project().isOpen(), yes);
        EXPECT_EQ(secondViews.recentOffered, yes ? 0 : 1);
        // A declined project is closed again: the title names no project, the menus follow.
        EXPECT_EQ(secondViews.menus, 1);
        EXPECT_EQ(secondViews.title,
            yes ? QStringLiteral("Harbour - SweldraProjectOpenCommandTest")
                : QStringLiteral("Untitled - SweldraProjectOpenCommandTest"));
    }
}

TEST_F(ProjectOpenCommandTest, AMissingIndexIsToldAndNotOpened)
{
    EXPECT_FALSE(command.open(folder.filePath(QStringLiteral("missing/Harbour.tvlidx"))));
    ASSERT_EQ(context.told.size(), 1);
    EXPECT_EQ(context.told.first(),
        QStringLiteral("Index file could not be loaded, it is probably created with a newer "
                       "version of Sweldra."));
    EXPECT_FALSE(context.project().isOpen());
    EXPECT_EQ(views.title, QStringLiteral("Untitled - SweldraProjectOpenCommandTest"));
    EXPECT_EQ(views.recentOffered, 0);
}
