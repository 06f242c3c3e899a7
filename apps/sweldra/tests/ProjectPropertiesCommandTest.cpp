/*
 * Runs the project properties command against a real main window and a small project on disk, and
 * checks what the project holds afterwards. The fixture builds and closes that project before each
 * test, so each test starts by loading it from its index path. Modal dialogs are answered by
 * ModalAnswer callbacks that must exist before the dialog opens, while messages to the user go to
 * a YesNoPrompt handed to the window. Where persistence matters, the window's scope ends first and
 * a second ProjectManagement reads the project back from disk.
 */
#include "shell/commands/ProjectPropertiesCommand.h"

#include "RenameInProperties.h"
#include "WriterFixtures.h"

#include "geodesy/widgets/CRSWidget.h"

#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"
#include "project/widgets/DiaProjectProperties.h"
#include "project/widgets/DiaRenameProject.h"
#include "project/widgets/LinePlanningPage.h"
#include "shell/MainWindow.h"
#include "testing/YesNoPrompt.h"
#include "shell/ViewPropertiesCommand.h"
#include "store/Index.h"
#include "testing/ModalAnswer.h"
#include "views/ChartView.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// GoogleTest constructs a fresh fixture per test, so a project that one test renames or changes is
// not seen by the next.
class ProjectPropertiesCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp keeps the test body from running, so no test goes on with a
        // half-built project.
        ASSERT_TRUE(folder.isValid());
        // The names and paths must be set before any window is built: QSettings objects made with
        // the default constructor take them at construction. The application name is also the
        // second half of the window title that the rename test expects.
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraPropertiesTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        std::vector<Tvl::Data::PingResult> pings;
        // Four pings with two soundings each, at x 0.5 to 3.5 and y 0.5 and 1.5. Neighbours lie
        // 1.0 apart, which equals the grid cell size set below.
        for (int p = 0; p < 4; ++p)
            pings.push_back(WriterFixtures::makePing(1.7e9 + p, p + 0.5, 1.0,
                { { { p + 0.5, 0.5 }, -4.0 }, { { p + 0.5, 1.5 }, -5.0 } }));
        const QString source = folder.path() + QStringLiteral("/line.tvlres");
        ASSERT_TRUE(WriterFixtures::writeResultFile(source, pings));
        AddFilesSetup setup;
        setup.parentFolder = folder.path();
        setup.projectName = QStringLiteral("Harbour");
        setup.gridCellSize = 1.0;
        setup.files = QStringList { source };
        setup.newProject = true;
        ProjectManagement maker;
        maker.addFiles(setup, nullptr);
        index = maker.getIndexFilePath();
        // The maker must let go of the project before a test's window loads the same index.
        ASSERT_TRUE(maker.closeProject());
    }

    // Holds the settings, the source file and the project; the directory is removed when the
    // fixture is destroyed.
    QTemporaryDir folder;
    QString index;
};

} // namespace

TEST_F(ProjectPropertiesCommandTest, TheChosenCrsReachesTheProjectAndStaysAfterReopening)
{
    const Tvl::Math::CRSDef utm(32631);
    {
        // The command refers to the window and to the view properties, so it is declared last and
        // destroyed first.
        MainWindow window(std::make_shared<Tvl::Testing::YesNoPrompt>());
        ASSERT_TRUE(window.loadProject(index));
        ViewPropertiesCommand viewProperties(window);
        viewProperties.open();
        ProjectPropertiesCommand command(window, window.sliceView(), &viewProperties);
        // Without this check the equality after apply would also pass if apply did nothing.
        ASSERT_NE(window.project().getIndex().getProjectCrs(), utm);
        ProjectPropertiesOutcome outcome;
        // The outcome is filled by hand and passed straight to apply, so no properties dialog is
        // involved here.
        outcome.crs = utm;
        outcome.selectedFileId = 1;
        command.apply(outcome);
        EXPECT_EQ(window.project().getIndex().getProjectCrs(), utm);
        EXPECT_EQ(window.chartView()->selectedTrackId(true), 1);
        // The view properties dialog stays open over the new state.
        EXPECT_TRUE(viewProperties.dialog()->isVisible());
    }
    // The test itself makes no save call, so the CRS found here must have been written by apply or
    // while the window was going away.
    ProjectManagement reopened;
    reopened.openProject(index, nullptr);
    ASSERT_TRUE(reopened.isOpen());
    EXPECT_EQ(reopened.getIndex().getProjectCrs(), utm);
}

TEST_F(ProjectPropertiesCommandTest, ADialogClosedUnchangedChangesNothing)
{
    MainWindow window(std::make_shared<Tvl::Testing::YesNoPrompt>());
    ASSERT_TRUE(window.loadProject(index));
    ProjectPropertiesCommand command(window, window.sliceView(), nullptr);
    const Tvl::Math::CRSDef before = window.project().getIndex().getProjectCrs();
    // Counting the calls keeps the test from passing when no dialog appeared at all.
    int shown = 0;
    {
        const Tvl::Testing::ModalAnswer<DiaProjectProperties> answer([&](DiaProjectProperties &dialog) {
            ++shown;
            dialog.reject();
        });
        command.open();
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(window.project().getIndex().getProjectCrs(), before);
    EXPECT_EQ(window.chartView()->selectedTrackId(true), -1);
}

// Another CRS picked and the dialog closed: the answer to the question decides what the project
// takes; Cancel keeps the dialog open, and a dialog then ended keeps the project's CRS.
TEST_F(ProjectPropertiesCommandTest, OnlyTheCrsTheUserConfirmedReachesTheProject)
{
    const Tvl::Math::CRSDef utm(32631);
    // No and Cancel both leave the CRS alone; what separates them is whether the dialog is still
    // visible after accept.
    const struct
    {
        QMessageBox::StandardButton answer;
        bool taken;
    } cases[] = { { QMessageBox::Yes, true }, { QMessageBox::No, false },
        { QMessageBox::Cancel, false } };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.answer));
        MainWindow window(std::make_shared<Tvl::Testing::YesNoPrompt>());
        ASSERT_TRUE(window.loadProject(index));
        // The case before may have saved its CRS.
        window.project().getIndex().setProjectCrs(Tvl::Math::CRSDef());
        const Tvl::Math::CRSDef before = window.project().getIndex().getProjectCrs();
        ASSERT_NE(before, utm);
        ProjectPropertiesCommand command(window, window.sliceView(), nullptr);
        int asked = 0;
        // This answer is used while the other one is still running: accept() in the dialog
        // callback raises the question, and the click here lets accept() return.
        const Tvl::Testing::ModalAnswer<QMessageBox> question([&](QMessageBox &box) {
            ++asked;
            box.button(c.answer)->click();
        });
        bool stayed = false;
        const Tvl::Testing::ModalAnswer<DiaProjectProperties> answer(
            [&](DiaProjectProperties &dialog) {
                auto *crs
                    = dialog.findChild<Tvl::GeoWidgets::CRSWidget *>(QStringLiteral("crsWidget"));
                ASSERT_NE(crs, nullptr);
                crs->setCRS(utm, 36);
                dialog.accept();
                stayed = dialog.isVisible();
                // The qualified call skips any override of done, so ending the dialog does not
                // raise the question again and the count stays at 1.
                if (stayed)
                    dialog.QDialog::done(QDialog::Rejected);
            });
        command.open();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(stayed, c.answer == QMessageBox::Cancel);
        EXPECT_EQ(window.project().getIndex().getProjectCrs(), c.taken ? utm : before);
    }
}

// Rename in the properties dialog: the folder and the files carry the new name and the project
// is open under it; a rename that cannot be made is told and leaves the project open as it was.
TEST_F(ProjectPropertiesCommandTest, RenameGivesTheProjectAndItsFolderTheNewName)
{
    // The test keeps its own share of the prompt to read the messages the window's commands leave
    // in it.
    auto prompt = std::make_shared<Tvl::Testing::YesNoPrompt>();
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    // Clearing first means the messages belong to the latest rename. The helper is expected to
    // return true for refused renames too, so success or failure is read from the messages and the
    // project.
    const auto renameTo = [&](const QString &name) {
        prompt->messages.clear();
        EXPECT_TRUE(renameInProperties(window, name));
    };
    const QString failed = QStringLiteral("Renaming the project failed.");

    renameTo(QStringLiteral("Marina"));
    EXPECT_FALSE(prompt->messages.contains(failed));
    const QString marina = folder.filePath(QStringLiteral("Marina"));
    ASSERT_TRUE(window.projectIsOpen());
    EXPECT_EQ(window.project().getIndexFilePath(), marina + QStringLiteral("/Marina.index"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Marina - SweldraPropertiesTest"));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("Harbour"))));
    for (const char *file : { "Marina.index", "Marina.grid", "Marina.history.txt" })
        EXPECT_TRUE(QFileInfo::exists(marina + QLatin1Char('/') + QLatin1String(file))) << file;
    EXPECT_EQ(window.project().getIndex().fileCount(), 1u);

    // A file of the new name is there already: nothing is touched.
    {
        // Opening for writing creates an empty file, and the end of the scope closes it. The clash
        // is with the grid name alone, as no Pier.index exists.
        QFile taken(marina + QStringLiteral("/Pier.grid"));
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    }
    renameTo(QStringLiteral("Pier"));
    EXPECT_EQ(prompt->messages, QStringList { failed });
    ASSERT_TRUE(window.projectIsOpen());
    EXPECT_EQ(window.project().getIndexFilePath(), marina + QStringLiteral("/Marina.index"));

    // The grid file has gone: its rename fails once the project is closed, the index is put
    // back and the project opens again under its old name (its grid then rebuilt).
    ASSERT_TRUE(QFile::remove(marina + QStringLiteral("/Marina.grid")));
    renameTo(QStringLiteral("Quay"));
    // Other messages may accompany the failure here, so the list is searched, not compared whole
    // as in the case before.
    EXPECT_TRUE(prompt->messages.contains(failed));
    ASSERT_TRUE(window.projectIsOpen());
    EXPECT_EQ(window.project().getIndexFilePath(), marina + QStringLiteral("/Marina.index"));
    EXPECT_FALSE(QFileInfo::exists(marina + QStringLiteral("/Quay.index")));
    EXPECT_EQ(window.project().getIndex().fileCount(), 1u);
}

// Lines imported on the planned-line page are the project's after the dialog, after a save and
// after the project is opened again, with the line chosen for the files among them.
TEST_F(ProjectPropertiesCommandTest, ImportedPlannedLinesStayWithTheProject)
{
    // Run on the live project, after saving and after reopening. The count is asserted first
    // because lineAt(0) and lineAt(1) rely on it.
    const auto expectLines = [](ProjectManagement &project) {
        const Tvl::Planning::PlannedLineList &lines = project.plannedLines().externalLines();
        ASSERT_EQ(lines.count(), 2);
        EXPECT_EQ(lines.lineAt(0)->name(), QStringLiteral("Quay wall"));
        EXPECT_EQ(lines.lineAt(1)->name(), QStringLiteral("Jetty"));
        EXPECT_NE(lines.findLine(project.projectSettings().plannedLineSelectedId), nullptr);
    };
    {
        MainWindow window(std::make_shared<Tvl::Testing::YesNoPrompt>());
        ASSERT_TRUE(window.loadProject(index));
        // Must exist before the action is triggered, since the dialog is answered while trigger()
        // is still running.
        Tvl::Testing::ModalAnswer<DiaProjectProperties> properties(
            [](DiaProjectProperties &dialog) {
                Tvl::Math::PolyLine3D wall;
                wall.addPoint(Tvl::Math::Point3D(0.0, 0.0));
                wall.addPoint(Tvl::Math::Point3D(10.0, 0.0));
                Tvl::Math::PolyLine3D jetty;
                jetty.addPoint(Tvl::Math::Point3D(0.0, 5.0));
                jetty.addPoint(Tvl::Math::Point3D(0.0, 25.0));
                auto *page = dialog.findChild<LinePlanningPage *>();
                ASSERT_NE(page, nullptr);
                // Names pair with lines by position: the wall becomes "Quay wall" and the jetty
                // "Jetty", the order expectLines checks.
                EXPECT_TRUE(page->importCadLines(
                    { wall, jetty }, { QStringLiteral("Quay wall"), QStringLiteral("Jetty") },
                    QStringLiteral("harbour.dxf")));
                dialog.accept();
            });
        // Going through the window's action also covers its connection to the command, which the
        // tests that build the command themselves do not.
        window.actionNamed(QStringLiteral("actionProject_Properties"))->trigger();
        ASSERT_EQ(properties.answered(), 1);
        expectLines(window.project());
        ASSERT_TRUE(window.project().saveProject());
        expectLines(window.project());
        EXPECT_TRUE(window.close());
    }
    ProjectManagement reopened;
    reopened.openProject(index, nullptr);
    ASSERT_TRUE(reopened.isOpen());
    expectLines(reopened);
}

// A new name whose longest project file (the name and ".index.XXXXXX") the disk cannot carry:
// refused with the reason before the project closes; it stays open under its name.
TEST_F(ProjectPropertiesCommandTest, ARenameTooLongForTheProjectsFilesIsRefusedWithTheReason)
{
    auto prompt = std::make_shared<Tvl::Testing::YesNoPrompt>();
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    // Snapshot of the top folder, compared after the refusal to show that no folder was renamed,
    // added or removed.
    const QStringList before
        = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // 81 CJK letters are 243 bytes, with 13 more 256: one byte beyond ext4's limit.
    const QString name(81, QChar(0x6e2f));
    ASSERT_TRUE(renameInProperties(window, name));
    EXPECT_EQ(prompt->messages.filter(QStringLiteral("is too long for the disk")).size(), 1)
        << prompt->messages.join('\n').toStdString();
    ASSERT_TRUE(window.projectIsOpen());
    EXPECT_EQ(window.project().getIndexFilePath(), index);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // A refused rename must leave the project usable, so a save under the old name has to work.
    EXPECT_TRUE(window.project().saveProject()) << window.project().lastError().toStdString();
}
