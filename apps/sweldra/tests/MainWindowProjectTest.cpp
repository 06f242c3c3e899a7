/*
 * Opens and closes projects through a real MainWindow and checks what the user is asked and told,
 * what lock, history and index hold, and what plug-ins get from PluginAppInterface. The fixture
 * leaves a closed project named Harbour in a temporary folder, and a test opens it by its index
 * path. Each window shares the fixture's prompt, which records questions and messages and gives a
 * preset answer, so a test sets the answer before the call and compares the recorded texts after
 * it. Tests that need point files build a second project, Quay, in the same folder. One test runs
 * the program as a separate process while this one holds the project open.
 */
#include "SweldraProjectMaker.h"

#include "history/ProjectHistoryLog.h"
#include "grid/Grid.h"
#include "grid/GridFile.h"
#include "grid/LayerCells.h"
#include "grid/PartitionIndex.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "math/Point3D.h"
#include "plugin/PluginCollection.h"
#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"
#include "shell/MainWindow.h"
#include "project/widgets/DiaRecentProjects.h"
#include "testing/ApplicationRun.h"
#include "testing/ModalAnswer.h"
#include "testing/YesNoPrompt.h"
#include "shell/PluginAppInterface.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

namespace {

// The references below point into the object that prompt owns. Members are initialised in
// declaration order, so prompt has to stay above them.
class MainWindowProjectTest : public ::testing::Test
{
protected:
    // Settings are redirected into the temporary folder before any project code runs, so a test
    // neither reads nor changes the settings of the user running it. Native is the format a
    // default QSettings uses, so it is redirected as well as Ini.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraProjectTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        AddFilesSetup setup;
        setup.parentFolder = folder.path();
        setup.projectName = QStringLiteral("Harbour");
        ProjectManagement maker;
        ASSERT_TRUE(maker.createProject(setup));
        // The grid is written by hand here. Without a grid file the first load would report an
        // error and rebuild, as MissingGridIsRebuiltWithoutAsking shows, and the tests that expect
        // no message would fail.
        ASSERT_TRUE(Tvl::Grid::GridFile(maker.getGrid()).write(maker.getGridFilePath()));
        index = maker.getIndexFilePath();
        // The project must be closed before a test starts: a load that finds it in use asks a
        // question, and CleanLoadRegistersTheUser expects none.
        ASSERT_TRUE(maker.closeProject());
    }

    QTemporaryDir folder;
    QString index;
    std::shared_ptr<Tvl::Testing::YesNoPrompt> prompt
        = std::make_shared<Tvl::Testing::YesNoPrompt>();
    QStringList &questions = prompt->questions;
    QStringList &messages = prompt->messages;
    // Tests that load past a question without setting this rely on yes being its initial value;
    // setting it to false declines the questions that follow.
    bool &answer = prompt->yes;
    // The recent projects a declined open offers: cancelled.
    Tvl::Testing::ModalAnswer<DiaRecentProjects> recent { [](DiaRecentProjects &dialog) {
        dialog.done(QDialog::Rejected);
    } };
};

// Shared second part of both in-use warnings. The leading newline belongs to it, so it is appended
// directly to the first sentence.
const QString lossQuestion
    = QStringLiteral("\nThis could lead to loss of edits, do you want to load the project anyway?");

} // namespace

TEST_F(MainWindowProjectTest, CleanLoadRegistersTheUser)
{
    MainWindow window(prompt);
    EXPECT_EQ(window.projectName(), QStringLiteral("Untitled"));
    EXPECT_TRUE(window.loadProject(index));
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(window.projectIsOpen());
    // The title joins the project name with the application name that SetUp sets, so changing
    // either one there changes this text.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Harbour - SweldraProjectTest"));
    // The index stores the owner as a wide string, hence the conversion.
    // AnotherUsersProjectNamesTheUser overwrites this same field to make a load see a different
    // user.
    EXPECT_EQ(QString::fromStdWString(window.project().getIndex().owner()),
        ProjectManagement::getUserIdentification());
    EXPECT_TRUE(window.slotsRun().contains(QStringLiteral("OnChanged(32)")));
    EXPECT_EQ(window.recentProjects().size(), 1u);
}

TEST_F(MainWindowProjectTest, TheEndOfTheSessionClosesTheProjectWithANote)
{
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    // Taken while the project is still open, because the path is needed for the history file after
    // the project has been closed.
    const QString projectFolder = window.project().getProjectFolder();
    // The session manager asks the application to commit its data as the user logs off; the
    // slot takes no argument, so the manager is never read.
    alignas(std::max_align_t) char manager[256] = {};
    // The type name must match the slot's parameter for Qt to find it; otherwise invokeMethod
    // returns false. The direct connection runs the slot inside this call, so the checks below
    // already see its effects.
    ASSERT_TRUE(QMetaObject::invokeMethod(qApp, "commitDataRequest", Qt::DirectConnection,
        QGenericArgument("QSessionManager&", manager)));
    EXPECT_FALSE(window.projectIsOpen());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(questions.isEmpty());
    // The lock is released and the history ends with the note, the save and the closing.
    QLockFile lock(index + QStringLiteral(".lock"));
    // A timeout of 0 makes this a single attempt without waiting: it succeeds only if the closed
    // project no longer holds the lock.
    EXPECT_TRUE(lock.tryLock(0));
    QFile history(ProjectHistoryLog::historyFilePath(projectFolder));
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    // Lines end in CR LF, so splitting gives an empty part after the last one. Dropping it makes
    // last() the closing record and puts the note at size - 3.
    const QStringList lines
        = QString::fromLatin1(history.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Guards the index size - 3 below, which would be negative for a shorter history.
    ASSERT_GE(lines.size(), 3);
    const QString note = lines[lines.size() - 3];
    EXPECT_TRUE(note.startsWith(QStringLiteral("#GENERI,"))) << note.toStdString();
    EXPECT_TRUE(note.endsWith(QStringLiteral(",Project is forced to close by Operating System!!")))
        << note.toStdString();
    EXPECT_TRUE(lines[lines.size() - 2].endsWith(QStringLiteral(",Project saved.")))
        << lines[lines.size() - 2].toStdString();
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("#CLOSED,"))) << lines.last().toStdString();
}

TEST_F(MainWindowProjectTest, SecondInstanceIsAskedAndMayDecline)
{
    MainWindow first(prompt);
    ASSERT_TRUE(first.loadProject(index));
    {
        // The second window lives in its own block, so it is gone before the third one loads,
        // while the first keeps the project in use for both attempts.
        MainWindow second(prompt);
        EXPECT_TRUE(second.loadProject(index));
        // Comparing the whole list also proves that exactly one question was asked.
        EXPECT_EQ(questions,
            QStringList { QStringLiteral(
                              "The project is already opened in another instance of Sweldra.")
                + lossQuestion });
    }
    questions.clear();
    // Set before the third load, since the prompt answers at the moment it is asked.
    answer = false;
    MainWindow third(prompt);
    // Declined as the program starts: the recent projects offered, their cancel ends it.
    QTimer::singleShot(0, &third, [&] { EXPECT_FALSE(third.loadProject(index)); });
    // The zero timer fires only once the event loop runs, so the declined load happens inside this
    // call. The load's return value is therefore checked in the timer's function, and the exit
    // code here.
    EXPECT_EQ(Tvl::Testing::runApplicationUntilQuit(third), 0);
    EXPECT_FALSE(third.projectIsOpen());
    EXPECT_EQ(recent.answered(), 1);
}

TEST_F(MainWindowProjectTest, AnotherUsersProjectNamesTheUser)
{
    MainWindow first(prompt);
    ASSERT_TRUE(first.loadProject(index));
    // The changed owner is saved to disk because the second window reads the index file for
    // itself. The first window stays open, so the project is still in use and only the wording of
    // the question changes.
    first.project().getIndex().setOwner(L"SURVEY-PC7/hendrik");
    ASSERT_TRUE(first.project().getIndex().save());
    MainWindow second(prompt);
    EXPECT_TRUE(second.loadProject(index));
    EXPECT_EQ(questions,
        QStringList { QStringLiteral("The project is already in use by user 'SURVEY-PC7/hendrik'.")
            + lossQuestion });
}

TEST_F(MainWindowProjectTest, MissingGridIsRebuiltWithoutAsking)
{
    // The grid file carries the project's name and lies beside the index.
    QFile::remove(QFileInfo(index).path() + QStringLiteral("/Harbour.grid"));
    MainWindow window(prompt);
    EXPECT_TRUE(window.loadProject(index));
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(messages,
        QStringList { QStringLiteral(
            "There was an error reading the grid file. Grid will be automatically rebuild.") });
    // The message only announces a rebuild; the record of slots run shows that it was really
    // started.
    EXPECT_TRUE(window.slotsRun().contains(QStringLiteral("rebuildGrid")));
}

// A project whose grid file and one point file are gone: the rebuild the open makes tells its
// error with the file it could not read, beside the open's own word on the missing file.
TEST_F(MainWindowProjectTest, TheRebuildAtTheOpenNamesThePointFileItCouldNotRead)
{
    const QString sources = folder.path() + QStringLiteral("/src");
    ASSERT_TRUE(QDir().mkpath(sources));
    const QString quay = makeQuayProject(folder.path(),
        { surface(sources + QStringLiteral("/a.tvlres"), 0, 4),
            surface(sources + QStringLiteral("/b.tvlres"), 10, 4) });
    ASSERT_FALSE(quay.isEmpty());
    const QString projectFolder = QFileInfo(quay).path();
    ASSERT_TRUE(QFile::remove(projectFolder + QStringLiteral("/Quay.grid")));
    // This is the project's own copy. The file of the same name under src stays in place, yet the
    // project's path is the one reported as missing.
    const QString a = projectFolder + QStringLiteral("/a.tvlres");
    ASSERT_TRUE(QFile::remove(a));
    MainWindow window(prompt);
    EXPECT_TRUE(window.loadProject(quay));
    EXPECT_TRUE(window.slotsRun().contains(QStringLiteral("rebuildGrid")));
    // The order of the three messages counts, as lists are compared element by element. The
    // parentheses around the list are needed: braces do not shield commas from the preprocessor,
    // which would otherwise split the list into extra macro arguments.
    EXPECT_EQ(messages,
        (QStringList { QStringLiteral("There was an error reading the grid file. Grid will be "
                                      "automatically rebuild."),
            // One for the depths, one for the corrected layer the project keeps on.
            QStringLiteral("Rebuilding finished with 2 errors\n\nThe point file ")
                + QDir::toNativeSeparators(a)
                + QStringLiteral(" is gone (removed or renamed by another program): its "
                                 "soundings were not read."),
            QStringLiteral("The point file ") + QDir::toNativeSeparators(a)
                + QStringLiteral(" is missing: its pings are not shown and cannot be edited.") }));
}

TEST_F(MainWindowProjectTest, PluginsHeightsComeFromTheReferenceCellNearEachPoint)
{
    MainWindow window(prompt);
    PluginAppInterface &app = *window.pluginAppInterface();
    // The height of 1.0 is a marker: a refused call must leave it as it is, unlike a successful
    // call that finds no value, which overwrites it with DBL_MAX.
    std::vector<Tvl::Math::Point3D> points { { 0.0, 0.0, 1.0 } };
    // Without a project nothing is looked up or changed.
    EXPECT_FALSE(app.setHeightsFromGrid(points, 0.0));
    EXPECT_EQ(points[0].z, 1.0);

    ASSERT_TRUE(window.loadProject(index));
    Tvl::Grid::Grid &grid = window.project().getGrid();
    EXPECT_FALSE(app.setHeightsFromGrid(points, 0.0)) << "a grid without origin";
    // Cells are 0.5 m wide from here on, and the distances and radii below are chosen to fit that
    // size.
    grid.setOrigin(534325.0, 5761156.0, 0.5, false);
    const Tvl::Math::Point3D centre = grid.centre();
    EXPECT_FALSE(app.setHeightsFromGrid(points, 0.0)) << "a grid without cells";

    int32_t column = 0;
    int32_t row = 0;
    ASSERT_TRUE(grid.cellIndexAt(centre.x, centre.y, column, row));
    // The survey's own height and the reference surface's differ in the centre cell; two
    // cells east only the survey has a value.
    for (const int32_t layer : { 0, 1 }) {
        // The columns are mapped to partitions one by one, since two cells that are two columns
        // apart may lie in different partitions.
        for (const int32_t c : { column, column + 2 })
            grid.layer(layer)->partitionAtIndex(
                Tvl::Grid::partitionOfCell(c), Tvl::Grid::partitionOfCell(row));
    }
    // Layer 0 takes the survey's values and layer 1 the reference's. With -12.5 in one and -20 in
    // the other for the same cell, the result shows which layer the look-up used.
    Tvl::Grid::ToolCellFinder survey(grid, 0);
    survey.cellAt(column, row)->add(-12.5, true, 0.0, Tvl::Grid::Merge);
    survey.cellAt(column + 2, row)->add(-7.0, true, 0.0, Tvl::Grid::Merge);
    Tvl::Grid::ToolCellFinder reference(grid, 1);
    reference.cellAt(column, row)->add(-20.0, true, 0.0, Tvl::Grid::Merge);

    const double offGrid = 1.0e6;
    // 1.0 m over 0.5 m cells is two columns, so this point falls in the cell at column + 2, which
    // holds a survey value and no reference value.
    const double twoCellsEast = centre.x + 1.0;
    points = { { centre.x, centre.y, 0.0 }, { centre.x + offGrid, centre.y, 0.0 },
        { twoCellsEast, centre.y, 0.0 } };
    // The call succeeds although only the first of the three points finds a height; success does
    // not mean that each point has one.
    EXPECT_TRUE(app.setHeightsFromGrid(points, 0.0));
    EXPECT_DOUBLE_EQ(points[0].z, -20.0);
    // The number is spelled out as well as compared with DBL_MAX, which pins the exact value a
    // plug-in has to test for.
    EXPECT_EQ(points[1].z, 1.7976931348623157e308);
    EXPECT_EQ(points[1].z, DBL_MAX);
    EXPECT_EQ(points[2].z, DBL_MAX) << "no reference value in the cell";

    // A radius of two cells (1 m over 0.5 m cells) reaches the reference cell.
    points = { { twoCellsEast, centre.y, 0.0 } };
    EXPECT_TRUE(app.setHeightsFromGrid(points, 1.0));
    EXPECT_DOUBLE_EQ(points[0].z, -20.0);
    // The points are set up again because the call before has overwritten their heights.
    points = { { twoCellsEast, centre.y, 0.0 } };
    // 0.4 m is 0.8 of a cell, so the search goes one ring out at most and stops a cell short of
    // the reference value.
    EXPECT_TRUE(app.setHeightsFromGrid(points, 0.4));
    EXPECT_EQ(points[0].z, DBL_MAX) << "one ring does not reach two cells away";
}

TEST_F(MainWindowProjectTest, PluginsSeeNoSelectionAndCannotEditYet)
{
    MainWindow window(prompt);
    PluginAppInterface &app = *window.pluginAppInterface();
    // The out parameters start with values that differ from the expected ones, so a call that left
    // them untouched would fail the checks.
    int fileId = 7;
    QString path = QStringLiteral("stale");
    int flags = 99;
    app.getSelectedLine(&fileId, &path, &flags);
    EXPECT_EQ(fileId, -1);
    EXPECT_TRUE(path.isEmpty());
    EXPECT_EQ(flags, 0);
    EXPECT_TRUE(app.stepFile(1, 3));
    EXPECT_TRUE(app.stepFile(32, 3));
    std::vector<Tvl::Data::PingResult> pings;
    EXPECT_FALSE(app.applyPingEdits(QStringLiteral("Edit"), pings, 0, 0));
    double chainage = 5.0;
    double offset = 5.0;
    // A refused measurement still writes both outputs: 5.0 becomes 0.0, so the caller does not
    // keep an earlier result.
    EXPECT_FALSE(app.getChainageAndOffset(Tvl::Math::Point3D {}, &chainage, &offset));
    EXPECT_EQ(chainage, 0.0);
    EXPECT_EQ(offset, 0.0);
    EXPECT_EQ(app.getVersion(), QStringLiteral("0.0.0"));
    EXPECT_EQ(app.getMainWindow(), &window);
    EXPECT_TRUE(app.getProjectFiles().empty());

    ASSERT_TRUE(window.loadProject(index));
    EXPECT_EQ(app.getProjectFolder(), QFileInfo(index).path());
    EXPECT_EQ(app.getRawFileFolder(), QFileInfo(index).path());
    EXPECT_EQ(app.getProjectName(), window.projectName());
    // Nothing is checked after this call; it only has to return with a project open.
    app.closePointFiles();
}

// A line of the other source fixed in the project settings: chainage along it and the offset to
// the right of travel (east along y = 0: a point 5 south of the line lies 5 to the right).
TEST_F(MainWindowProjectTest, PluginsMeasureAlongTheActivePlannedLine)
{
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    PluginAppInterface &app = *window.pluginAppInterface();
    fixEastLine(window.project());
    double chainage = 0.0;
    double offset = 0.0;
    // The point lies at x = 30 and 5 south of the line, which gives chainage 30 and, being right
    // of eastward travel, offset +5.
    ASSERT_TRUE(app.getChainageAndOffset(Tvl::Math::Point3D(30, -5), &chainage, &offset));
    EXPECT_NEAR(chainage, 30.0, 1e-9);
    EXPECT_NEAR(offset, 5.0, 1e-9);
    // With mode 0 the same point can no longer be measured, and the chainage of 30 from the call
    // before is reset to 0.
    window.project().projectSettings().plannedLineMode = 0;
    EXPECT_FALSE(app.getChainageAndOffset(Tvl::Math::Point3D(30, -5), &chainage, &offset));
    EXPECT_EQ(chainage, 0.0);
}

TEST_F(MainWindowProjectTest, WindowLoadsThePluginsBesideTheProgram)
{
    MainWindow window(prompt);
    Tvl::Plugin::PluginCollection *plugins = Tvl::Plugin::PluginCollection::instance();
    // The test program lies beside the built SW_Drelm.so and SW_RawData.so, loaded in that order.
    EXPECT_EQ(plugins->drelmIndex, 0);
    EXPECT_EQ(plugins->rawDataIndex, 1);
    // An index of -1 marks a plug-in that was not loaded. Its menu action still exists but is
    // hidden; a QAction keeps its own visibility, so the window need not be shown for this check.
    EXPECT_EQ(plugins->backscatterIndex, -1);
    EXPECT_FALSE(window.action(QStringLiteral("Backscatter Processor..."))->isVisible());
    EXPECT_FALSE(plugins->loadPlugins(window.pluginAppInterface())) << "loaded once only";
}

// The program itself, started on a project this test holds open: it asks about the other
// instance (answered No by its unattended mode), closes the project again and ends cleanly.
TEST_F(MainWindowProjectTest, ProgramStartedOnAnOpenProjectAsksAboutTheOtherInstance)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/Sweldra");
    ASSERT_TRUE(QFileInfo::exists(program));
    MainWindow first(prompt);
    ASSERT_TRUE(first.loadProject(index));

    const QString home = folder.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    const QString suppressions = folder.filePath(QStringLiteral("lsan.supp"));
    {
        // The block closes the file, and so flushes it, before the child process reads it.
        QFile file(suppressions);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Qt's offscreen platform keeps its screen to the end.
        file.write("leak:libqoffscreen.so\nleak:QScreen::QScreen\n"
                   "leak:QPlatformScreen::QPlatformScreen\n"
                   "leak:QWindowSystemInterface::handleScreenAdded\n");
    }
    // The child inherits the whole environment, and only the entries below are replaced. Its home
    // and XDG folders move under the temporary folder, which keeps the user's own configuration
    // out of the run.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TVL_TEST_CANCEL_DIALOGS"), QStringLiteral("1"));
    // Read only by a build with LeakSanitizer. There a reported leak makes the exit code non-zero
    // and would fail the check for 0, so the leaks listed in the file are left out.
    environment.insert(QStringLiteral("LSAN_OPTIONS"),
        QStringLiteral("suppressions=%1:print_suppressions=0").arg(suppressions));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, { index });
    ASSERT_TRUE(process.waitForStarted(20000));
    // If a wait runs out, the test returns here and QProcess's destructor kills the child.
    ASSERT_TRUE(process.waitForFinished(120000)) << "Sweldra did not end";
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral(
        "question: The project is already opened in another instance of Sweldra.\nThis could")))
        << out.toStdString();
    // The child prints questions and messages with different prefixes, so this shows that it asked
    // but reported nothing else.
    EXPECT_FALSE(out.contains(QStringLiteral("message: "))) << out.toStdString();
    // The declined open left this instance's lock and index alone.
    EXPECT_TRUE(QFileInfo::exists(index + QStringLiteral(".lock")));
    // The first window must still be able to save after the child has come and gone.
    EXPECT_TRUE(first.project().saveProject());
}

// The plug-ins see which files have points in the current selected area.
TEST_F(MainWindowProjectTest, PluginsSeeTheFilesOfTheSelectedArea)
{
    const QString west = surface(folder.filePath(QStringLiteral("west.tvlres")), 0, 10);
    const QString east = surface(folder.filePath(QStringLiteral("east.tvlres")), 100, 10);
    const QString quay = makeQuayProject(folder.path(), { west, east });
    ASSERT_FALSE(quay.isEmpty());
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(quay));
    Tvl::Util::GeometryEntry area;
    // The square from 2 to 6 is placed to meet the points of west, which starts at 0, and to stay
    // clear of east, which starts at 100.
    area.line = Tvl::Math::PolyLine3D(Tvl::Math::Rect2D(2.0, 2.0, 6.0, 6.0));
    const int32_t id = window.project().selectedAreas().addNew(area);
    // Adding an area does not select it here; the id that addNew returns is passed on to make it
    // the current one.
    window.project().setCurrentSelectedAreaId(id);

    PluginAppInterface &app = *window.pluginAppInterface();
    const std::vector<Tvl::Plugin::ProjectFileInfo> files = app.getProjectFiles();
    ASSERT_EQ(files.size(), 2u);
    for (const Tvl::Plugin::ProjectFileInfo &file : files) {
        SCOPED_TRACE(file.name.toStdString());
        // Only the bit with value 2 is tested, so other flags may change freely: it must be set
        // for west and clear for east.
        EXPECT_EQ(file.flags & 2, file.name == QStringLiteral("west.tvlres") ? 2 : 0);
    }
}
