/*
 * Runs the Help and Tools menu commands without a window and checks which folder, file or message
 * they end in. The fixture builds the commands over a windowless context, a help launcher whose
 * manual does not exist, and views that write down the requests they get. A test prepares a
 * project or a points folder, calls a command and then reads the views, the messages told or the
 * file chooser. The points folder string is shared state: tests set it after the commands were
 * built, and viewPointsFile changes it.
 */
#include "shell/commands/HelpAndToolsCommands.h"

#include "SweldraProjectMaker.h"
#include "WindowlessCommandContext.h"

#include "shell/commands/IHelpAndToolsViews.h"
#include "util/widgets/HelpLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Records what the commands ask of the window.
class RecordingToolsViews : public IHelpAndToolsViews
{
public:
    void showFolder(const QString &folder) override { folders << folder; }
    void offerFile(const QString &, const QString &, const QString &path) override { files << path; }
    void selectFirstTrack() override { ++firstTracks; }
    QWidget *panel3DWidget() override { return nullptr; }
    QWidget *sliceViewWidget() override { return nullptr; }
    void menusChanged() override { ++menus; }

    QStringList folders;
    QStringList files;
    int firstTracks = 0;
    int menus = 0;
};

// The folder of the running program, read from the kernel rather than from Qt.
QString programFolder()
{
    char path[4096] = {};
    // readlink adds no terminating zero, so the buffer starts zeroed and one byte is held back for
    // it.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return QString();
    const QString exe = QString::fromLocal8Bit(path, int(length));
    return exe.left(exe.lastIndexOf(QLatin1Char('/')));
}

class HelpAndToolsCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraHelpAndToolsCommandsTest"));
        // Both formats point into the temporary folder, so settings stored under the default paths
        // do not land among the user's own.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    }

    QTemporaryDir folder;
    WindowlessCommandContext context;
    // Declared before commands, which is built from it: members are constructed in the order of
    // their declaration.
    QString pointsFolder;
    Tvl::Util::HelpLauncher help { folder.filePath(QStringLiteral("missing/Manual.pdf")), nullptr };
    RecordingToolsViews views;
    HelpAndToolsCommands commands { context, help, pointsFolder, views };
};

} // namespace

TEST_F(HelpAndToolsCommandsTest, EachExploreEntryShowsItsFolder)
{
    const QString index = makeHarbourLineProject(folder.path(), nullptr);
    ASSERT_FALSE(index.isEmpty());
    // Masked to the index flag: another flag set in the result does not fail the test.
    ASSERT_EQ(context.project().openProject(index, nullptr) & ProjectManagement::OpenIndexFailed, 0);
    // The folder of the points file viewed last, as the window keeps it.
    pointsFolder = folder.path();

    commands.exploreProject();
    commands.exploreImportPointsFolder();
    commands.exploreProgramFolder();
    ASSERT_EQ(views.folders.size(), 3);
    // The project "Harbour" sits in its own folder under the parent folder.
    EXPECT_EQ(QFileInfo(views.folders[0]).canonicalFilePath(),
        QFileInfo(folder.filePath(QStringLiteral("Harbour"))).canonicalFilePath());
    EXPECT_EQ(views.folders[1], folder.path());
    // Both sides are made canonical, so a symbolic link on the way makes no difference.
    EXPECT_EQ(QFileInfo(views.folders[2]).canonicalFilePath(),
        QFileInfo(programFolder()).canonicalFilePath());
    EXPECT_TRUE(context.told.isEmpty()) << context.told.join('\n').toStdString();
}

TEST_F(HelpAndToolsCommandsTest, AFolderThatIsNotThereIsNamedNotShown)
{
    // No points file viewed yet, then one whose folder went away.
    const QString gone = folder.filePath(QStringLiteral("gone"));
    // The null string stands for a folder not set yet: the message then ends right after its line
    // break.
    for (const QString &kept : { QString(), gone }) {
        pointsFolder = kept;
        context.told.clear();
        commands.exploreImportPointsFolder();
        EXPECT_EQ(context.told,
            QStringList { QStringLiteral("The folder does not exist:\n") + kept });
    }
    // A file is no folder either.
    const QString file = folder.filePath(QStringLiteral("Manual.pdf"));
    // The temporary QFile creates an empty file and closes it at the end of the statement.
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    context.told.clear();
    commands.exploreFolder(file);
    EXPECT_EQ(context.told, QStringList { QStringLiteral("The folder does not exist:\n") + file });

    context.told.clear();
    commands.exploreProject();
    EXPECT_EQ(context.told,
        QStringList { QStringLiteral("There is no Project openened or created yet") });
    EXPECT_TRUE(views.folders.isEmpty());
}

TEST_F(HelpAndToolsCommandsTest, AMissingManualIsNamedWithItsPath)
{
    commands.helpContents();
    EXPECT_EQ(context.told,
        QStringList { folder.path() + QStringLiteral("/missing/Manual.pdf not Found. The PDF file "
                                                     "should be part of the installation.") });
}

// The points file dialog starts in the folder of the last file viewed; a file chosen is shown
// and its folder kept for the next time.
TEST_F(HelpAndToolsCommandsTest, APointsFileViewedKeepsItsFolder)
{
    pointsFolder = QStringLiteral("/last");
    commands.viewPointsFile();
    // No answer was queued, so the choice counts as cancelled: no dialog runs and the folder stays
    // as it was.
    EXPECT_EQ(context.chooser.proposed, QStringList { QStringLiteral("/last") });
    EXPECT_EQ(context.dialogsRun, 0);
    EXPECT_EQ(pointsFolder, QStringLiteral("/last"));

    const QString file = folder.filePath(QStringLiteral("points.xyz"));
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    context.chooser.answers << file;
    // The dialog showing the file is closed by rejecting it; the file's folder is kept all the
    // same.
    context.answer = [](QDialog &dialog) { dialog.reject(); };
    commands.viewPointsFile();
    EXPECT_EQ(context.dialogsRun, 1);
    EXPECT_EQ(pointsFolder, QFileInfo(folder.path()).canonicalFilePath());
}
