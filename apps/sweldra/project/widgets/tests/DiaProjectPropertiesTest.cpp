/*
 * Drives the project properties dialog and the line planning page against a real project of small
 * point files that the fixture writes to a temporary folder. The tests find widgets by object
 * name, call the dialog's slots directly and compare its texts word for word, then check the
 * index, the settings and the files on disk. Boxes and modal dialogs are answered from within: a
 * BoxAnswerer collects the texts of message boxes, and timers close other windows while the tested
 * call is still running. Tests about changed files follow a fixed order: close the project,
 * restore the file, reopen, drain the notices, then start the command. Since a changed file has to
 * be told once, they also check that nothing is left to tell afterwards.
 */
#include "project/widgets/DiaProjectProperties.h"
#include "project/widgets/DiaPointFileView.h"
#include "project/widgets/DiaRebuildGrid.h"
#include "project/widgets/LinePlanningPage.h"

#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"

#include "BoxAnswerer.h"
#include "FramedScreenTests.h"
#include "PointFileCuts.h"
#include "WriterFixtures.h"
#include "decode/files/FileWriterTvl.h"
#include "geodesy/widgets/CRSWidget.h"
#include "decode/files/TvlFileHeader.h"
#include "planning/geolocators/GeoLocCollection.h"
#include "planning/geolocators/GeoLocator.h"
#include "planning/lines/PlannedLineList.h"
#include "testing/FullDisk.h"
#include "testing/WidgetScreenshot.h"
#include "util/widgets/ScreenFitFilter.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

using WriterFixtures::makePing;

namespace {

// Google Test builds a new fixture for each test, so one that removes files or spoils an index
// leaves nothing behind for the next.
class DiaProjectPropertiesTest : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can rely on a project
    // with three files.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString src = m_dir.path() + "/src";
        ASSERT_TRUE(QDir().mkpath(src));
        QStringList files;
        // Two pings of one beam per file, 10 units apart from file to file. For f = 1 that is
        // line2.tvlres with pings at x = 10 and 11 and beams at 10.5 and 11.5.
        for (int f = 0; f < 3; ++f) {
            const QString path = src + QStringLiteral("/line%1.tvlres").arg(f + 1);
            // the second line spans 90000 s
            const double span = f == 1 ? 90000.0 : 60.0;
            ASSERT_TRUE(WriterFixtures::writeResultFile(path,
                { makePing(0.0, 10.0 * f, 0.0, { { { 10.0 * f + 0.5, 0.5 }, -4.0 } }),
                    makePing(span, 10.0 * f + 1, 0.0, { { { 10.0 * f + 1.5, 0.5 }, -4.0 } }) }));
            files << path;
        }
        // The project gets its own copies: the files in src stay there, and the full disk test
        // builds a second project from them.
        AddFilesSetup s;
        s.parentFolder = m_dir.path();
        s.projectName = QStringLiteral("Kade");
        s.gridCellSize = 1.0;
        s.files = files;
        s.newProject = true;
        s.lastFolder = src;
        ASSERT_EQ(m_project.addFiles(s, nullptr).status, 0);
    }
    // The lookup goes by object name and gives null when no table has that name.
    QTableWidget *files(DiaProjectProperties &dialog)
    {
        return dialog.findChild<QTableWidget *>(QStringLiteral("tableFiles"));
    }
    // Accepts the rebuild's question whenever it shows, for as long as the timer lives.
    static std::unique_ptr<QTimer> acceptingRebuildQuestions()
    {
        // The rebuild command blocks in its modal question, so the answer has to come from a timer
        // that fires inside the question's own event loop. The caller must keep the returned
        // pointer until the command is back, as destroying the timer stops the answers.
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(5);
        QObject::connect(timer.get(), &QTimer::timeout, [] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                // The cast leaves other windows alone, including the result box that follows the
                // question and the properties dialog itself.
                auto *asked = qobject_cast<DiaRebuildGrid *>(widget);
                if (asked && asked->isVisible())
                    asked->accept();
            }
        });
        timer->start();
        return timer;
    }

    // Declared before the project, so it is destroyed after it: the folder still exists while the
    // project is torn down.
    QTemporaryDir m_dir;
    ProjectManagement m_project;
};

} // namespace

// The raw file count, the colours and the formats of the file table all follow from the fixture's
// data: a line longer than a day is marked red, and a file can be viewed once a row is selected.
TEST_F(DiaProjectPropertiesTest, GeneralPageAndFileTable)
{
    // raw files of two of the three lines beside them
    for (const char *name : { "line1.tvlraw", "line3.tvlraw" }) {
        QFile raw(m_project.getProjectFolder() + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
        raw.write("raw");
    }
    DiaProjectProperties dialog(m_project, -1);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Project Properties"));
    auto *noSystems = dialog.findChild<QLabel *>(QStringLiteral("lbSystems"));
    ASSERT_NE(noSystems, nullptr);
    EXPECT_EQ(noSystems->text(), QStringLiteral("There is no System Information available."));
    Tvl::Testing::screenshot(dialog, QStringLiteral("DiaProjectProperties_General"));
    // isHidden() tells whether the widget itself was hidden. isVisible() would also depend on
    // whether the dialog and the tab page are showing.
    EXPECT_FALSE(noSystems->isHidden());
    EXPECT_TRUE(dialog.findChild<QTableWidget *>(QStringLiteral("tableSystems"))->isHidden());
    EXPECT_EQ(dialog.findChild<QGroupBox *>(QStringLiteral("gbRawFolderLocation"))->title(),
        QStringLiteral("TvlRaw File Location - 1 out of 3 files missing"));

    QTableWidget *table = files(dialog);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 3);
    ASSERT_EQ(table->columnCount(), 12);
    // The row is looked up by name, so the test does not depend on the order in which the table
    // lists the files.
    int longRow = -1;
    for (int row = 0; row < 3; ++row) {
        if (table->item(row, 0)->text() == QStringLiteral("line2.tvlres"))
            longRow = row;
    }
    ASSERT_GE(longRow, 0);
    // 90000 s after 1970-01-01 00:00:00 UTC
    EXPECT_EQ(table->item(longRow, 5)->text(), QStringLiteral("02-01-1970 01:00:00"));
    EXPECT_EQ(table->item(longRow, 4)->background().color(), QColor(Qt::red));
    EXPECT_EQ(table->item(longRow, 5)->background().color(), QColor(Qt::red));
    // Adding 1 modulo 3 gives a different row whatever longRow is; row 2 wraps to row 0. Both
    // other lines last a minute, so it does not matter which one is hit.
    EXPECT_NE(table->item((longRow + 1) % 3, 5)->background().color(), QColor(Qt::red));
    // A line within one day shows the time alone, while the long one above shows the date as well.
    EXPECT_EQ(table->item((longRow + 1) % 3, 5)->text(), QStringLiteral("00:01:00"));
    EXPECT_EQ(table->item(longRow, 1)->text(), QStringLiteral("NO"));
    EXPECT_EQ(table->item(longRow, 10)->text(), QStringLiteral("YES"));

    dialog.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(1);
    Tvl::Testing::screenshot(dialog, QStringLiteral("DiaProjectProperties_Files"));
    // With no row selected the id is -1 and the view button is off; selecting a row changes both.
    EXPECT_EQ(dialog.selectedFileId(), -1);
    auto *view = dialog.findChild<QPushButton *>(QStringLiteral("butView_PointFile"));
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isEnabled());
    table->selectRow(longRow);
    EXPECT_TRUE(view->isEnabled());
    EXPECT_EQ(dialog.selectedFileId(), dialog.fileIdOfRow(longRow));
}

// These texts come from static functions, so they can be checked for counts that the three-file
// project does not have.
TEST_F(DiaProjectPropertiesTest, TextsOfTheQuestionsAndResults)
{
    // The question names the first file and counts the rest: three names give "+ 2 other", and a
    // single name drops that part.
    EXPECT_EQ(DiaProjectProperties::removeQuestion({ "a.tvlres", "b.tvlres", "c.tvlres" }),
        QStringLiteral("Remove a.tvlres + 2 other point files from Project?\n"
                       "[Files will be moved to the recycle bin]"));
    EXPECT_EQ(DiaProjectProperties::removeQuestion({ "a.tvlres" }),
        QStringLiteral("Remove a.tvlres from Project?\n[Files will be moved to the recycle bin]"));
    EXPECT_EQ(
        DiaProjectProperties::analysisText({}), QStringLiteral("No Errors Found were found."));
    // The arguments after the flag are the number of files and the number found. 3 and 3 gives all
    // found, 3 and 0 all missing, and a mix gives the "1 out of 3" form seen on the general page.
    EXPECT_EQ(DiaProjectProperties::rawFolderTitle(true, 3, 3),
        QStringLiteral("TvlRaw File Location - All files (3) found"));
    EXPECT_EQ(DiaProjectProperties::rawFolderTitle(true, 3, 0),
        QStringLiteral("TvlRaw File Location - All files (3) missing"));
    // With the flag false the counts are left out of the title, even though 0 of 3 would otherwise
    // read as all missing.
    EXPECT_EQ(
        DiaProjectProperties::rawFolderTitle(false, 3, 0), QStringLiteral("TvlRaw File Location"));
    EXPECT_EQ(DiaProjectProperties::systemTypeName(4), QStringLiteral("Multibeam"));
    // A number without a name of its own gives "Unknown" instead of an empty text.
    EXPECT_EQ(DiaProjectProperties::systemTypeName(9), QStringLiteral("Unknown"));
}

// Two of the three spatial index files are overwritten and the third stays as it was, so a result
// of exactly two errors shows both that broken files are found and that a good one is not
// reported.
TEST_F(DiaProjectPropertiesTest, AnalyzeReportsUnreadableSpatialIndexes)
{
    const Tvl::Sp::Index &index = m_project.getIndex();
    int spoiled = 0;
    for (auto it = index.entries().cbegin(); it != index.entries().cend() && spoiled < 2;
         ++it, ++spoiled) {
        // The project is open while its files are overwritten, so the errors can only be found by
        // reading them from the disk again.
        QFile file(index.spatialIndexPath(it));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("not an index");
    }
    DiaProjectProperties dialog(m_project, -1);
    const QStringList errors = dialog.analyzeSpatialIndexes();
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Erroneous Index File (")));
    const QString text = DiaProjectProperties::analysisText(errors);
    EXPECT_TRUE(text.startsWith(QStringLiteral("There are 2 errors found:\n\n")));
    // The heading is followed by one line per error, each ended by a newline, the last one too.
    EXPECT_EQ(text,
        QStringLiteral("There are 2 errors found:\n\n") + errors[0] + "\n" + errors[1] + "\n");
}

// Three rounds over one project: no raw files at all, a damaged one with the repair declined, and
// the same one with the repair accepted. The declined round has to leave the files as they were,
// because the last round starts from them.
TEST_F(DiaProjectPropertiesTest, FixRawReportsAHealthyProjectAndRepairsOnYes)
{
    const QString folder = m_project.getProjectFolder();
    ASSERT_TRUE(QFile::exists(folder + "/line1.tvlres"));
    {
        // Without raw files there is nothing to check, and nothing is asked.
        DiaProjectProperties dialog(m_project, -1);
        // The answerer has to be in place before the slot is called, as the box is shown and
        // answered during that call.
        BoxAnswerer answerer(QMessageBox::No);
        dialog.OnFixFaultyTvlRaw();
        EXPECT_EQ(answerer.texts, QStringList({ "No problematic tvl raw files were found" }));
    }
    // A sound raw file for line 1, one with junk before its header for line 2.
    for (const QString &name : { QStringLiteral("line1"), QStringLiteral("line2") }) {
        Tvl::Decode::FileWriterTvl writer;
        ASSERT_TRUE(writer.openFile(folder + "/" + name + ".tvlraw", true));
        writer.writeDataRecord(-1, 0, 0.0, QByteArray());
        writer.writeStateRecord(1, 1600000000.0, 1.0, 1, 1, 0, 3.0f, 3.0f);
        writer.close();
    }
    QFile damaged(folder + "/line2.tvlraw");
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    // The whole content has to be in memory before resize(0) empties the file. It then goes back
    // behind 40 junk bytes, so the header starts at byte 40 instead of 0 and the records after it
    // are intact.
    const QByteArray original = damaged.readAll();
    damaged.resize(0);
    damaged.write(QByteArray(40, 'x') + original);
    damaged.close();
    {
        DiaProjectProperties dialog(m_project, -1);
        BoxAnswerer answerer(QMessageBox::No);
        dialog.OnFixFaultyTvlRaw();
        // After No there is just the question: no second box with a result, and no .bak file, so
        // nothing was renamed.
        ASSERT_EQ(answerer.texts.size(), 1);
        EXPECT_EQ(answerer.texts[0],
            "Corrupted TVL RAW Detected! There are 1 files corrupted.for example:" + folder
                + "/line2.tvlraw\n. Do you want to fix them now?");
        EXPECT_FALSE(QFile::exists(folder + "/line2.tvlraw.bak"));
    }
    DiaProjectProperties dialog(m_project, -1);
    BoxAnswerer answerer(QMessageBox::Yes);
    dialog.OnFixFaultyTvlRaw();
    // After Yes the question is followed by the result, so the second text is the one to compare.
    ASSERT_EQ(answerer.texts.size(), 2);
    EXPECT_EQ(answerer.texts[1],
        QStringLiteral("All the 1 are fixed. The old tvl raw files were renamed to .bak"));
    EXPECT_TRUE(QFile::exists(folder + "/line2.tvlraw.bak"));
    QFile repaired(folder + "/line2.tvlraw");
    ASSERT_TRUE(repaired.open(QIODevice::ReadOnly));
    // The first 7 bytes are the signature "TVL RAW" again, which means the 40 junk bytes are gone
    // from the front. The damaged file is kept under the .bak name.
    EXPECT_TRUE(repaired.read(7) == "TVL RAW");
}

// The dialog asks about a changed CRS when it closes, through accept() as well as reject(). The
// answer decides whether it closes and what chosenCrs() returns.
TEST_F(DiaProjectPropertiesTest, CrsChangeIsConfirmedOnClose)
{
    const Tvl::Math::CRSDef projectCrs = m_project.getIndex().getProjectCrs();
    {
        // Left on the project CRS: no question.
        DiaProjectProperties dialog(m_project, -1);
        // Armed with Cancel on purpose: a question that should not come would keep the dialog
        // open, and the result below would show it too.
        BoxAnswerer answerer(QMessageBox::Cancel);
        dialog.accept();
        EXPECT_TRUE(answerer.texts.isEmpty());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(dialog.chosenCrs() == projectCrs);
    }
    const Tvl::Math::CRSDef other(32632);
    // Were the two equal, the dialog would have nothing to ask and the cases below would check
    // nothing.
    ASSERT_FALSE(other == projectCrs);
    struct Case
    {
        // The answer given, whether the dialog then closes, and whether chosenCrs() is the new
        // pick afterwards.
        QMessageBox::StandardButton answer;
        bool closes;
        bool keepsOther;
    };
    // Cancel keeps the dialog open with the pick shown but not taken.
    const Case cases[] = {
        { QMessageBox::Cancel, false, false },
        { QMessageBox::No, true, false },
        { QMessageBox::Yes, true, true },
    };
    for (const Case &c : cases) {
        DiaProjectProperties dialog(m_project, -1);
        auto *chooser = dialog.findChild<Tvl::GeoWidgets::CRSWidget *>(QStringLiteral("crsWidget"));
        ASSERT_NE(chooser, nullptr);
        chooser->setCRS(other, 36);
        // A value that is neither Accepted nor Rejected, so that a result found later was set by
        // the close itself.
        dialog.setResult(-1);
        BoxAnswerer answerer(c.answer);
        dialog.accept();
        ASSERT_EQ(answerer.texts.size(), 1);
        EXPECT_TRUE(answerer.texts[0].startsWith(
            "Do you want to change the Coordinate Reference System (CRS) to '"));
        EXPECT_TRUE(answerer.texts[0].endsWith(
            "'?\n[Please note that points will not be recalculated.]"));
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.closes) << int(c.answer);
        EXPECT_EQ(dialog.chosenCrs() == other, c.keepsOther) << int(c.answer);
        // Decides something for Cancel alone: the dialog stays open and the chooser still has to
        // show the pick. For the other answers the first operand is already true.
        EXPECT_TRUE(c.closes || chooser->getCRS() == other);
    }
    // Picked twice: after a Cancel the next close asks about the pick shown then; a pick back
    // to the project's own asks nothing.
    const Tvl::Math::CRSDef third(32633);
    // The second pick, the number of questions over both closes, and the CRS taken. With 32633
    // both closes ask, which makes 2; back on the project's own the second close is silent, which
    // leaves 1.
    const struct
    {
        Tvl::Math::CRSDef second;
        int questions;
        Tvl::Math::CRSDef taken;
    } twice[] = { { third, 2, third }, { projectCrs, 1, projectCrs } };
    for (const auto &t : twice) {
        DiaProjectProperties dialog(m_project, -1);
        auto *chooser = dialog.findChild<Tvl::GeoWidgets::CRSWidget *>(QStringLiteral("crsWidget"));
        ASSERT_NE(chooser, nullptr);
        chooser->setCRS(other, 36);
        // Needed here because a new QDialog already has the result 0, which is Rejected. Without
        // it the check after the loop's second close would hold for a dialog that never closed.
        dialog.setResult(-1);
        int asked = 0;
        {
            // The inner blocks end one answerer before the next is made, so that each close is met
            // by its own answer.
            BoxAnswerer cancel(QMessageBox::Cancel);
            dialog.reject();
            asked += cancel.texts.size();
        }
        chooser->setCRS(t.second, 36);
        {
            BoxAnswerer yes(QMessageBox::Yes);
            // Yes counts on this way out as well: the result is Rejected, yet chosenCrs() below is
            // the new pick. A caller that looks at the result alone would miss it.
            dialog.reject();
            asked += yes.texts.size();
        }
        EXPECT_EQ(asked, t.questions);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(dialog.chosenCrs() == t.taken);
    }
    // The project itself is not changed here; the main window takes the choice over.
    EXPECT_TRUE(m_project.getIndex().getProjectCrs() == projectCrs);
}

// A switch of a line is stored when the dialog closes, whereas a removal takes the entries out of
// the index at once and leaves the grid to the close.
TEST_F(DiaProjectPropertiesTest, SwitchesAndRemovalReachTheStoreOnClose)
{
    {
        DiaProjectProperties dialog(m_project, -1);
        QTableWidget *table = files(dialog);
        // Row 0 stays unchecked and is the one change to be stored.
        table->item(0, 0)->setCheckState(Qt::Unchecked);
        // checked back: nothing pending for it
        table->item(1, 0)->setCheckState(Qt::Unchecked);
        table->item(1, 0)->setCheckState(Qt::Checked);
        dialog.accept();
    }
    // Counted in the project's index after the dialog is gone: three files less the one switched
    // off gives 2. Row 1, switched off and on again, still counts.
    int enabled = 0;
    for (const auto &[id, entry] : m_project.getIndex().entries())
        enabled += entry.enabled ? 1 : 0;
    EXPECT_EQ(enabled, 2);

    DiaProjectProperties dialog(m_project, -1);
    QTableWidget *table = files(dialog);
    // This includes the line that was just switched off; a disabled file is listed and can be
    // removed like the others.
    table->selectAll();
    EXPECT_TRUE(dialog.removeSelectedFiles(false));
    // Index and table are already empty before accept() is called.
    EXPECT_EQ(m_project.getIndex().fileCount(), 0u);
    EXPECT_EQ(table->rowCount(), 0);
    dialog.accept();
    EXPECT_TRUE(dialog.gridRebuilt());
}

// A line switched off and a file removed on a full disk: the index keeps its old bytes, the
// removed file stays in the folder, and a box names the index with the reason.
TEST_F(DiaProjectPropertiesTest, ChangesOnAFullDiskKeepTheIndexAndAreTold)
{
    Tvl::Testing::FullDisk disk(m_dir.path() + QStringLiteral("/disk"), 4 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    // The trash of the freedesktop standard lies below this folder, so a file moved to the recycle
    // bin has to find its place on the same small disk. The variable holds for the whole process
    // and is taken back at the end.
    qputenv("XDG_DATA_HOME", disk.filePath(QStringLiteral("data")).toLocal8Bit());
    const QString src = m_dir.path() + QStringLiteral("/src");
    AddFilesSetup s;
    s.parentFolder = disk.filePath(QString());
    s.projectName = QStringLiteral("Kade");
    s.gridCellSize = 1.0;
    // entryList() gives bare names, so the folder is put in front of each below to make paths that
    // addFiles can open.
    s.files = QDir(src).entryList({ QStringLiteral("*.tvlres") }, QDir::Files);
    for (QString &name : s.files)
        name = src + QLatin1Char('/') + name;
    s.newProject = true;
    s.lastFolder = src;
    ProjectManagement project;
    ASSERT_EQ(project.addFiles(s, nullptr).status, 0);
    const QString index = project.getIndexFilePath();
    // The reason follows after the last colon. It is left out here because its wording comes from
    // the system, so the texts are searched for this beginning and not compared whole.
    const QString told
        = QStringLiteral("The project could not be saved: ") + index + QStringLiteral(": ");
    const QDir folder(project.getProjectFolder());
    const QStringList pointFiles = folder.entryList({ QStringLiteral("*.tvlres") }, QDir::Files);
    ASSERT_EQ(pointFiles.size(), 3);
    // A removed entry's spatial file is deleted once the index is written; held open, its pages
    // stay taken.
    std::vector<std::unique_ptr<QFile>> spatial;
    // On Linux the blocks of a deleted file are given back when the last open handle closes.
    // Without these handles a removal could free just enough room for the index to be written, and
    // the failure under test would not occur.
    for (const QString &name : folder.entryList({ QStringLiteral("*.spatial") }, QDir::Files)) {
        spatial.push_back(std::make_unique<QFile>(folder.filePath(name)));
        ASSERT_TRUE(spatial.back()->open(QIODevice::ReadOnly));
    }
    // Taken while the index is known to be good; both failed saves have to leave exactly these
    // bytes.
    const QByteArray before = Tvl::Testing::fileBytes(index);
    {
        DiaProjectProperties dialog(project, -1);
        files(dialog)->item(0, 0)->setCheckState(Qt::Unchecked);
        // Filled after the dialog is built and the box is unchecked, so the save in accept() is
        // what meets the full disk.
        ASSERT_TRUE(disk.leaveFree(0));
        BoxAnswerer answerer;
        dialog.accept();
        // Room is made before the checks and before the dialog is destroyed, so nothing after the
        // tested call fails for lack of space.
        disk.makeRoom();
        EXPECT_EQ(Tvl::Testing::fileBytes(index), before);
        // Exactly one box: the failure must not be swallowed, nor told a second time.
        EXPECT_EQ(answerer.texts.filter(told).size(), 1) << answerer.texts.join('\n').toStdString();
    }
    {
        DiaProjectProperties dialog(project, -1);
        files(dialog)->selectRow(1);
        ASSERT_TRUE(disk.leaveFree(0));
        BoxAnswerer answerer;
        // The removal counts as done although the index could not be written. In memory the entry
        // is gone, which the file count of 2 shows, while the index on disk still lists it.
        EXPECT_TRUE(dialog.removeSelectedFiles(false));
        disk.makeRoom();
        EXPECT_EQ(Tvl::Testing::fileBytes(index), before);
        EXPECT_EQ(answerer.texts.filter(told).size(), 1) << answerer.texts.join('\n').toStdString();
        // The point file has to stay as long as the index on disk refers to it; otherwise the next
        // open would find an entry without its file.
        EXPECT_EQ(folder.entryList({ QStringLiteral("*.tvlres") }, QDir::Files), pointFiles);
        EXPECT_EQ(project.getIndex().fileCount(), 2u);
        // With room the index without it is written.
        dialog.accept();
    }
    // What is on disk now equals what the project holds in memory, so the switch and the removal
    // that failed earlier have both been written.
    EXPECT_EQ(Tvl::Testing::fileBytes(index), project.getIndex().toBytes());
    EXPECT_TRUE(project.closeProject()) << project.lastError().toStdString();
    qunsetenv("XDG_DATA_HOME");
}

// Three sources in turn feed the same combo box, and each import replaces the lines of the one
// before. The count is 2 after every step, where adding up would give 4 and then 6.
TEST_F(DiaProjectPropertiesTest, LinesFromCadDrawingsAndGeoLocators)
{
    LinePlanningPage page(m_project);
    auto *otherLines = page.findChild<QComboBox *>(QStringLiteral("cmbPLCad"));
    ASSERT_NE(otherLines, nullptr);
    // Only the presence of the buttons is checked; the imports are called directly below, past the
    // file dialogs a click would need.
    for (const char *name : { "btnPLImportCad", "btnPLImportLines", "btnPLLoadGeoLocators" })
        ASSERT_NE(page.findChild<QPushButton *>(QString::fromLatin1(name)), nullptr) << name;

    // A drawing without objects changes nothing.
    EXPECT_FALSE(page.importCadLines({}, {}, QStringLiteral("/data/empty.dxf")));
    EXPECT_FALSE(page.plannedLinesChanged());
    // Line b starts as a copy of a and gets a third vertex, so the two differ in shape as well as
    // in name.
    Tvl::Math::PolyLine3D a;
    a.addPoint(Tvl::Math::Point3D(0, 0));
    a.addPoint(Tvl::Math::Point3D(50, 0));
    Tvl::Math::PolyLine3D b = a;
    b.addPoint(Tvl::Math::Point3D(50, 50));
    // Names belong to lines by position: "Steiger" is the name of b and turns up as the second
    // item.
    ASSERT_TRUE(page.importCadLines({ a, b }, { "Kade", "Steiger" }, "/data/haven.dxf"));
    EXPECT_TRUE(page.plannedLinesChanged());
    ASSERT_EQ(otherLines->count(), 2);
    // The items start with a number and a dot, so just the end of the text is compared.
    EXPECT_TRUE(otherLines->itemText(1).endsWith(QStringLiteral(". Steiger")));
    EXPECT_EQ(m_project.projectSettings().plannedLineFile, QStringLiteral("/data/haven.dxf"));
    // After a drawing the first line is the selected one; after geo-locators, further down, it is
    // the last.
    EXPECT_EQ(m_project.projectSettings().plannedLineSelectedId, otherLines->itemData(0).toInt());

    // Geo-locators: a closed outline loses its repeated last vertex; the last line is chosen.
    Tvl::GL::GeoLocCollection collection;
    // An empty collection is refused just as an empty drawing is, and the lines imported above
    // stay.
    EXPECT_FALSE(page.importGeoLocators(collection));
    Tvl::GL::GeoLocator point(QStringLiteral("Wrak"), 0, Tvl::Math::Point3D(10, 10));
    Tvl::GL::GeoLocator box(QStringLiteral("Put"), 0, Tvl::Math::Point3D(0, 0));
    Tvl::Math::PolyLine3D ring;
    // Four points of which the last repeats the first. As a closed ring that is 3 segments;
    // without the repeated vertex 3 points are left, and so the 2 segments expected below.
    for (const auto &p : { std::pair(0, 0), std::pair(10, 0), std::pair(10, 10), std::pair(0, 0) })
        ring.addPoint(Tvl::Math::Point3D(p.first, p.second));
    // Without a closed outline the segment count below would not show that a vertex was dropped.
    ASSERT_TRUE(ring.isClosed());
    box.setVertices(ring);
    collection.add(point);
    collection.add(box);
    EXPECT_EQ(LinePlanningPage::lineFromGeoLocator(box).geometry().segments().size(), 2u);
    ASSERT_TRUE(page.importGeoLocators(collection));
    ASSERT_EQ(otherLines->count(), 2);
    EXPECT_TRUE(otherLines->itemText(1).endsWith(QStringLiteral(". Put")));
    EXPECT_EQ(m_project.projectSettings().plannedLineSelectedId, otherLines->itemData(1).toInt());
    // No file stands behind these lines, so the setting gets a description in angle brackets where
    // a path would be.
    EXPECT_TRUE(m_project.projectSettings().plannedLineFile.startsWith("<From Geo Locators "));

    // A ".csv" of geo-locators rather than planned lines: one line each.
    const QString csv = m_dir.filePath("locators.csv");
    // Writing the same collection gives a file that the planned line reader refuses, as checked
    // next. The import that follows can therefore succeed only by reading it as geo-locators.
    ASSERT_TRUE(collection.writeFile(csv));
    Tvl::Planning::PlannedLineList notLines;
    ASSERT_FALSE(notLines.readFile(csv));
    ASSERT_TRUE(page.importLineFile(csv));
    ASSERT_EQ(otherLines->count(), 2);
    // "Wrak" is a single point without an outline and still becomes a line of its own, in the
    // order of the file.
    EXPECT_TRUE(otherLines->itemText(0).endsWith(QStringLiteral(". Wrak")));
}

// Covers both combo boxes of the page: the one with lines taken from the point files and the one
// with lines imported from a file.
TEST_F(DiaProjectPropertiesTest, LinePlanningPage)
{
    LinePlanningPage page(m_project);
    // one line per point file, also for files without a planned line
    EXPECT_EQ(page.rescanPlannedLines(), 3);
    EXPECT_EQ(LinePlanningPage::rescanText(5), QStringLiteral("Loaded 5 planned lines."));
    EXPECT_EQ(LinePlanningPage::rescanText(0),
        QStringLiteral("None of the files contained a planned line"));
    auto *fileLines = page.findChild<QComboBox *>(QStringLiteral("cmbPLIsolated"));
    // The scan above counts 3 lines, but those of the fixture's files have no vertices, which
    // leaves just the fixed entry at the top.
    ASSERT_NE(fileLines, nullptr);
    // lines without vertices are not offered
    EXPECT_EQ(fileLines->count(), 1);
    EXPECT_EQ(fileLines->itemText(0), QStringLiteral("<Follow Selected File>"));

    Tvl::Planning::PlannedLineList lines;
    // Two parallel lines of length 100: "Raai 1" at y = 0 and "Raai 2" at y = 10.
    for (int i = 0; i < 2; ++i) {
        Tvl::Math::PolyLine3D vertices;
        vertices.addPoint(Tvl::Math::Point3D(0, 10.0 * i));
        vertices.addPoint(Tvl::Math::Point3D(100, 10.0 * i));
        Tvl::Planning::PlannedLine line;
        line.setName(QStringLiteral("Raai %1").arg(i + 1));
        line.setVertices(vertices, 0.0);
        lines.addLine(line, true);
    }
    const QString csv = m_dir.filePath("lines.csv");
    ASSERT_TRUE(lines.writeFile(csv));
    // This file does not exist. The refusal is tested before the good import because
    // plannedLinesChanged() is true from then on and would prove nothing.
    EXPECT_FALSE(page.importLineFile(m_dir.filePath("lines.txt")));
    EXPECT_FALSE(page.plannedLinesChanged());
    ASSERT_TRUE(page.importLineFile(csv));
    EXPECT_TRUE(page.plannedLinesChanged());
    auto *otherLines = page.findChild<QComboBox *>(QStringLiteral("cmbPLCad"));
    ASSERT_EQ(otherLines->count(), 2);
    EXPECT_TRUE(otherLines->itemText(0).endsWith(QStringLiteral(". Raai 1")));
    // The id is compared with that of the list in memory, so it has to survive being written to
    // the file and read back.
    EXPECT_EQ(m_project.projectSettings().plannedLineSelectedId, lines.lineAt(0)->id());
    // click() acts as the user does and emits clicked(), which setChecked() would not; the page
    // may store the mode on that signal.
    page.findChild<QRadioButton *>(QStringLiteral("rbPLCad"))->click();
    EXPECT_EQ(m_project.projectSettings().plannedLineMode, 2);
    EXPECT_TRUE(otherLines->isEnabled());
    Tvl::Testing::screenshot(page, QStringLiteral("LinePlanningPage"));
}

// The user's transducer height overrules the files' mean: the mean is still shown, marked.
TEST_F(DiaProjectPropertiesTest, AUsersTransducerHeightMarksTheMeanAsOverruled)
{
    const double mean = m_project.getIndex().meanTransducerHeight();
    // A reference into the project: what is set here holds at once for the dialogs built below and
    // for getTransducerHeight().
    ValidationRules &rules = m_project.validationRules();
    // The distance of 2.5 keeps the two heights apart, so the last check can tell which of them
    // was taken.
    rules.UserDefinedTransducerHeight = mean + 2.5;
    // With 1 the mean of the files applies, with 2 the user's height. The text shows the mean both
    // times and adds the mark for 2.
    for (const int source : { 1, 2 }) {
        rules.TransducerHeightSource = source;
        DiaProjectProperties dialog(m_project, -1);
        auto *sizes = dialog.findChild<QLineEdit *>(QStringLiteral("editFileSizes"));
        ASSERT_NE(sizes, nullptr);
        const QString shown = QStringLiteral(", Mean Transducer Height: ")
            + QString::number(mean, 'f', 2)
            + (source == 2 ? QStringLiteral(" (Overruled)") : QString());
        EXPECT_TRUE(sizes->text().endsWith(shown)) << source << ": " << sizes->text().toStdString();
        // What the filters and the views take.
        EXPECT_DOUBLE_EQ(m_project.getTransducerHeight(), source == 2 ? mean + 2.5 : mean);
    }
}

// Line 1's point file changed by another program after the open: line 2's renamed over it, or
// the file removed. Rebuild Grid's result names line 1's file and the cause beside the count, and
// so does closing the dialog after line 3 was removed from the project, whose rebuild leaves
// line 1 out as well. Nothing is left for another command to tell.
TEST_F(DiaProjectPropertiesTest, RebuildNamesAPointFileChangedSinceTheOpen)
{
    struct Case
    {
        bool removed;
        bool byClosing;
        const char *dropped;
    };
    // Each closing drops a line of its own from the project.
    for (const Case &c : { Case { false, false, "" }, Case { true, false, "" },
             Case { false, true, "line3.tvlres" }, Case { true, true, "line2.tvlres" } }) {
        const bool removed = c.removed;
        const bool byClosing = c.byClosing;
        {
            SCOPED_TRACE(std::string(removed ? "removed" : "replaced")
                + (byClosing ? " closing" : " rebuild"));
            // The path is fetched while the project is still open, since it is needed to open it
            // again after the close.
            const QString index = m_project.getIndexFilePath();
            ASSERT_TRUE(m_project.closeProject());
            ASSERT_EQ(m_project.openProject(index, nullptr) & ProjectManagement::OpenIndexFailed, 0);
            // Drains what the open itself had to tell, so that the notices checked at the end come
            // from the rebuild.
            m_project.takeNotices();
            const QString folder = m_project.getProjectFolder();
            const QString line1 = folder + QStringLiteral("/line1.tvlres");
            const QString kept = m_dir.path() + QStringLiteral("/line1.kept");
            // QFile::copy() does not overwrite, so the copy left by the previous case has to go
            // first.
            QFile::remove(kept);
            ASSERT_TRUE(QFile::copy(line1, kept));
            if (removed) {
                ASSERT_TRUE(QFile::remove(line1));
            } else {
                const QString copy = line1 + QStringLiteral(".copy");
                ASSERT_TRUE(QFile::copy(folder + QStringLiteral("/line2.tvlres"), copy));
                ASSERT_EQ(::rename(QFile::encodeName(copy).constData(),
                              QFile::encodeName(line1).constData()),
                    0);
            }
            const QString named = QStringLiteral("The point file ")
                + QDir::toNativeSeparators(line1)
                + (removed ? QStringLiteral(" is gone (removed or renamed by another program): "
                                            "its soundings were not read.")
                           : QStringLiteral(" was replaced by another program since the "
                                            "project opened it: its soundings were not read."));

            // Made before the dialog, so it collects every box from here on, including those shown
            // while closing.
            BoxAnswerer answerer;
            if (byClosing) {
                DiaProjectProperties dialog(m_project, -1);
                QTableWidget *table = files(dialog);
                // Rows are matched through the file id and the index. With a file gone from the
                // list the row numbers differ between the cases.
                int row = -1;
                for (int r = 0; r < table->rowCount(); ++r) {
                    const Tvl::Sp::Index &projectIndex = m_project.getIndex();
                    if (QFileInfo(projectIndex.getFilePath(projectIndex.find(dialog.fileIdOfRow(r))))
                            .fileName()
                        == QLatin1String(c.dropped))
                        row = r;
                }
                ASSERT_GE(row, 0);
                table->selectRow(row);
                ASSERT_TRUE(dialog.removeSelectedFiles(false));
                dialog.accept();
                ASSERT_EQ(answerer.texts.size(), 1);
                EXPECT_EQ(answerer.texts[0].toStdString(),
                    (QStringLiteral("Rebuilding finished with 1 errors\n\n") + named)
                        .toStdString());
            } else {
                DiaProjectProperties dialog(m_project, -1);
                // Only the button's way asks before it rebuilds. The closing case above gets by
                // without this timer.
                const auto rebuildAnswer = acceptingRebuildQuestions();
                dialog.OnRebuildGrid();
                ASSERT_EQ(answerer.texts.size(), 1);
                EXPECT_EQ(answerer.texts[0].toStdString(),
                    (QStringLiteral("Rebuilding finished with 1 errors\n\n") + named)
                        .toStdString());
                // Emptied so that the check after accept() sees new boxes alone: what the rebuild
                // has told must not be told again on closing.
                answerer.texts.clear();
                dialog.accept();
                EXPECT_TRUE(answerer.texts.isEmpty()) << answerer.texts.join('|').toStdString();
            }
            EXPECT_TRUE(m_project.takeNotices().isEmpty());
            QFile::remove(line1);
            ASSERT_TRUE(QFile::copy(kept, line1));
        }
    }
}

// Line 1's point file cut by another program before the rebuild opens it, inside its last
// ping's beams or inside that ping's header: Rebuild Grid's result names the file and the byte
// its last ping starts at, beside the count.
TEST_F(DiaProjectPropertiesTest, RebuildNamesAPointFileCutBeforeItWasOpened)
{
    const QString folder = m_project.getProjectFolder();
    const QString line1 = folder + QStringLiteral("/line1.tvlres");
    QFile whole(line1);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    whole.close();
    // Records follow the 256-byte header, each starting with its length.
    qint64 lastStart = Tvl::Decode::TvlFileHeader::size;
    // The loop needs 4 more bytes for a length and otherwise stops. When it ends, lastStart is the
    // beginning of the last record and not the end of the file.
    for (qint64 at = lastStart; at + 4 <= bytes.size();) {
        lastStart = at;
        quint32 length = 0;
        // Copied byte by byte because a record can start at an address that is not aligned for a
        // 32-bit read.
        std::memcpy(&length, bytes.constData() + at, sizeof length);
        // A length of 0 would leave the position where it is and the loop would never end.
        ASSERT_GT(length, 0u);
        at += length;
    }
    const qint64 lastLength = bytes.size() - lastStart;
    // The first cut leaves lastLength - 1 bytes. Only with a record longer than its 94-byte header
    // does that cut fall within the beams.
    ASSERT_GT(lastLength, 94);
    const QString kept = m_dir.path() + QStringLiteral("/line1.kept");
    ASSERT_TRUE(QFile::copy(line1, kept));

    // Bytes of the last ping left: all but its last beam byte, or 20 of its 94 header bytes.
    for (const qint64 left : { lastLength - 1, qint64(20) }) {
        SCOPED_TRACE(left);
        const QString index = m_project.getIndexFilePath();
        ASSERT_TRUE(m_project.closeProject());
        // Each round starts from the whole file again. The shortened one has to be deleted first,
        // as the copy would not overwrite it.
        QFile::remove(line1);
        ASSERT_TRUE(QFile::copy(kept, line1));
        ASSERT_TRUE(QFile::resize(line1, lastStart + left));
        // The project is opened with the file already cut, so the open has to succeed on it and
        // the rebuild is what reports the loss.
        ASSERT_EQ(m_project.openProject(index, nullptr) & ProjectManagement::OpenIndexFailed, 0);
        m_project.takeNotices();

        BoxAnswerer answerer;
        DiaProjectProperties dialog(m_project, -1);
        const auto rebuildAnswer = acceptingRebuildQuestions();
        dialog.OnRebuildGrid();
        ASSERT_EQ(answerer.texts.size(), 1);
        EXPECT_EQ(answerer.texts[0].toStdString(),
            QStringLiteral("Rebuilding finished with 1 errors\n\nThe point file %1 changed while "
                           "it was read (cut shorter, or its disk went away): the pings from "
                           "byte %2 on were not read.")
                .arg(QDir::toNativeSeparators(line1))
                .arg(lastStart)
                .toStdString());
        answerer.texts.clear();
        dialog.accept();
        EXPECT_TRUE(m_project.takeNotices().isEmpty());
    }
}

// Line 1's point file cut by an interrupted copy before the rebuild opens it: to nothing, inside
// its header, inside its first ping, between two, or inside its last. The rebuild never says it
// was successful; its result names the file and the byte its lost pings start at, as for every
// other cut.
TEST_F(DiaProjectPropertiesTest, RebuildNamesAPointFileCutAnywhere)
{
    const QString line1 = m_project.getProjectFolder() + QStringLiteral("/line1.tvlres");
    const QString kept = m_dir.path() + QStringLiteral("/line1.kept");
    ASSERT_TRUE(QFile::copy(line1, kept));
    const auto cuts = WriterFixtures::pointFileCuts(WriterFixtures::fileBytes(line1));
    // Guards the loop: with an empty or shorter list it would pass without having tried all the
    // places.
    ASSERT_EQ(cuts.size(), 8u);
    for (const auto &cut : cuts) {
        SCOPED_TRACE(cut.where);
        const QString index = m_project.getIndexFilePath();
        ASSERT_TRUE(m_project.closeProject());
        QFile::remove(line1);
        ASSERT_TRUE(QFile::copy(kept, line1));
        // The length to keep is counted from the start of the file and can be 0, which leaves an
        // empty file.
        ASSERT_TRUE(QFile::resize(line1, cut.left));
        ASSERT_EQ(m_project.openProject(index, nullptr) & ProjectManagement::OpenIndexFailed, 0);
        m_project.takeNotices();

        BoxAnswerer answerer;
        DiaProjectProperties dialog(m_project, -1);
        const auto rebuildAnswer = acceptingRebuildQuestions();
        dialog.OnRebuildGrid();
        ASSERT_EQ(answerer.texts.size(), 1);
        EXPECT_EQ(answerer.texts[0].toStdString(),
            (QStringLiteral("Rebuilding finished with 1 errors\n\nThe point file ")
                + WriterFixtures::cutText(QDir::toNativeSeparators(line1), cut)
                + QLatin1Char('.'))
                .toStdString());
        answerer.texts.clear();
        dialog.accept();
    }
}

// A season's lines gone from the project folder (a disk that was not mounted): the rebuild's
// result names every one, in a box that opens within the screen, as the programs show it.
TEST_F(DiaProjectPropertiesTest, ARebuildBoxNamingHundredsOfFilesFitsTheScreen)
{
    // Installed on the application, the filter sees the events of every window, the result box
    // included. It is a local object and is taken off again before the checks below, which can end
    // the test early.
    Tvl::Util::ScreenFitFilter fit(nullptr);
    qApp->installEventFilter(&fit);
    const QString src = m_dir.path() + QStringLiteral("/season");
    ASSERT_TRUE(QDir().mkpath(src));
    AddFilesSetup add;
    // With the open project's name and newProject left alone, the files are added to the three
    // that are already there.
    add.projectName = m_project.getProjectName();
    for (int f = 0; f < 400; ++f) {
        const QString path = src + QStringLiteral("/season%1.tvlres").arg(f);
        // One ping per file along y = 30, away from the fixture's lines near y = 0. File 399 lies
        // at x = 199.5.
        ASSERT_TRUE(WriterFixtures::writeResultFile(
            path, { makePing(0.0, 0.5 * f, 30.0, { { { 0.5 * f, 30.5 }, -5.0 } }) }));
        add.files << path;
    }
    ASSERT_EQ(m_project.addFiles(add, nullptr).status, 0);
    QStringList gone;
    for (const QString &name : m_project.getFileNames(false)) {
        const QString path = m_project.getProjectFolder() + QLatin1Char('/') + name;
        ASSERT_TRUE(QFile::remove(path)) << path.toStdString();
        gone << QDir::toNativeSeparators(path);
    }
    // The 400 files added here and the 3 from the fixture.
    ASSERT_EQ(gone.size(), 403);

    QRect frame;
    QString text;
    QString details;
    QImage shot;
    QTimer answer;
    answer.setInterval(5);
    // The box is modal and exists only while OnRebuildGrid() runs, so it has to be measured from a
    // timer. The captured variables are declared before the timer and therefore outlive it.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (!box || !box->isVisible())
                continue;
            // Everything is read before Ok is clicked, since the box may be gone once the click
            // returns.
            frame = box->frameGeometry();
            text = box->text();
            details = box->detailedText();
            shot = Tvl::Testing::screenshot(*box, QStringLiteral("rebuild_of_403_gone_files"));
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start();
    DiaProjectProperties dialog(m_project, -1);
    // Two timers share the work: this one accepts the question before the rebuild, the one above
    // answers the message box after it. They look for different classes and do not get in each
    // other's way.
    const auto rebuildAnswer = acceptingRebuildQuestions();
    dialog.OnRebuildGrid();
    answer.stop();
    qApp->removeEventFilter(&fit);

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Also fails when no box was seen: the frame is then still a null rectangle, which no
    // rectangle contains.
    EXPECT_TRUE(area.contains(frame)) << frame.width() << "x" << frame.height();
    EXPECT_LE(shot.height(), area.height());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Rebuilding finished with 403 errors\n")))
        << text.left(200).toStdString();
    // The box itself shows the first lines and says how many more there are; the full list is in
    // the details, which are searched below.
    EXPECT_TRUE(text.endsWith(QStringLiteral(" more lines: Show Details... lists them all.")))
        << text.right(200).toStdString();
    EXPECT_TRUE(details.startsWith(QStringLiteral("Rebuilding finished with 403 errors\n")));
    for (const QString &path : gone) {
        // Exactly once per file. The path includes the file extension, so season1 is not counted
        // again within season10.
        EXPECT_EQ(details.count(QStringLiteral("The point file ") + path + QStringLiteral(" is gone")),
            1)
            << path.toStdString();
    }
    dialog.accept();
}

// The same replaced file asked to be viewed from the file list: the replacement is not shown as
// line 1's points; the user is told why.
TEST_F(DiaProjectPropertiesTest, AReplacedPointFileIsNotShownAsTheProjectsOwn)
{
    // Reopened first, so the file is replaced after an open of an existing project, as it would be
    // for a user.
    const QString index = m_project.getIndexFilePath();
    ASSERT_TRUE(m_project.closeProject());
    ASSERT_EQ(m_project.openProject(index, nullptr) & ProjectManagement::OpenIndexFailed, 0);
    const QString folder = m_project.getProjectFolder();
    const QString line1 = folder + QStringLiteral("/line1.tvlres");
    const QString copy = line1 + QStringLiteral(".copy");
    ASSERT_TRUE(QFile::copy(folder + QStringLiteral("/line2.tvlres"), copy));
    ASSERT_EQ(
        ::rename(QFile::encodeName(copy).constData(), QFile::encodeName(line1).constData()), 0);

    DiaProjectProperties dialog(m_project, -1);
    QTableWidget *table = files(dialog);
    int row = -1;
    for (int r = 0; r < table->rowCount(); ++r) {
        const Tvl::Sp::Index &projectIndex = m_project.getIndex();
        if (projectIndex.getFilePath(projectIndex.find(dialog.fileIdOfRow(r))) == line1)
            row = r;
    }
    ASSERT_GE(row, 0);
    table->selectRow(row);
    // Counts the viewers that appear and closes them. An open viewer would block
    // OnViewPointsFile(), so without the timer an unexpected one would hang the test instead of
    // failing it.
    int viewersShown = 0;
    QTimer viewerCloser;
    viewerCloser.setInterval(5);
    QObject::connect(&viewerCloser, &QTimer::timeout, [&viewersShown] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *viewer = qobject_cast<DiaPointFileView *>(widget);
            if (viewer && viewer->isVisible()) {
                ++viewersShown;
                viewer->reject();
            }
        }
    });
    viewerCloser.start();
    BoxAnswerer answerer;
    dialog.OnViewPointsFile();
    EXPECT_EQ(viewersShown, 0);
    ASSERT_EQ(answerer.texts.size(), 1);
    EXPECT_EQ(answerer.texts[0].toStdString(),
        (QStringLiteral("The point file ") + QDir::toNativeSeparators(line1)
            + QStringLiteral(" was replaced or removed by another program since the project "
                             "opened it: it is not shown."))
            .toStdString());

    // Another line, as the project opened it, is shown.
    answerer.texts.clear();
    table->selectRow((row + 2) % 3);
    ASSERT_NE(m_project.getIndex().getFilePath(
                  m_project.getIndex().find(dialog.fileIdOfRow((row + 2) % 3))),
        line1);
    dialog.OnViewPointsFile();
    // The count runs on from 0 above, so 1 means that this call opened a single viewer. It also
    // shows that the timer does notice viewers, which gives the earlier 0 its meaning.
    EXPECT_EQ(viewersShown, 1);
    EXPECT_TRUE(answerer.texts.isEmpty());
}

namespace {

using ProjectPropertiesOnFramedScreen = Tvl::Testing::OnFramedScreenOf<DiaProjectPropertiesTest>;

} // namespace

// Every tab on the screens of laptops framed by a window manager: the frame and every button
// (Rebuild Grid..., History..., Analyze..., Fix Raw, Rename..., Copy, Close) on the screen.
TVL_FRAMED_SCREENS_RUN(ProjectPropertiesOnFramedScreen)

TEST_F(ProjectPropertiesOnFramedScreen, EveryTab)
{
    DiaProjectProperties dialog(m_project, -1);
    auto *tabs = dialog.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    ASSERT_NE(tabs, nullptr);
    for (int tab = 0; tab < tabs->count(); ++tab) {
        SCOPED_TRACE(tabs->tabText(tab).toStdString());
        // Switched before measuring, because the pages differ in content and it is the one in
        // front that has to fit.
        tabs->setCurrentIndex(tab);
        // The tab's number goes into the screenshot's name, so the tabs do not overwrite each
        // other's pictures.
        EXPECT_TRUE(Tvl::Testing::framedOnScreen(dialog, shot(QStringLiteral("project_properties_%1").arg(tab))));
    }
    // The CRS was not touched, so this close asks nothing and needs no answerer.
    dialog.reject();
}
