#include "shell/commands/ProjectEditsCommands.h"

#include "SweldraProjectMaker.h"
#include "WindowlessCommandContext.h"

#include "shell/DiaExportEdits.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ProjectEditsCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(openHarbourLineProject(
            context.project(), folder.path(), QStringLiteral("SweldraProjectEditsCommandsTest")));
    }

    QTemporaryDir folder;
    WindowlessCommandContext context;
    QString editsFolder = QStringLiteral("/kept");
    int slices = 0;
    ProjectEditsCommands commands { context, context.runner(), editsFolder, [this] { ++slices; } };
};

} // namespace

// The file dialog starts in the project's edit states folder; cancelled, nothing is loaded and
// no question asked.
TEST_F(ProjectEditsCommandsTest, ARestoreStartsInTheEditStatesFolder)
{
    commands.restoreEdits();
    EXPECT_EQ(context.chooser.proposed, QStringList({ context.project().getEditStatesFolder() }));
    EXPECT_TRUE(context.told.isEmpty());
    EXPECT_EQ(slices, 0);
}

// A cancelled export dialog exports nothing and keeps the last folder.
TEST_F(ProjectEditsCommandsTest, ACancelledExportKeepsTheFolder)
{
    int shown = 0;
    context.answer = [&shown](QDialog &dialog) {
        shown += dynamic_cast<DiaExportEdits *>(&dialog) != nullptr;
        dialog.reject();
    };
    commands.exportEdits();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(editsFolder, QStringLiteral("/kept"));
    EXPECT_TRUE(context.told.isEmpty());
}

TEST(ProjectEditsCommands, WithoutAProjectARestoreAsksForNoFile)
{
    WindowlessCommandContext context;
    QString editsFolder;
    ProjectEditsCommands commands { context, context.runner(), editsFolder, {} };
    commands.restoreEdits();
    EXPECT_TRUE(context.chooser.proposed.isEmpty());
}
