/*
 * Imports a small survey into a project below folders with spaces, umlauts, Chinese characters or
 * a backslash in their names, then checks the messages, the index path and one grid cell. Two
 * routes lead there: the import commands run without a window on a filled-in setup, and a main
 * window started with a script file that the tests write. On both routes a successful project is
 * closed and opened again from its index, so that a name has to survive writing as well as
 * reading. One more script meets file names that are not UTF-8, and one setup is refused outright.
 * The fixture points the settings at a temporary folder before any window or project exists.
 */
#include "SweldraProjectMaker.h"
#include "WindowlessCommandContext.h"

#include "appwidgets/gridexport/DiaExportGrid.h"
#include "filter/FilterGroupCollection.h"
#include "filterwidgets/setup/WidgetFilterSetup.h"
#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "project/AddFilesSetup.h"
#include "shell/MainWindow.h"
#include "shell/commands/IProjectImportViews.h"
#include "shell/commands/ProjectImportCommands.h"
#include "store/Index.h"
#include "testing/BytesNamedFiles.h"
#include "testing/MessageBoxNotes.h"
#include "testing/ModalAnswer.h"
#include "testing/YesNoPrompt.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// Folder names as surveyors give them.
const char *const folderNames[]
    = { "Vermessung Müller 2026", "Ålesund havn", "Relevé été", "香港 港口" };

// Lets the import commands run with nothing on screen: the notifications are dropped, automatic
// grid scaling is answered with no, and the text of an offered log is kept in logs.
class NoImportViews : public IProjectImportViews
{
public:
    void noteCommand(const QString &) override { }
    void enableWindow() override { }
    void showTitle(const QString &) override { }
    void showFilePath(const QString &) override { }
    bool autoGridScale() override { return false; }
    void menusChanged() override { }
    void saveSettings() override { }
    void offerLog(const QString &, const QString &text, const QString &) override { logs << text; }
    QStringList logs;
};

// The import commands of a window, without the window.
struct WindowlessImport
{
    // The order of these members matters: commands is built from the four above it and so has to
    // stay last. Members are initialised in the order of declaration and destroyed in reverse, so
    // commands also goes before what it was given.
    WindowlessCommandContext context;
    Tvl::Filter::WidgetFilterSetup filterSetup { Tvl::Filter::FilterGroupCollection() };
    AddFilesSetup choices;
    NoImportViews views;
    ProjectImportCommands commands { context, context.runner(), filterSetup, choices, views };
};

class ProjectFolderNamesTest : public ::testing::Test
{
protected:
    // The organisation and application names decide which file a default QSettings uses, so they
    // and the paths are set before the first QSettings is made. Both formats are redirected
    // because a default QSettings uses the native one unless told otherwise.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraFolderNamesTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings().clear();
    }

    // Holds the settings as well as the sources and projects of a test. Each test gets a fixture
    // object of its own, so it starts with an empty folder, which is removed when the fixture is
    // destroyed.
    QTemporaryDir folder;
};

// The cell of centre (10.5, 15.5) holds the soundings of column 10 of surface(): -8 - 0.125 x 10.
void expectGridded(const ProjectManagement &project)
{
    // The finder takes a grid it could change, hence the cast; the lookup here is just a read. A
    // failed assertion below leaves this helper but not the calling test, which runs on with its
    // failure recorded.
    Tvl::Grid::ToolCellFinder finder(const_cast<Tvl::Grid::Grid &>(project.getGrid()), 0);
    const auto cell = finder.valueAt(10.5, 15.5);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->count(), 1u);
}

// A "#CreateProject" script of the project Bay in parent over the files of sources.
bool writeBayScript(const QString &script, const QString &parent, const QString &sources, const char *filter)
{
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream s(&file);
    // Must come before the first output: without it the stream encodes in the codec of the locale,
    // and a folder name such as "香港 港口" could be lost in the script. The values are quoted because
    // the folder names contain spaces.
    s.setCodec("UTF-8");
    s << "#CreateProject,ParentFolder=\"" << parent << "\",Name=\"Bay\","
      << "GridCellSize=\"1.000\",ImportFolder=\"" << sources << "\",Filter=\"" << filter << "\"\n";
    return true;
}

// The window started with the script, once its import has run.
bool ranScript(MainWindow &window, const QString &script)
{
    window.show();
    // The list has the shape of a command line: the program's name first, then the script as its
    // argument.
    window.decideStartAction({ QStringLiteral("Sweldra"), script });
    QDeadlineTimer deadline(60000);
    // The import is driven by the event loop, so events are processed here until the window has
    // noted the slot or 60 seconds are over. The name in the brackets is the project's name from
    // writeBayScript() and has to change with it.
    while (!window.slotsRun().contains(QStringLiteral("runAddFiles(Bay)")) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Asked again rather than inferred from the deadline, so that an import finishing in the last
    // round still counts.
    return window.slotsRun().contains(QStringLiteral("runAddFiles(Bay)"));
}

} // namespace

// What the New Project wizard hands over when accepted: the project, named like its folder, is
// made, gridded and opened again.
TEST_F(ProjectFolderNamesTest, TheWizardsProjectIsMadeAndOpensAgain)
{
    for (const char *name : folderNames) {
        const QString projectName = QString::fromUtf8(name);
        SCOPED_TRACE(projectName.toStdString());
        const QString parent = folder.filePath(projectName);
        ASSERT_TRUE(QDir().mkpath(parent));
        QString index;
        {
            // The block ends the life of the first project and its commands before the same index
            // is opened again, so the second check reads what was stored on disk. Only the index
            // path is carried out of it.
            WindowlessImport importing;
            WindowlessCommandContext &context = importing.context;
            AddFilesSetup setup;
            setup.newProject = true;
            setup.parentFolder = parent;
            setup.projectName = projectName;
            setup.gridCellSize = 1.0;
            setup.files
                = QStringList { surface(parent + QStringLiteral("/Linie 1.tvlres"), 0, 20) };
            importing.commands.runAddFiles(setup);
            ASSERT_EQ(context.told.size(), 1);
            EXPECT_TRUE(
                context.told.at(0).startsWith(QStringLiteral("Added 600 points from 1 files")))
                << context.told.at(0).toStdString();
            ProjectManagement &project = context.project();
            ASSERT_TRUE(project.isOpen());
            EXPECT_EQ(project.getIndex().fileCount(), 1u);
            expectGridded(project);
            index = project.getIndexFilePath();
            // The name appears three times, as parent, project folder and index file: "Relevé
            // été/Relevé été/Relevé été.index" below the temporary folder.
            EXPECT_EQ(index,
                parent + QLatin1Char('/') + projectName + QLatin1Char('/') + projectName
                    + QStringLiteral(".index"));
            ASSERT_TRUE(project.closeProject());
        }
        ProjectManagement again;
        // The result is a set of bits and just the one for a failed index is tested; another bit
        // set would not fail the test here.
        ASSERT_EQ(again.openProject(index, nullptr) & ProjectManagement::OpenIndexFailed, 0);
        EXPECT_EQ(again.getIndex().fileCount(), 1u);
        expectGridded(again);
    }
}

// A "#CreateProject" script in the folder: the program makes the project, its grid is exported
// into the folder and the project opens again.
TEST_F(ProjectFolderNamesTest, TheScriptsProjectIsMadeExportedAndOpensAgain)
{
    for (const char *name : folderNames) {
        const QString parent = folder.filePath(QString::fromUtf8(name));
        SCOPED_TRACE(parent.toStdString());
        const QString sources = parent + QStringLiteral("/Daten");
        ASSERT_TRUE(QDir().mkpath(sources));
        surface(sources + QStringLiteral("/Linie 1.tvlres"), 0, 20);
        const QString script = parent + QStringLiteral("/job.txt");
        ASSERT_TRUE(writeBayScript(script, parent, sources, "*.tvlres"));
        const QString index = parent + QStringLiteral("/Bay/Bay.index");
        // Shared with both windows of this round, so the messages outlive the first window and can
        // be read after it.
        auto prompt = std::make_shared<Tvl::Testing::YesNoPrompt>();
        prompt->yes = false;
        {
            MainWindow window(prompt);
            ASSERT_TRUE(ranScript(window, script));
            ASSERT_EQ(prompt->messages.size(), 1) << prompt->messages.join('|').toStdString();
            EXPECT_TRUE(
                prompt->messages.at(0).startsWith(QStringLiteral("Added 600 points from 1 files")))
                << prompt->messages.at(0).toStdString();
            ProjectManagement &project = window.project();
            ASSERT_TRUE(project.isOpen());
            EXPECT_EQ(project.getIndexFilePath(), index);
            expectGridded(project);

            QStringList boxes;
            // Refers to boxes, which is therefore declared first and outlives it.
            const Tvl::Testing::MessageBoxNotes notes { boxes };
            // Has to be in place before the command is triggered: the export dialog is modal, and
            // trigger() does not return until something has closed it.
            const Tvl::Testing::ModalAnswer<Tvl::AppWidgets::DiaExportGrid> answer {
                [](Tvl::AppWidgets::DiaExportGrid &dialog) { dialog.accept(); }
            };
            const QString output = parent + QStringLiteral("/Gitter.pts");
            // A reference to the window's own settings, not a copy. The dialog is accepted without
            // any input, so format and output file have to be set here beforehand.
            Tvl::Grid::Export::GridExportSettings &kept = window.gridExportSettings();
            kept.Format = QStringLiteral("TARVELIN - XYZ");
            kept.OutputFile = output;
            kept.ExportKML = false;
            kept.InputSelection = 1;
            QAction *command = window.findChild<QAction *>(QStringLiteral("actionExport_Gridded"));
            ASSERT_NE(command, nullptr);
            // QAction::trigger() does nothing on a disabled action, so the command is enabled
            // whatever state the window has left it in.
            command->setEnabled(true);
            command->trigger();
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_TRUE(boxes.at(0).startsWith("The exporting process completed in "))
                << boxes.at(0).toStdString();
            QFile written(output);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            // The centre of the cell expectGridded() looks up, with the depth -8 - 0.125 x 10 =
            // -9.25. The file was opened without text translation, so the line end is compared
            // byte for byte.
            EXPECT_TRUE(written.readAll().contains("10.50 15.50 -9.25\r\n"));
            window.close();
        }
        // Cleared so that the check for no messages below covers the reopening alone.
        prompt->messages.clear();
        MainWindow again(prompt);
        ASSERT_TRUE(again.loadProject(index));
        EXPECT_TRUE(prompt->messages.isEmpty()) << prompt->messages.join('|').toStdString();
        EXPECT_EQ(again.project().getIndex().fileCount(), 1u);
        expectGridded(again.project());
    }
}

// A script's folder holding names that are not UTF-8 beside a readable one: the readable file is
// imported and the box of the run names the others, which nothing can open by their names.
TEST_F(ProjectFolderNamesTest, TheScriptsImportNamesTheFilesWhoseNamesAreNotUtf8)
{
    const Tvl::Testing::Utf8FileNames utf8;
    const QString parent = folder.path();
    const QString sources = parent + QStringLiteral("/Daten");
    ASSERT_TRUE(QDir().mkpath(sources));
    ASSERT_TRUE(Tvl::Testing::makeBytesNamedFile(sources, "ok.xyz",
        "500000.5 6000000.5 -10.0\n500001.5 6000000.5 -11.0\n500002.5 6000001.5 -12.0\n"));
    // Made before the files it removes, so it also runs when an assertion below leaves the test
    // early. It is destroyed after the window and before the fixture's temporary folder.
    const Tvl::Testing::UndecodableCleanup cleanup(sources);
    ASSERT_TRUE(Tvl::Testing::makeUndecodableFiles(sources, ".xyz"));
    const QString script = parent + QStringLiteral("/job.txt");
    ASSERT_TRUE(writeBayScript(script, parent, sources, "*.xyz"));
    auto prompt = std::make_shared<Tvl::Testing::YesNoPrompt>();
    prompt->yes = false;
    MainWindow window(prompt);
    ASSERT_TRUE(ranScript(window, script));
    ASSERT_EQ(prompt->messages.size(), 1) << prompt->messages.join('|').toStdString();
    // Both parts are expected in a single message, the unreadable names first. The three points
    // are the three lines of ok.xyz; the text is compared up to the elapsed time, which varies.
    const QString expected
        = Tvl::Testing::undecodableMessage(sources, ".xyz") + "\n\nAdded 3 points from 1 files in ";
    EXPECT_TRUE(prompt->messages.at(0).startsWith(expected)) << prompt->messages.at(0).toStdString();
    ASSERT_TRUE(window.project().isOpen());
    EXPECT_EQ(window.project().getIndex().fileCount(), 1u);
    window.close();
}

// A parent folder whose name holds a backslash, which the suite's paths take for a separator:
// the project is refused before any of its files is made, and nothing of it stays.
TEST_F(ProjectFolderNamesTest, AProjectBelowABackslashIsRefusedAndLeavesNothing)
{
    // The literal holds one backslash, so where that is an ordinary character this is a single
    // folder named back\slash.
    const QString parent = folder.filePath(QStringLiteral("back\\slash"));
    ASSERT_TRUE(QDir().mkpath(parent));
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("Daten"))));
    WindowlessImport importing;
    WindowlessCommandContext &context = importing.context;
    AddFilesSetup setup;
    setup.newProject = true;
    setup.parentFolder = parent;
    setup.projectName = QStringLiteral("Bay");
    // The source lies beside the parent folder, not in it, so that the parent can be expected to
    // be empty afterwards.
    setup.files = QStringList { surface(folder.filePath(QStringLiteral("Daten/Linie 1.tvlres")), 0, 20) };
    importing.commands.runAddFiles(setup);
    ASSERT_EQ(context.told.size(), 1) << context.told.join('|').toStdString();
    EXPECT_EQ(context.told.at(0),
        "The project 'Bay' was not created: The folder '" + parent
            + "' has a '\\' in its path, which is taken for a folder separator: a project cannot be "
              "made there. Please choose another parent folder.");
    EXPECT_FALSE(context.project().isOpen());
    // Hidden and system entries are listed too, so a leftover lock or temporary file would also
    // show.
    EXPECT_TRUE(QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty())
        << QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(' ').toStdString();
    // A path with the backslash turned into a separator would have led to back/slash, so a folder
    // "back" would betray files made in the wrong place.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("back"))));
}
