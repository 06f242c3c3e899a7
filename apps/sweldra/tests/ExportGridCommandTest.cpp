#include "SweldraProjectMaker.h"

#include "appwidgets/gridexport/DiaExportGrid.h"
#include "shell/commands/ExportGridCommand.h"
#include "shell/MainWindow.h"
#include "testing/MessageBoxNotes.h"
#include "testing/ModalAnswer.h"
#include "testing/YesNoPrompt.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ExportGridCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TvlTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraGridExportTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings().clear();
    }

    QTemporaryDir folder;
    QStringList messages;
    int dialogs = 0;
    // A success is told in a message box with an Open button.
    const Tvl::Testing::MessageBoxNotes boxes { messages };
    const Tvl::Testing::ModalAnswer<Tvl::AppWidgets::DiaExportGrid> answer {
        [this](Tvl::AppWidgets::DiaExportGrid &dialog) {
            ++dialogs;
            dialog.accept();
        }
    };
};

} // namespace

TEST_F(ExportGridCommandTest, TheKeptSettingsExportTheProjectGridAndTheOutcomeIsTold)
{
    MainWindow window(std::make_shared<Tvl::Testing::YesNoPrompt>());
    // No project, no point files: nothing at all.
    EXPECT_FALSE(ExportGridCommand(window, window.gridExportSettings(), window).open());
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(messages.isEmpty());

    const QString index = makeQuayProject(folder.path(), { surface(folder.filePath("a.tvlres"), 0, 20) });
    ASSERT_FALSE(index.isEmpty());
    ASSERT_TRUE(window.loadProject(index));
    const QString output = folder.filePath(QStringLiteral("quay.pts"));
    Tvl::Grid::Export::GridExportSettings &kept = window.gridExportSettings();
    kept.Format = QStringLiteral("TARVELIN - XYZ");
    kept.OutputFile = output;
    kept.ExportKML = false;
    kept.InputSelection = 1;
    QAction *command = window.findChild<QAction *>(QStringLiteral("actionExport_Gridded"));
    ASSERT_NE(command, nullptr);
    command->setEnabled(true);
    command->trigger();
    EXPECT_EQ(dialogs, 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("The exporting process completed in ")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].endsWith(" seconds.\nPress Open to load the Export folder in the Explorer."));
    QFile written(output);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The cell of centre (10.5, 15.5) holds the soundings of column 10: -8 - 0.125 x 10.
    EXPECT_TRUE(written.readAll().contains("10.50 15.50 -9.25\r\n"));
    EXPECT_EQ(window.gridExportSettings().OutputCRS, window.project().getIndex().getProjectCrs());
}
