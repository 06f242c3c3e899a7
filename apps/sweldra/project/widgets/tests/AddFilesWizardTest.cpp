/*
 * Tests the add-files wizard page by page, without importing anything. A test fills a page's
 * controls, calls validatePage, and reads the outcome from the wizard's data(); initializePage
 * goes the other way and fills the controls from that data. A BoxAnswerer has to exist before the
 * call that may raise a message box, since it gives the answer and keeps the text for checking.
 * Tests that touch the disk work in a temporary folder, while paths such as /d/a.xyz need not
 * exist. The dialog that picks raw files by a trajectory is tested on its own, from trajectories
 * written by the tests.
 */
#include "BoxAnswerer.h"
#include "ProgressCancel.h"

#include "project/widgets/wizard/AddFilesWizard.h"
#include "project/widgets/wizard/DiaAddFilesByTrajectory.h"
#include "project/widgets/wizard/PageAddFiles.h"
#include "project/widgets/wizard/PageOptions.h"
#include "project/widgets/wizard/PageRawOptions.h"
#include "project/widgets/wizard/PageSelectFolder.h"

#include "data/traject/Trajectory.h"
#include "decode/widgets/formats/DiaFormatFields.h"
#include "testing/BytesNamedFiles.h"
#include "testing/FileDialogPicker.h"
#include "testing/ModalAnswer.h"
#include "testing/ScopedSuiteSettings.h"
#include "testing/UserFormatFile.h"
#include "testing/XmlLint.h"
#include "util/areas/GeometryEntry.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/AppStartup.h"
#include "widgets/paths/PathWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ctime>
#include <cstdlib>

namespace {

// Creates the parent folders too, so touching Survey/Survey.index makes a whole project folder.
// The file is closed, and so flushed, when the function returns.
void touch(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// With newProject set the wizard starts on the project page; a default setup adds to an existing
// project and starts on Select Files.
AddFilesSetup newProjectSetup(const QString &parent, const QString &name)
{
    AddFilesSetup setup;
    setup.newProject = true;
    setup.parentFolder = parent;
    setup.projectName = name;
    return setup;
}

// Works for a page that is not the current one. The cast gives null when the id belongs to a page
// of another type.
template <typename Page>
Page *pageOf(AddFilesWizard &wizard, int id)
{
    return qobject_cast<Page *>(wizard.page(id));
}

} // namespace

TEST(AddFilesWizardTest, AddingToAProjectStartsOnSelectFiles)
{
    AddFilesSetup setup;
    AddFilesWizard wizard(setup, {}, {});
    wizard.show();
    EXPECT_EQ(wizard.currentId(), AddFilesWizard::PageAddFilesId);
    EXPECT_EQ(wizard.currentPage()->title(), "Select Files");
    EXPECT_EQ(wizard.windowTitle(), "Add Files");
    // Adding to a project needs a file.
    EXPECT_FALSE(wizard.currentPage()->isComplete());
    saveScreenshot(&wizard, "PageAddFiles");

    QTemporaryDir dir;
    // The second half runs the same wizard for a new project, where the start page, the title and
    // the need for a file differ.
    AddFilesWizard fresh(newProjectSetup(dir.path(), "P"), {}, {});
    fresh.show();
    EXPECT_EQ(fresh.currentId(), AddFilesWizard::PageSelectFolderId);
    EXPECT_EQ(fresh.windowTitle(), "New Project");
    EXPECT_FALSE(fresh.button(QWizard::FinishButton)->isEnabled());
    auto *properties = pageOf<PageSelectFolder>(fresh, AddFilesWizard::PageSelectFolderId);
    // Both are filled in because next() validates the page first and would stay on it if the
    // folder or the name were refused.
    properties->folderChooser()->setPath(dir.path());
    properties->nameEdit()->setText("P");
    fresh.next();
    // A new project may be made without files: the file page is then a final page.
    ASSERT_EQ(fresh.currentId(), AddFilesWizard::PageAddFilesId);
    EXPECT_TRUE(fresh.currentPage()->isFinalPage());
    EXPECT_TRUE(fresh.button(QWizard::FinishButton)->isEnabled());
    // One file in the list is enough to make the option pages follow, so the page stops being the
    // last one.
    pageOf<PageAddFiles>(fresh, AddFilesWizard::PageAddFilesId)->AddFilesToList({ "/d/a.xyz" });
    EXPECT_FALSE(fresh.currentPage()->isFinalPage());
}

TEST(AddFilesWizardTest, CancelKeepsTheSetupButRemembersTheDateMode)
{
    AddFilesSetup setup;
    setup.files = QStringList { "/a/line1.xyz" };
    AddFilesWizard wizard(setup, {}, {});
    // data() is the wizard's own copy of the setup: neither the mode nor the emptied file list may
    // reach the caller's setup when the wizard is rejected.
    wizard.data().dateTimeMode = 0;
    wizard.data().files.clear();
    wizard.reject();
    EXPECT_EQ(setup.files, QStringList { "/a/line1.xyz" });
    QSettings settings;
    EXPECT_EQ(settings.value("AddFilesWizard/OptionsOverruleDateTimeMode").toInt(), 0);
    EXPECT_TRUE(settings.contains("AddFilesWizard/geometryNew"));
    // A new wizard made from the untouched setup takes up the mode that the cancelled one stored.
    AddFilesWizard again(setup, {}, {});
    EXPECT_EQ(again.data().dateTimeMode, 0);
    // The settings outlive the test, so the mode is taken out again before another wizard can pick
    // it up.
    settings.remove("AddFilesWizard/OptionsOverruleDateTimeMode");
}

TEST(PageSelectFolderTest, CellSizeTexts)
{
    // Zero and text that is no number both end at the smallest cell size, 0.01; a usable number
    // passes unchanged.
    EXPECT_DOUBLE_EQ(PageSelectFolder::cellSizeFromText("0"), 0.01);
    EXPECT_DOUBLE_EQ(PageSelectFolder::cellSizeFromText("abc"), 0.01);
    EXPECT_DOUBLE_EQ(PageSelectFolder::cellSizeFromText("0.5"), 0.5);
}

TEST(PageSelectFolderTest, ProposesAFreeNameAndAsksToRename)
{
    QTemporaryDir dir;
    touch(dir.filePath("Survey/Survey.index"));
    // Survey is taken, so the count starts at 1.
    EXPECT_EQ(PageSelectFolder::uniqueProjectName(dir.path(), "Survey"), "Survey1");
    // This folder holds no index file, yet it takes the name just as a project does.
    touch(dir.filePath("Survey1/x"));
    EXPECT_EQ(PageSelectFolder::uniqueProjectName(dir.path(), "Survey2"), "Survey2");
    // A number at the end is counted up, not extended: Survey1 gives Survey2 and not Survey11. The
    // free name Survey2 above comes back as it is.
    EXPECT_EQ(PageSelectFolder::uniqueProjectName(dir.path(), "Survey1"), "Survey2");
    // In a parent folder that does not exist no name is taken.
    EXPECT_EQ(PageSelectFolder::uniqueProjectName(dir.filePath("none"), "Survey"), "Survey");

    AddFilesWizard wizard(newProjectSetup(dir.path(), "Survey"), {}, {});
    wizard.show();
    auto *page = pageOf<PageSelectFolder>(wizard, AddFilesWizard::PageSelectFolderId);
    page->folderChooser()->setPath(dir.path());
    // Emitted by hand in place of a browse dialog. The page then proposes a free name: Survey and
    // Survey1 are taken, so Survey2.
    emit page->folderChooser()->BrowseFinished(dir.path(), QString());
    EXPECT_EQ(page->nameEdit()->text(), "Survey2");
    // Typing the taken name again is allowed; the question comes when the page is validated.
    page->nameEdit()->setText("Survey");
    {
        BoxAnswerer yes(QMessageBox::Yes);
        EXPECT_TRUE(page->validatePage());
        ASSERT_EQ(yes.texts.size(), 1);
        EXPECT_EQ(yes.texts[0], "The project 'Survey' already exists on disk, rename to 'Survey2' and continue?");
    }
    // After Yes the wizard goes on with the new name, not the one typed.
    EXPECT_EQ(wizard.data().projectName, "Survey2");
    EXPECT_EQ(wizard.data().parentFolder, dir.path());
    saveScreenshot(&wizard, "PageSelectFolder");
}

// On exFAT, NTFS or a share "SURVEY" is Survey's folder: the wizard treats it so on every disk.
TEST(PageSelectFolderTest, ANameThatDiffersInCaseAloneIsTheProjectThere)
{
    QTemporaryDir dir;
    touch(dir.filePath("Survey/Survey.index"));
    touch(dir.filePath("survey1/x"));
    EXPECT_TRUE(PageSelectFolder::projectExists(dir.path(), "SURVEY"));
    // The folder survey1 has no index and so is no project, but it still blocks its name: from
    // SURVEY the search passes over SURVEY1 and proposes SURVEY2.
    EXPECT_FALSE(PageSelectFolder::projectExists(dir.path(), "Survey1"));
    EXPECT_EQ(PageSelectFolder::uniqueProjectName(dir.path(), "SURVEY"), "SURVEY2");

    AddFilesWizard wizard(newProjectSetup(dir.path(), "Quay"), {}, {});
    wizard.show();
    auto *page = pageOf<PageSelectFolder>(wizard, AddFilesWizard::PageSelectFolderId);
    page->folderChooser()->setPath(dir.path());
    page->nameEdit()->setText("SURVEY");
    {
        BoxAnswerer yes(QMessageBox::Yes);
        EXPECT_TRUE(page->validatePage());
        ASSERT_EQ(yes.texts.size(), 1);
        EXPECT_EQ(yes.texts[0], "The project 'SURVEY' already exists on disk, rename to 'SURVEY2' and continue?");
    }
    EXPECT_EQ(wizard.data().projectName, "SURVEY2");
}

TEST(PageSelectFolderTest, NameChecks)
{
    QTemporaryDir dir;
    AddFilesWizard wizard(newProjectSetup(dir.path(), "Quay"), {}, {});
    wizard.show();
    auto *page = pageOf<PageSelectFolder>(wizard, AddFilesWizard::PageSelectFolderId);
    page->folderChooser()->setPath(dir.path());
    struct Case
    {
        QString name;
        bool accepted;
        QString message;
    };
    // The message quotes the part that is illegal: the slash of a/b, the colon of q:x, but the
    // whole name where it consists of dots. Refused names come first, accepted ones last.
    const Case cases[] = {
        { "   ", false, "The project name is empty or invalid." },
        { "a/b", false, "The project name contains characters that would make the file name illegal "
                        "for windows, please fix it.\nIllegal are: '/'" },
        { "..", false, "The project name contains characters that would make the file name illegal "
                       "for windows, please fix it.\nIllegal are: '..'" },
        // The parent folder itself.
        { ".", false, "The project name contains characters that would make the file name illegal "
                      "for windows, please fix it.\nIllegal are: '.'" },
        { "...", false, "The project name contains characters that would make the file name illegal "
                        "for windows, please fix it.\nIllegal are: '...'" },
        { "q:x", false, "The project name contains characters that would make the file name illegal "
                        "for windows, please fix it.\nIllegal are: ':'" },
        // Letters of any script make a folder name.
        { QString::fromUtf8("香港 港口"), true, QString() },
        { " Quay ", true, QString() },
    };
    for (const Case &c : cases) {
        page->nameEdit()->setText(c.name);
        // A new answerer for each name, so the count of texts starts from zero.
        BoxAnswerer ok;
        EXPECT_EQ(page->validatePage(), c.accepted) << c.name.toStdString();
        if (!c.accepted) {
            ASSERT_EQ(ok.texts.size(), 1);
            EXPECT_EQ(ok.texts[0], c.message);
        }
    }
    // The last row of the table is what stays stored, without its surrounding blanks; a row added
    // after it changes this expectation.
    EXPECT_EQ(wizard.data().projectName, "Quay");
    // A cell size that cannot be read does not hold the page back; the smallest size is stored
    // instead.
    page->cellSizeCombo()->setCurrentText("abc");
    EXPECT_TRUE(page->validatePage());
    EXPECT_DOUBLE_EQ(wizard.data().gridCellSize, 0.01);
}

TEST(PageSelectFolderTest, PathLengthLimit)
{
    QTemporaryDir dir;
    // A parent folder of exactly 250 characters.
    QString parent = dir.path();
    // Adds 10 characters a time and stops between 240 and 249.
    while (parent.size() < 240)
        parent += "/aaaaaaaaa";
    // The slash and the letters fill up to 250: from 243 characters, 1 slash and 249 - 243 = 6
    // letters.
    parent += "/" + QString(249 - parent.size(), 'b');
    ASSERT_EQ(parent.size(), 250);
    ASSERT_TRUE(QDir().mkpath(parent));
    AddFilesWizard wizard(newProjectSetup(parent, "x"), {}, {});
    wizard.show();
    auto *page = pageOf<PageSelectFolder>(wizard, AddFilesWizard::PageSelectFolderId);
    page->folderChooser()->setPath(parent);
    // 250 for the parent, 1 for the slash and 9 for the name make 260, which is refused; the 8
    // letters tried below make 259 and pass.
    page->nameEdit()->setText("abcdefghi");
    {
        BoxAnswerer ok;
        EXPECT_FALSE(page->validatePage());
        ASSERT_EQ(ok.texts.size(), 1);
        EXPECT_TRUE(ok.texts[0].startsWith("The proposed folder name is too long"));
    }
    page->nameEdit()->setText("abcdefgh");
    BoxAnswerer ok;
    EXPECT_TRUE(page->validatePage());
    EXPECT_TRUE(ok.texts.isEmpty());
}

// Opens the wizard on Select Files for an existing project that already holds line9.all, the name
// the collision tests play against.
class PageAddFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wizard = std::make_unique<AddFilesWizard>(setup, Tvl::Util::TvlGeometryCollection(), projectNames);
        wizard->show();
        // The page belongs to the wizard, so the pointer is good as long as the wizard is.
        page = pageOf<PageAddFiles>(*wizard, AddFilesWizard::PageAddFilesId);
    }
    QStringList texts() const
    {
        QStringList t;
        for (int i = 0; i < page->list()->count(); ++i)
            t << page->list()->item(i)->text();
        return t;
    }
    QListWidgetItem *item(int i) const { return page->list()->item(i); }

    AddFilesSetup setup;
    QStringList projectNames { "line9.all" };
    std::unique_ptr<AddFilesWizard> wizard;
    PageAddFiles *page = nullptr;
};

TEST_F(PageAddFilesTest, SamePathTwiceIsListedOnce)
{
    // The repeated path is dropped both within one call and across two calls. It is no name
    // collision, so the entry that stays carries no mark.
    page->AddFilesToList({ "/d1/a.xyz", "/d1/a.xyz" });
    page->AddFilesToList({ "/d1/a.xyz" });
    EXPECT_EQ(texts(), QStringList { "/d1/a.xyz" });
    EXPECT_TRUE(item(0)->icon().isNull());
}

TEST_F(PageAddFilesTest, StoredNamesCollide)
{
    // What counts is the name in the project, not the path: line1.tvlres and line1.tvlraw collide
    // despite their extensions, as do the two line2.all. line9.all collides with the project, and
    // line3.xyz with nothing.
    page->AddFilesToList({ "/d1/line1.tvlres", "/d2/line1.tvlraw", "/d1/line2.all", "/d2/line2.all",
        "/d3/line9.all", "/d3/line3.xyz" });
    // Colliding files are still listed. The first of a pair stays plain and the later one is
    // marked.
    ASSERT_EQ(page->list()->count(), 6);
    EXPECT_FALSE(item(0)->font().bold());
    EXPECT_TRUE(item(1)->font().bold());
    EXPECT_EQ(item(1)->toolTip(), "File name already exists in list!!");
    EXPECT_FALSE(item(2)->font().bold());
    EXPECT_TRUE(item(3)->font().bold());
    EXPECT_TRUE(item(4)->font().bold());
    EXPECT_EQ(item(4)->toolTip(), "File name already exists in project!!");
    EXPECT_FALSE(item(4)->icon().isNull());
    EXPECT_FALSE(item(5)->font().bold());
    saveScreenshot(wizard.get(), "PageAddFilesMarked");

    // Point data with duplicates stays until they are renamed.
    delete item(1);
    {
        // The second line2.all and line9.all are still marked. Cancel turns the renaming down, so
        // the page does not let go; the test of automatic renaming answers Ok instead.
        BoxAnswerer cancel(QMessageBox::Cancel);
        EXPECT_FALSE(page->validatePage());
        ASSERT_EQ(cancel.texts.size(), 1);
        EXPECT_TRUE(cancel.texts[0].startsWith("Duplicate file names found."));
    }
}

TEST_F(PageAddFilesTest, RawDataMayOverwriteProjectFiles)
{
    // Raw data is chosen before the file is added. The name is in the project all the same, but
    // the tool tip now says that it may be overwritten.
    page->rawButton()->click();
    EXPECT_TRUE(page->byTrajectoryButton()->isVisibleTo(page));
    page->AddFilesToList({ "/d3/line9.all" });
    EXPECT_EQ(item(0)->toolTip(), "File name already exists in project, but for raw data it is allowed to overwrite it!");
    EXPECT_EQ(page->nextId(), 3);
}

TEST_F(PageAddFilesTest, WrongTypeIsRefusedByName)
{
    QTemporaryDir dir;
    const QString raw = dir.filePath("line1.tvlraw");
    touch(raw);
    // The page stands on point data here, so a raw recording is the wrong type; the message names
    // the file to be removed.
    page->AddFilesToList({ raw });
    BoxAnswerer ok;
    EXPECT_FALSE(page->validatePage());
    ASSERT_EQ(ok.texts.size(), 1);
    EXPECT_EQ(ok.texts[0], "The file:\n" + raw + "\n contains no result data. Please remove it from the list.");
}

TEST_F(PageAddFilesTest, AutoRenameGivesFreeNames)
{
    QTemporaryDir dir;
    const QString first = dir.filePath("a/line1.xyz");
    const QString second = dir.filePath("b/line1.xyz");
    touch(first);
    touch(second);
    page->AddFilesToList({ first, second });
    BoxAnswerer rename(QMessageBox::Ok);
    // The first call renames the second file on disk and still returns false, so the user sees the
    // new name in the list; the second call finds no duplicates and passes.
    EXPECT_FALSE(page->validatePage());
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("b/line1_1.xyz")));
    EXPECT_FALSE(QFileInfo::exists(second));
    // The number goes before the extension: line1.xyz becomes line1_1.xyz in its own folder, and
    // the list entry follows.
    EXPECT_EQ(item(1)->text(), dir.filePath("b/line1_1.xyz"));
    EXPECT_FALSE(item(1)->font().bold());
    EXPECT_TRUE(page->validatePage());
    EXPECT_EQ(wizard->data().files, (QStringList { first, dir.filePath("b/line1_1.xyz") }));
}

// Add Folder names the files it cannot take by their names; a folder of only such files is
// not called empty.
TEST_F(PageAddFilesTest, AddFolderNamesTheFilesWhoseNamesAreNotUtf8)
{
    const Tvl::Testing::Utf8FileNames utf8;
    // The page is the same in both passes, so the list carries over: the second pass adds nothing
    // and must leave ok.xyz of the first as it was.
    QStringList listed;
    for (const bool withReadable : { true, false }) {
        SCOPED_TRACE(withReadable);
        QTemporaryDir dir;
        // Declared after the folder and so destroyed before it: the undecodable files are gone by
        // the time QTemporaryDir removes the folder.
        const Tvl::Testing::UndecodableCleanup cleanup(dir.path());
        ASSERT_TRUE(Tvl::Testing::makeUndecodableFiles(dir.path(), ".xyz"));
        if (withReadable)
            touch(dir.filePath("ok.xyz"));
        BoxAnswerer ok;
        {
            const Tvl::Testing::FileDialogPicker folder(dir.path());
            page->findChild<QPushButton *>("btnAddFolder")->click();
        }
        ASSERT_EQ(ok.texts.size(), 1);
        EXPECT_EQ(ok.texts[0],
            Tvl::Testing::undecodableMessage(dir.path(), ".xyz"));
        if (withReadable)
            listed << dir.filePath("ok.xyz");
        EXPECT_EQ(texts(), listed);
    }
}

// A folder whose name holds a backslash gives its files under the folder's own path.
TEST_F(PageAddFilesTest, AddFolderTakesTheFilesOfAFolderWithABackslash)
{
    QTemporaryDir dir;
    // Where a backslash is an ordinary character in a name, turning it into a slash would point to
    // a folder back/slash that does not exist.
    const QString folder = dir.filePath("back\\slash");
    touch(folder + "/ok.xyz");
    const Tvl::Testing::FileDialogPicker picker(folder);
    page->findChild<QPushButton *>("btnAddFolder")->click();
    EXPECT_EQ(texts(), QStringList { folder + "/ok.xyz" });
}

TEST(PageAddFilesGroupTest, GroupFilesListExistingFiles)
{
    QTemporaryDir dir;
    touch(dir.filePath("line1.pds"));
    touch(dir.filePath("line2.xyz"));
    // A .sub file names its lines as key=name without an extension, and .pds files beside it are
    // looked for. The section header, the # note and the line without = are passed over.
    touch(dir.filePath("set.sub"), "[Files]\r\nA=line1\r\n# note\r\nbad line\r\nB=missing\r\n");
    touch(dir.filePath("set.log"), "line2.xyz\nline2.xyz\n\n");
    QStringList missing;
    EXPECT_EQ(PageAddFiles::readGroupFile(dir.filePath("set.sub"), missing),
        QStringList { dir.filePath("line1.pds") });
    // A file that is not there is reported with the name of the group file, so the user can tell
    // which list asked for it.
    EXPECT_EQ(missing, QStringList { "set.sub - " + dir.filePath("missing.pds") });
    missing.clear();
    // A .log file gives one full file name a line; blank lines are skipped. The repeated name is
    // kept here, and AddFilesToList is what drops a path listed twice.
    EXPECT_EQ(PageAddFiles::readGroupFile(dir.filePath("set.log"), missing),
        (QStringList { dir.filePath("line2.xyz"), dir.filePath("line2.xyz") }));
    EXPECT_TRUE(missing.isEmpty());
}

TEST(DiaAddFilesByTrajectoryTest, FiveFilesThreeFound)
{
    QTemporaryDir dir;
    Tvl::Traject::Trajectory trajectory;
    for (int i = 1; i <= 5; ++i)
        trajectory.fileNames[i] = QStringLiteral("line%1.tvlraw").arg(i);
    for (int i = 0; i < 10; ++i) {
        Tvl::Traject::Position p;
        p.time = 1.7e9 + i;
        // Two records a file: records 0 and 1 belong to file 1, 2 and 3 to file 2, up to 8 and 9
        // for file 5. Marking 2, 3 and 6 gives file 2 two edits and file 4 one.
        p.fileNumber = qint16(i / 2 + 1);
        // Edits on the records of files 2 and 4, and marks of unknown files.
        if (i == 2 || i == 3 || i == 6)
            p.flags = Tvl::Traject::Position::FlagEdited;
        trajectory.positions.push_back(p);
    }
    Tvl::Traject::Position stray;
    stray.time = 1.7e9 + 20;
    // No name is recorded for number 7, so this edited record must neither add a row nor raise the
    // count of edited files.
    stray.fileNumber = 7;
    stray.flags = Tvl::Traject::Position::FlagEditedOther;
    trajectory.positions.push_back(stray);
    const QString path = dir.filePath("t.tvltrj");
    ASSERT_TRUE(trajectory.saveToFile(path));
    // Files 3 and 4 are left out of the raw folder.
    for (int i : { 1, 2, 5 })
        touch(dir.filePath(QStringLiteral("raw/line%1.tvlraw").arg(i)));

    DiaAddFilesByTrajectory dialog(dir.filePath("raw"));
    ASSERT_TRUE(dialog.readTrajectory(path));
    ASSERT_EQ(dialog.rows().size(), 5u);
    EXPECT_EQ(dialog.rows()[1].editCount, 2);
    EXPECT_EQ(dialog.rows()[3].editCount, 1);
    EXPECT_EQ(dialog.editedFilesButton()->text(), "Files covered by Edits (2)");
    // Files 2 and 4 have edits but only file 2 is on disk, hence 2 selected and 1 found. With all
    // files chosen it is 5 selected and 3 found.
    EXPECT_EQ(dialog.statusLabel()->text(), "Selected 2 files, only 1 found in raw folder");
    dialog.allFilesButton()->setChecked(true);
    EXPECT_EQ(dialog.allFilesButton()->text(), "All Files in Trajectory (5)");
    EXPECT_EQ(dialog.statusLabel()->text(), "Selected 5 files, only 3 found in raw folder");
    saveScreenshot(&dialog, "DiaAddFilesByTrajectory");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const QString raw = QDir(dir.filePath("raw")).absolutePath();
    // Selected files that were not found are left out; the rest come with absolute paths in the
    // order of their file numbers.
    EXPECT_EQ(dialog.selectedFiles(),
        (QStringList { raw + "/line1.tvlraw", raw + "/line2.tvlraw", raw + "/line5.tvlraw" }));
}

TEST(DiaAddFilesByTrajectoryTest, NoEditsAndNothingSelected)
{
    QTemporaryDir dir;
    Tvl::Traject::Trajectory trajectory;
    trajectory.fileNames[1] = "line1.tvlraw";
    Tvl::Traject::Position p;
    p.fileNumber = 1;
    trajectory.positions.push_back(p);
    ASSERT_TRUE(trajectory.saveToFile(dir.filePath("t.tvltrj")));
    DiaAddFilesByTrajectory dialog(dir.path());
    ASSERT_TRUE(dialog.readTrajectory(dir.filePath("t.tvltrj")));
    // Without edits the label carries no number, and as the edited files are the choice at the
    // start, nothing is selected.
    EXPECT_EQ(dialog.editedFilesButton()->text(), "Files covered by Edits");
    EXPECT_EQ(dialog.statusLabel()->text(), "No Files");
    // Shown first, because the check after accept() is that the dialog is still open, which a
    // dialog never shown could not prove.
    dialog.show();
    BoxAnswerer ok;
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(ok.texts.size(), 1);
    EXPECT_EQ(ok.texts[0], "No files were selected.");
}

// The read runs under "Reading Trajectory"; its Cancel stops the read before the records.
TEST(DiaAddFilesByTrajectoryTest, ReadingTrajectoryProgressCancelStopsTheRead)
{
    QTemporaryDir dir;
    Tvl::Traject::Trajectory trajectory;
    trajectory.fileNames[1] = QStringLiteral("line1.tvlraw");
    trajectory.fileNames[2] = QStringLiteral("line2.tvlraw");
    for (int i = 0; i < 20000; ++i) {
        Tvl::Traject::Position p;
        p.time = 1.7e9 + i;
        p.fileNumber = qint16(i < 10000 ? 1 : 2);
        // All 20000 records carry an edit, so the sum of the rows' edit counts tells how many
        // records a read has taken in.
        p.flags = Tvl::Traject::Position::FlagEdited;
        trajectory.positions.push_back(p);
    }
    const QString path = dir.filePath("t.tvltrj");
    ASSERT_TRUE(trajectory.saveToFile(path));

    QMainWindow window;
    int ended = 0;
    // The callback counts finished progress runs; a cancelled run has to end like a completed one.
    Tvl::AppUtil::initProgress(&window, nullptr, [&ended] { ++ended; });
    QStringList titles;
    // Arranged beforehand, since readTrajectory does not return until the read is over or
    // cancelled.
    cancelProgressSoon(window, titles);
    DiaAddFilesByTrajectory dialog(dir.path());
    EXPECT_FALSE(dialog.readTrajectory(path));
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(titles.size(), 1);
    EXPECT_TRUE(titles[0].contains(QStringLiteral("Reading Trajectory"))) << titles[0].toStdString();
    int counted = 0;
    for (const auto &row : dialog.rows())
        counted += row.editCount;
    EXPECT_LT(counted, 20000);

    // Not cancelled, the whole file is read.
    ASSERT_TRUE(dialog.readTrajectory(path));
    EXPECT_EQ(ended, 2);
    // The same dialog reads again and starts its rows afresh: 10000 edits for each file, with
    // nothing left over from the cancelled read.
    ASSERT_EQ(dialog.rows().size(), 2u);
    EXPECT_EQ(dialog.rows()[0].editCount, 10000);
    EXPECT_EQ(dialog.rows()[1].editCount, 10000);
    // The callback refers to a local variable, so the progress is let go before that and the
    // window are destroyed.
    Tvl::AppUtil::releaseProgress(&window);
}

class PageOptionsTest : public ::testing::Test
{
protected:
    // The wizard is made from the fixture's setup and areas as they are at this moment, so a test
    // changes them before the call. next() validates Select Files on the way. EXPECT is used
    // because an ASSERT cannot stand in a function that returns a value.
    PageOptions *open(const QStringList &files)
    {
        setup.files = files;
        wizard = std::make_unique<AddFilesWizard>(setup, areas, QStringList());
        wizard->show();
        wizard->next();
        EXPECT_EQ(wizard->currentId(), AddFilesWizard::PageOptionsId);
        return pageOf<PageOptions>(*wizard, AddFilesWizard::PageOptionsId);
    }
    AddFilesSetup setup;
    Tvl::Util::TvlGeometryCollection areas;
    std::unique_ptr<AddFilesWizard> wizard;
};

TEST_F(PageOptionsTest, LocalTimeIsStoredAsUtc)
{
    const QByteArray oldTz = qgetenv("TZ");
    // The sign in Etc names is turned round: Etc/GMT-2 is two hours ahead of UTC. tzset() makes
    // the C library take up the change.
    qputenv("TZ", "Etc/GMT-2");
    tzset();
    PageOptions *page = open({ "/d/a.xyz" });
    page->findCheck("Overrule Survey Date/Time:")->setChecked(true);
    page->dateTimeModeCombo()->setCurrentIndex(page->dateTimeModeCombo()->findData(0));
    // The edit is given a UTC time so that Qt does not shift it; the page is to read the digits as
    // local time. 12:00 at two hours ahead is 10:00 UTC.
    page->dateTimeEdit()->setDateTime(QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC));
    EXPECT_TRUE(page->validatePage());
    // date -u -d '2024-03-01 10:00:00' +%s
    EXPECT_DOUBLE_EQ(wizard->data().overruleDateTime, 1709287200.0);
    // Mode 2 keeps date and time; the test of the date alone below gets mode 1.
    EXPECT_EQ(wizard->data().overruleDateMode, 2);
    EXPECT_EQ(wizard->data().dateTimeMode, 0);
    // Shown again, the edit gives the same local clock time.
    page->initializePage();
    EXPECT_EQ(page->dateTimeEdit()->dateTime().time(), QTime(12, 0));
    // A null value means the variable was not set at all, which differs from empty. The checks
    // above are EXPECTs and do not leave the test, so a failed one does not keep the zone from
    // being put back.
    if (oldTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldTz);
    tzset();
}

TEST_F(PageOptionsTest, DateOnlyAndScaleFactorOff)
{
    PageOptions *page = open({ "/d/a.xyz" });
    page->findCheck("Overrule Survey Date/Time:")->setChecked(true);
    // The first entry takes the date alone: 15:30 is dropped and midnight UTC is stored, 19783
    // whole days of 86400 s.
    page->dateTimeModeCombo()->setCurrentIndex(0);
    page->dateTimeEdit()->setDateTime(QDateTime(QDate(2024, 3, 1), QTime(15, 30), Qt::UTC));
    page->findCheck("Apply Scale Factor to Heights:")->setChecked(true);
    // A factor of 1.0 changes nothing and is stored as switched off, so the box is clear when the
    // page is filled again.
    page->scaleSpin()->setValue(1.0);
    EXPECT_TRUE(page->validatePage());
    EXPECT_EQ(wizard->data().overruleDateMode, 1);
    // date -u -d '2024-03-01' +%s
    EXPECT_DOUBLE_EQ(wizard->data().overruleDateTime, 1709251200.0);
    page->initializePage();
    EXPECT_FALSE(page->findCheck("Apply Scale Factor to Heights:")->isChecked());
    saveScreenshot(wizard.get(), "PageOptions");
}

TEST_F(PageOptionsTest, OneAllFileAmongXyzDisablesTheDateOverrule)
{
    // A single .all file decides for the whole list: the date overrule is off for the .xyz files
    // too, while the two height options appear.
    PageOptions *page = open({ "/d/a.xyz", "/d/b.xyz", "/d/c.all" });
    EXPECT_FALSE(page->findCheck("Overrule Survey Date/Time:")->isEnabled());
    EXPECT_TRUE(page->findCheck("Use GPS Heights (Kongsberg (KM)ALL Only)")->isVisibleTo(page));
    EXPECT_TRUE(page->findCheck("No Height Transformation")->isVisibleTo(page));
}

TEST_F(PageOptionsTest, OwnResultsShowTheCopyOption)
{
    QTemporaryDir dir;
    touch(dir.filePath("l1.tvlres"));
    // The raw file of l1 lies beside its result and that of l2 does not exist, which gives the
    // found 1 of 2 in the label.
    touch(dir.filePath("l1.tvlraw"), QByteArray(2048, 'r'));
    touch(dir.filePath("l2.tvlres"));
    // Both files are the suite's own results, so the height options are hidden, and the ASCII
    // format and the date overrule are disabled.
    PageOptions *page = open({ dir.filePath("l1.tvlres"), dir.filePath("l2.tvlres") });
    EXPECT_TRUE(page->findCheck("Copy Tvl Raw Files to Project Folder")->isVisibleTo(page));
    EXPECT_FALSE(page->findCheck("Use GPS Heights (Kongsberg (KM)ALL Only)")->isVisibleTo(page));
    EXPECT_FALSE(page->findCheck("No Height Transformation")->isVisibleTo(page));
    EXPECT_FALSE(page->findCheck("Import User Defined ASCII:")->isEnabled());
    EXPECT_FALSE(page->findCheck("Overrule Survey Date/Time:")->isEnabled());
    EXPECT_TRUE(page->findChild<QLabel *>("lbRawInfo")->text().startsWith("[Missing Raw Files, found 1 of 2 files, "));
}

TEST_F(PageOptionsTest, UnrecognisedFilesAreAskedAbout)
{
    PageOptions *page = open({ "/d/notes.qqq" });
    // No keeps the user on the page. The file does not exist, so it is its name that marks it as
    // unrecognised.
    BoxAnswerer no(QMessageBox::No);
    EXPECT_FALSE(page->validatePage());
    ASSERT_EQ(no.texts.size(), 1);
    EXPECT_EQ(no.texts[0], "Found 1  file(s) with an unrecognized format in the list e.g. 'notes.qqq'.\n"
                           "File(s) will not be imported, continue anyway?");
}

TEST_F(PageOptionsTest, AreaThatIsGoneSelectsTheLast)
{
    // The project has areas 4 and 9, and the setup asks for 5, which is neither. The last in the
    // list is selected, and validatePage then stores 9 in place of 5.
    for (int id : { 4, 9 }) {
        Tvl::Util::GeometryEntry entry;
        entry.id = id;
        entry.name = QStringLiteral("Area %1").arg(id);
        areas.append(entry);
    }
    setup.areaFilter = 2;
    setup.areaId = 5;
    PageOptions *page = open({ "/d/a.xyz" });
    auto *area = page->findChild<QComboBox *>("cmbArea");
    EXPECT_EQ(area->currentText(), "Area 9");
    EXPECT_TRUE(page->findCheck("Import only Points ")->isChecked());
    EXPECT_TRUE(page->validatePage());
    EXPECT_EQ(wizard->data().areaFilter, 2);
    EXPECT_EQ(wizard->data().areaId, 9);
}

// The formats of the user defined ASCII choice are those of the suite's point format file.
class PageOptionsFormatsTest : public PageOptionsTest
{
protected:
    // Asked for anew at each call, so the path follows the settings folder in force at that time.
    QString formatFile() const
    {
        return QDir(Tvl::AppUtil::appSettingsFolder(true))
            .filePath(QStringLiteral("ASCIIFormats.xml"));
    }
    QStringList entries() const
    {
        QStringList all;
        QComboBox *box = page->asciiFormatCombo();
        for (int i = 0; i < box->count(); ++i)
            all << box->itemText(i);
        return all;
    }
    // A fixture member, so it is in place before the test body calls open(), where the page reads
    // its formats.
    Tvl::Testing::ScopedSuiteSettings settings;
    PageOptions *page = nullptr;
};

TEST_F(PageOptionsFormatsTest, FirstUseOffersAndWritesThePredefinedFormats)
{
    page = open({ "/d/soundings.txt" });
    EXPECT_EQ(entries(),
        (QStringList {
            "Extend ASCII Format", "EDF Format", "XYZ space delimited", "XYZ comma delimited" }));
    // Counted by xmllint and not by the suite's own reader, so that the written file is checked
    // independently of the code that wrote it.
    EXPECT_EQ(Tvl::Testing::xmllintXPath(formatFile(), QStringLiteral("count(//FormatDef)")), "4");
    // Change... goes with the format choice.
    EXPECT_FALSE(page->changeFormatButton()->isEnabled());
    page->findCheck("Import User Defined ASCII:")->click();
    EXPECT_TRUE(page->changeFormatButton()->isEnabled());
    EXPECT_TRUE(page->asciiFormatCombo()->isEnabled());
}

TEST_F(PageOptionsFormatsTest, UserFormatsComeFromTheFileAndChangeCustomisesThem)
{
    // Written before the page is opened: a format file that exists replaces the predefined formats
    // instead of adding to them.
    ASSERT_TRUE(Tvl::Testing::writeUserFormatFile(formatFile(), { "Semicolon XYZ", "Tab XYZ" }));
    setup.asciiFormatName = QStringLiteral("Tab XYZ");
    page = open({ "/d/soundings.txt" });
    EXPECT_EQ(entries(), (QStringList { "Semicolon XYZ", "Tab XYZ" }));
    EXPECT_EQ(page->asciiFormatCombo()->currentText(), "Tab XYZ");
    // The setup already names a format, so the button is enabled without the box being ticked.
    ASSERT_TRUE(page->changeFormatButton()->isEnabled());

    QString shown;
    // Set up before the click, because the dialog runs inside it. The handler notes the
    // description shown, changes it and accepts.
    Tvl::Testing::ModalAnswer<Tvl::AppWidgets::DiaFormatFields> answer(
        [&](Tvl::AppWidgets::DiaFormatFields &dialog) {
            auto *description = dialog.findChild<QLineEdit *>(QStringLiteral("edtDescription"));
            shown = description->text();
            description->setText(QStringLiteral("Tab XYZ depth"));
            dialog.accept();
        });
    page->changeFormatButton()->click();
    EXPECT_EQ(answer.answered(), 1);
    EXPECT_EQ(shown, "Tab XYZ");
    // A changed description gives a new format at the end, and the one it was made from stays.
    EXPECT_EQ(entries(), (QStringList { "Semicolon XYZ", "Tab XYZ", "Tab XYZ depth" }));
    // The file has the new format before the page is validated; XPath counts from 1, so this is
    // the third entry.
    EXPECT_EQ(Tvl::Testing::xmllintXPath(
                  formatFile(), QStringLiteral("string(//FormatDef[3]/@Description)")),
        "Tab XYZ depth");
    EXPECT_TRUE(page->validatePage());
    // The new format has also become the selected one, so its name is what the wizard stores.
    EXPECT_EQ(wizard->data().asciiFormatName, "Tab XYZ depth");
}

// Takes the raw options page straight from the wizard and fills it by hand, without going through
// the pages before it.
class PageRawOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wizard = std::make_unique<AddFilesWizard>(setup, Tvl::Util::TvlGeometryCollection(), QStringList());
        page = pageOf<PageRawOptions>(*wizard, AddFilesWizard::PageRawOptionsId);
        page->initializePage();
    }
    AddFilesSetup setup;
    std::unique_ptr<AddFilesWizard> wizard;
    PageRawOptions *page = nullptr;
};

TEST_F(PageRawOptionsTest, PrefixChecks)
{
    page->prefixCheck()->setChecked(true);
    struct Case
    {
        QString prefix;
        bool accepted;
    };
    // Blanks are a legal part of a file name and pass, while an empty prefix, a slash or two dots
    // do not. The last row, P_, is what stays stored.
    const Case cases[] = { { "", false }, { "a/", false }, { "..", false }, { "  ", true }, { "P_", true } };
    for (const Case &c : cases) {
        page->prefixEdit()->setText(c.prefix);
        BoxAnswerer ok;
        EXPECT_EQ(page->validatePage(), c.accepted) << c.prefix.toStdString();
        // Just the empty prefix has its message checked; the other refusals are checked by the
        // return value.
        if (c.prefix.isEmpty()) {
            ASSERT_EQ(ok.texts.size(), 1);
            EXPECT_EQ(ok.texts[0], "Please fill in the prefix, it can not be empty.");
        }
    }
    EXPECT_EQ(wizard->data().procSettings.prefix, "P_");
    EXPECT_TRUE(wizard->data().procSettings.usePrefix);
}

TEST_F(PageRawOptionsTest, ClassificationAndOwnRawFiles)
{
    wizard->data().procSettings.setClassification = true;
    // No entry stands for 99, so nothing is selected, and the page refuses to go on until the user
    // chooses.
    wizard->data().procSettings.classification = 99;
    page->initializePage();
    EXPECT_EQ(page->classificationCombo()->currentIndex(), -1);
    {
        BoxAnswerer ok;
        EXPECT_FALSE(page->validatePage());
        ASSERT_EQ(ok.texts.size(), 1);
        EXPECT_EQ(ok.texts[0], "Please select a classification.");
    }
    page->classificationCombo()->setCurrentIndex(2);
    // Ticked although the group is hidden for these files: validatePage must store the option as
    // off in both places.
    page->copyRawCheck()->setChecked(true);
    EXPECT_TRUE(page->validatePage());
    EXPECT_EQ(wizard->data().procSettings.classification, 2);
    // No own raw files: the option is hidden and stored off.
    EXPECT_FALSE(page->variousGroup()->isVisibleTo(page));
    EXPECT_FALSE(wizard->data().copyRawFiles);
    EXPECT_FALSE(wizard->data().procSettings.copyRawFiles);
    // Back and forward keeps the entries.
    page->cleanupPage();
    // The wizard calls cleanupPage on Back, and Qt's own version resets registered fields to their
    // first values; here the choice made must survive.
    page->initializePage();
    EXPECT_EQ(page->classificationCombo()->currentIndex(), 2);
    wizard->show();
    saveScreenshot(page, "PageRawOptions");
}

// The disk's limit of a file name: the project's longest file, the name and ".index.XXXXXX",
// must fit it (ext4: 255 bytes), whatever the path's length.
TEST(PageSelectFolderTest, TheProjectsLongestFileNameMustFitTheDisk)
{
    QTemporaryDir dir;
    AddFilesWizard wizard(newProjectSetup(dir.path(), "x"), {}, {});
    wizard.show();
    auto *page = pageOf<PageSelectFolder>(wizard, AddFilesWizard::PageSelectFolderId);
    page->folderChooser()->setPath(dir.path());
    // 81 CJK letters are 243 bytes, with 13 more 256; 80 of them 253.
    page->nameEdit()->setText(QString(81, QChar(0x6e2f)));
    {
        BoxAnswerer ok;
        EXPECT_FALSE(page->validatePage());
        ASSERT_EQ(ok.texts.size(), 1);
        EXPECT_TRUE(ok.texts[0].contains("is too long for the disk")) << ok.texts[0].toStdString();
    }
    // The refused name must leave nothing behind, neither a project folder nor a trial file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    // One letter less gives 80 * 3 + 13 = 253 bytes, within the 255, and the page passes without a
    // message.
    page->nameEdit()->setText(QString(80, QChar(0x6e2f)));
    BoxAnswerer ok;
    EXPECT_TRUE(page->validatePage());
    EXPECT_TRUE(ok.texts.isEmpty());
}
