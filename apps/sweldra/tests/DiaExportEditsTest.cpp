#include "shell/DiaExportEdits.h"

#include "SweldraProjectMaker.h"
#include "WriterFixtures.h"

#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"
#include "shell/MainWindow.h"
#include "testing/BytesNamedFiles.h"
#include "testing/MessageBoxNotes.h"
#include "testing/YesNoPrompt.h"
#include "util/widgets/AppProgress.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QString pointFile(const QString &path, double x0)
{
    std::vector<Tvl::Data::PingResult> pings;
    for (int i = 0; i < 3; ++i)
        pings.push_back(WriterFixtures::makePing(1.7e9 + i, x0 + i + 0.5, 0.5, { { { x0 + i + 0.5, 0.5 }, -5.0 } }));
    EXPECT_TRUE(WriterFixtures::writeResultFile(path, pings));
    return path;
}

// A new project "Quay" beside the files.
AddFilesSetup quayOf(const QTemporaryDir &dir, const QStringList &files)
{
    AddFilesSetup setup;
    setup.parentFolder = dir.path();
    setup.projectName = QStringLiteral("Quay");
    setup.gridCellSize = 1.0;
    setup.newProject = true;
    setup.files = files;
    return setup;
}

// Settings of the test's own in dir, empty.
void scratchSettings(const QTemporaryDir &dir)
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings().clear();
}

// Scratch settings in dir with subfolders included, and thousands of empty folders in tree:
// the walk for a file below them runs while events are processed.
bool subfoldersOver(const QTemporaryDir &dir, const QString &tree)
{
    scratchSettings(dir);
    QSettings().setValue("DiaExportEdits/IncludeSubFolders", true);
    for (int i = 0; i < 3000; ++i) {
        if (!QDir().mkpath(tree + QStringLiteral("/f%1/g").arg(i / 3) + QString::number(i % 3)))
            return false;
    }
    return true;
}

} // namespace

TEST(DiaExportEditsTest, FilesPairedByNameWithTheirRemarks)
{
    // No main window here: the progress display is bound to none (an earlier test's window is gone).
    Tvl::AppUtil::initProgress(nullptr);
    QTemporaryDir dir;
    scratchSettings(dir);
    ASSERT_TRUE(QDir().mkpath(dir.filePath("src")));
    ProjectManagement project;
    AddFilesSetup setup = quayOf(dir, { pointFile(dir.filePath("src/a.tvlres"), 0), pointFile(dir.filePath("src/b.tvlres"), 10) });
    ASSERT_EQ(project.addFiles(setup, nullptr).status, 0);
    // The source of b is gone.
    ASSERT_TRUE(QFile::remove(dir.filePath("src/b.tvlres")));

    DiaExportEdits dialog(project, dir.filePath("src"));
    dialog.OnRefresh();
    ASSERT_EQ(dialog.records().size(), 2u);
    auto *table = dialog.findChild<QTableWidget *>("tableFiles");
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 3)->text(), "--");
    EXPECT_EQ(table->item(1, 3)->text(), "Export File Not Found");
    EXPECT_EQ(dialog.findChild<QLabel *>("lbStatus")->text(), "2 Point Files, 1 Selected, 0 Errors.");
    const auto files = dialog.selectedFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(QDir::cleanPath(files[0].path), QDir::cleanPath(dir.filePath("src/a.tvlres")));
    EXPECT_TRUE(dialog.inputProblem().isEmpty()) << dialog.inputProblem().toStdString();

    qobject_cast<QCheckBox *>(table->cellWidget(1, 0))->click();
    EXPECT_EQ(dialog.findChild<QLabel *>("lbStatus")->text(), "2 Point Files, 2 Selected, 1 Errors.");
    EXPECT_EQ(dialog.inputProblem(),
        "Not all file combinations are valid, e.g. files are missing. Please unselect the invalid files.");
    dialog.OnSelectNone();
    EXPECT_EQ(dialog.findChild<QLabel *>("lbStatus")->text(), "2 Point Files, 0 Selected, 0 Errors.");

    EXPECT_TRUE(DiaExportEdits::takesEdits(1));
    EXPECT_FALSE(DiaExportEdits::takesEdits(3));
    // The single-beam RAAI kinds are written as new files only: their rows say so and are
    // never handed to the export.
    for (const int32_t raai : { 20, 21, 22 }) {
        DiaExportEdits::FileRecord record;
        record.type = raai;
        record.pointFileExists = record.exportFileExists = true;
        record.supported = DiaExportEdits::takesEdits(raai);
        EXPECT_FALSE(record.isValid()) << raai;
        EXPECT_EQ(record.remark(), "Unsupported Format") << raai;
    }
    dialog.reject();
    EXPECT_TRUE(QSettings().contains("DiaExportEdits/CloneFiles"));
    EXPECT_FALSE(QSettings().contains("pointexport_options/disabledSystemCount"));
}

// The files to update copied from an old share: one lies below a folder whose name is not UTF-8,
// where the search cannot reach it; the scan names it instead of only calling it not found.
TEST(DiaExportEditsTest, AnExportFileBelowAFolderNotNamedInUtf8IsNamed)
{
    Tvl::AppUtil::initProgress(nullptr);
    const Tvl::Testing::Utf8FileNames utf8;
    QTemporaryDir dir;
    scratchSettings(dir);
    QSettings().setValue("DiaExportEdits/IncludeSubFolders", true);
    ASSERT_TRUE(QDir().mkpath(dir.filePath("src")));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("exp/ok")));
    const Tvl::Testing::UndecodableCleanup cleanup(dir.filePath("exp"));
    ProjectManagement project;
    AddFilesSetup setup = quayOf(dir, { pointFile(dir.filePath("src/a.tvlres"), 0), pointFile(dir.filePath("src/b.tvlres"), 10) });
    ASSERT_EQ(project.addFiles(setup, nullptr).status, 0);
    ASSERT_TRUE(QFile::copy(dir.filePath("src/a.tvlres"), dir.filePath("exp/ok/a.tvlres")));
    QFile b(dir.filePath("src/b.tvlres"));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    ASSERT_TRUE(Tvl::Testing::makeBytesNamedFolder(dir.filePath("exp"), "Gr\xfcn"));
    ASSERT_TRUE(Tvl::Testing::makeBytesNamedFile(dir.filePath("exp"), "Gr\xfcn/b.tvlres", b.readAll()));

    DiaExportEdits dialog(project, dir.filePath("exp"));
    QStringList boxes;
    {
        Tvl::Testing::MessageBoxNotes notes(boxes);
        dialog.OnRefresh();
    }
    auto *table = dialog.findChild<QTableWidget *>("tableFiles");
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 3)->text(), "--");
    EXPECT_EQ(table->item(1, 3)->text(), "Export File Not Found");
    EXPECT_EQ(boxes,
        QStringList { "Files of " + dir.filePath("exp")
            + " whose names are not valid UTF-8, so that they cannot be opened; rename them to "
              "take them:\nGr\\xFCn/b.tvlres" });
    dialog.reject();
}

// With subfolders included the dialog scans only after a while; a Refresh clicked before then,
// and the box toggled while that scan runs, each wait for the scan under way and the startup
// scan does not follow the user's: one row per file, after the box as it was left, and a row
// the user unchecked stays unchecked.
TEST(DiaExportEditsTest, ScansAskedForDuringAScanWaitForIt)
{
    QTemporaryDir dir;
    const QString tree = dir.filePath("tree");
    ASSERT_TRUE(subfoldersOver(dir, tree));
    ASSERT_TRUE(QDir().mkpath(tree + "/deep/line"));
    ProjectManagement project;
    AddFilesSetup setup = quayOf(dir, { pointFile(tree + "/a.tvlres", 0), pointFile(tree + "/deep/line/b.tvlres", 10) });
    ASSERT_EQ(project.addFiles(setup, nullptr).status, 0);

    QWidget window;
    Tvl::AppUtil::initProgress(&window);
    {
        DiaExportEdits dialog(project, tree, &window);
        dialog.show();
        auto *refresh = dialog.findChild<QPushButton *>("butRefresh");
        auto *subfolders = dialog.findChild<QCheckBox *>("cbIncludeSubFolders");
        ASSERT_NE(refresh, nullptr);
        ASSERT_NE(subfolders, nullptr);
        ASSERT_TRUE(subfolders->isChecked());
        // Due as soon as the Refresh's scan shows its progress: the startup scan, then a click
        // on the box.
        QTimer::singleShot(0, &dialog, &DiaExportEdits::OnStartup);
        QTimer::singleShot(0, subfolders, [subfolders] { subfolders->click(); });
        refresh->click();

        auto *table = dialog.findChild<QTableWidget *>("tableFiles");
        ASSERT_EQ(dialog.records().size(), 2u);
        ASSERT_EQ(table->rowCount(), 2);
        EXPECT_FALSE(subfolders->isChecked());
        // Without subfolders b is looked for in the folder alone.
        EXPECT_EQ(table->item(0, 3)->text(), "--");
        EXPECT_EQ(table->item(1, 3)->text(), "Export File Not Found");
        EXPECT_EQ(QDir::cleanPath(dialog.records()[1].exportFilePath), QDir::cleanPath(tree + "/b.tvlres"));

        // The startup timer comes due after the user's scan: nothing is scanned again.
        qobject_cast<QCheckBox *>(table->cellWidget(0, 0))->click();
        QTest::qWait(400);
        ASSERT_EQ(table->rowCount(), 2);
        EXPECT_FALSE(qobject_cast<QCheckBox *>(table->cellWidget(0, 0))->isChecked());
        EXPECT_EQ(dialog.findChild<QLabel *>("lbStatus")->text(), "2 Point Files, 0 Selected, 0 Errors.");
        EXPECT_FALSE(Tvl::AppUtil::isProgressActive());

        // Ticked again: found below the folder.
        subfolders->click();
        ASSERT_EQ(table->rowCount(), 2);
        EXPECT_EQ(table->item(1, 3)->text(), "--");
        EXPECT_EQ(QDir::cleanPath(dialog.records()[1].exportFilePath),
            QDir::cleanPath(tree + "/deep/line/b.tvlres"));
        dialog.reject();
    }
    Tvl::AppUtil::initProgress(nullptr);
}

namespace {

// Runs what on the first modal widget of type T that shows, looking every 10 ms.
template <typename T, typename F>
void whenShown(QObject *context, F what)
{
    auto *poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, context, [poll, what] {
        if (auto *widget = qobject_cast<T *>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            what(widget);
        }
    });
    poll->start(10);
}

} // namespace

// What the user does while the folder is scanned: Export clicked on the rows shown takes
// those rows or waits; a folder browsed for is scanned after; the progress cancelled leaves
// the rest unmatched, and the next Refresh scans the folder whole.
TEST(DiaExportEditsTest, ExportBrowseAndCancelDuringAScan)
{
    QTemporaryDir dir;
    const QString tree = dir.filePath("tree");
    ASSERT_TRUE(subfoldersOver(dir, tree));
    ASSERT_TRUE(QDir().mkpath(tree + "/zz/line"));
    const QString other = dir.filePath("other");
    ASSERT_TRUE(QDir().mkpath(other));
    ProjectManagement project;
    AddFilesSetup setup = quayOf(dir,
        { pointFile(tree + "/a.tvlres", 0), pointFile(tree + "/zz/line/b.tvlres", 10),
            pointFile(other + "/c.tvlres", 20) });
    ASSERT_EQ(project.addFiles(setup, nullptr).status, 0);
    ASSERT_TRUE(QFile::copy(tree + "/a.tvlres", other + "/a.tvlres"));

    QWidget window;
    Tvl::AppUtil::initProgress(&window);
    {
        DiaExportEdits dialog(project, tree, &window);
        dialog.show();
        dialog.OnStartup();
        auto *refresh = dialog.findChild<QPushButton *>("butRefresh");
        auto *table = dialog.findChild<QTableWidget *>("tableFiles");
        ASSERT_EQ(table->rowCount(), 3);
        // a and b found, c not: the user leaves b out and clicks Export while a
        // Refresh scans.
        qobject_cast<QCheckBox *>(table->cellWidget(1, 0))->click();
        EXPECT_FALSE(qobject_cast<QCheckBox *>(table->cellWidget(2, 0))->isChecked());
        ASSERT_EQ(dialog.selectedFiles().size(), 1u);
        QString refused;
        {
            // Answers a box only while Export is clicked.
            QObject exportClick;
            whenShown<QMessageBox>(&exportClick, [&refused](QMessageBox *box) {
                refused = box->text();
                box->accept();
            });
            QTimer::singleShot(0, &dialog, [&dialog] { dialog.accept(); });
            refresh->click();
        }
        EXPECT_EQ(refused.toStdString(), "");
        // Either the dialog stays open, or it closed on the rows the user chose.
        if (dialog.result() == QDialog::Accepted) {
            ASSERT_EQ(dialog.selectedFiles().size(), 1u);
            EXPECT_EQ(dialog.selectedFiles()[0].fileId, dialog.records()[0].id);
        } else {
            EXPECT_TRUE(dialog.isVisible());
        }
        dialog.show();

        // Browse while a Refresh scans: the folder chosen is scanned after.
        whenShown<QFileDialog>(&dialog, [other](QFileDialog *files) {
            // Typed whole, as the folder list of the dialog fills in a thread of its own.
            auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(other);
            static_cast<QDialog *>(files)->accept();
        });
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.findChild<QPushButton *>("butBrowse")->click(); });
        refresh->click();
        auto *folder = dialog.findChild<QLineEdit *>("edtFolder");
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return QDir::cleanPath(folder->text()) == QDir::cleanPath(other)
                && !Tvl::AppUtil::isProgressActive();
        }, 10000));
        ASSERT_EQ(table->rowCount(), 3);
        ASSERT_EQ(dialog.records().size(), 3u);
        EXPECT_EQ(QDir::cleanPath(dialog.records()[0].exportFilePath), QDir::cleanPath(other + "/a.tvlres"));
        EXPECT_EQ(QDir::cleanPath(dialog.records()[2].exportFilePath), QDir::cleanPath(other + "/c.tvlres"));
        EXPECT_EQ(table->item(0, 3)->text(), "--");
        EXPECT_EQ(table->item(1, 3)->text(), "Export File Not Found");
        EXPECT_EQ(table->item(2, 3)->text(), "--");
        EXPECT_FALSE(Tvl::AppUtil::isProgressActive());

        // Back to the tree; its progress cancelled while b is looked for below it.
        dialog.findChild<QLineEdit *>("edtFolder")->setText(tree);
        QTimer::singleShot(0, &window, [&window] {
            auto *progress = window.findChild<QProgressDialog *>();
            ASSERT_NE(progress, nullptr);
            auto *cancel = progress->findChild<QPushButton *>();
            ASSERT_NE(cancel, nullptr);
            cancel->click();
        });
        refresh->click();
        ASSERT_EQ(table->rowCount(), 3);
        EXPECT_FALSE(Tvl::AppUtil::isProgressActive());
        EXPECT_EQ(QDir::cleanPath(dialog.records()[1].exportFilePath), QDir::cleanPath(tree + "/b.tvlres"));
        EXPECT_EQ(table->item(1, 3)->text(), "Export File Not Found");
        // The next Refresh looks below the folder again.
        refresh->click();
        EXPECT_EQ(QDir::cleanPath(dialog.records()[1].exportFilePath), QDir::cleanPath(tree + "/zz/line/b.tvlres"));
        EXPECT_EQ(table->item(1, 3)->text(), "--");
        dialog.reject();
    }
    Tvl::AppUtil::initProgress(nullptr);
}

// The session manager ends the session (commitDataRequest closes the project) while the Export
// Edits dialog walks the thousands of folders below the one chosen: the scan stops as by its
// Cancel, the dialog ends without an export, and then the project closes.
TEST(DiaExportEditsTest, TheProjectClosedDuringAScanEndsTheDialog)
{
    QTemporaryDir dir;
    const QString tree = dir.filePath("tree");
    ASSERT_TRUE(subfoldersOver(dir, tree));
    ASSERT_TRUE(QDir().mkpath(tree + "/zz/line"));
    const QString index = makeQuayProject(dir.path(),
        { pointFile(tree + "/zz/line/a.tvlres", 0), pointFile(tree + "/zz/line/b.tvlres", 10) });
    ASSERT_FALSE(index.isEmpty());
    auto prompt = std::make_shared<Tvl::Testing::YesNoPrompt>();
    {
        MainWindow window(prompt);
        ASSERT_TRUE(window.loadProject(index));
        QAction *exportEdits = window.findChild<QAction *>("actionExport_EditsToSourceFiles");
        ASSERT_NE(exportEdits, nullptr);

        // The folder is the tree, set before the scan that the dialog starts once shown, as
        // Browse sets it. Once the walk for the first file shows its progress the session
        // ends; a dialog still shown after its scan, or a scan that ended first, is noted and
        // the dialog closed.
        bool ended = false;
        bool leftOpen = false;
        bool missed = false;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *dialog = window.findChild<DiaExportEdits *>();
            if (dialog == nullptr || !dialog->isVisible())
                return;
            auto *folder = dialog->findChild<QLineEdit *>("edtFolder");
            if (folder->text() != tree)
                folder->setText(tree);
            auto *progress = window.findChild<QProgressDialog *>();
            if (!ended && progress != nullptr && progress->labelText().startsWith("Scanning subfolders")) {
                ended = true;
                // The slot takes no argument, so the manager is never read.
                alignas(std::max_align_t) char manager[256] = {};
                QMetaObject::invokeMethod(qApp, "commitDataRequest", Qt::DirectConnection,
                    QGenericArgument("QSessionManager&", manager));
            } else if (!Tvl::AppUtil::isProgressActive() && (ended || dialog->records().size() == 2)) {
                (ended ? leftOpen : missed) = true;
                dialog->reject();
            }
        });
        poll.start();
        exportEdits->setEnabled(true);
        exportEdits->trigger();
        poll.stop();
        // The close follows once the dialog, ended as by Cancel, has returned.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.projectIsOpen(); }, 10000));
        EXPECT_TRUE(ended);
        EXPECT_FALSE(missed);
        EXPECT_FALSE(leftOpen);
        EXPECT_FALSE(window.projectIsOpen());
        EXPECT_EQ(window.findChild<DiaExportEdits *>(), nullptr);
        EXPECT_FALSE(Tvl::AppUtil::isProgressActive());
        EXPECT_TRUE(prompt->messages.isEmpty()) << prompt->messages.join('|').toStdString();
    }
    Tvl::AppUtil::initProgress(nullptr);
}

// The project closes while the dialog waits with its rows shown: Export ends the dialog as
// Cancel, so nothing of the project that is gone is exported.
TEST(DiaExportEditsTest, ExportAfterTheProjectClosedEndsTheDialog)
{
    Tvl::AppUtil::initProgress(nullptr);
    QTemporaryDir dir;
    scratchSettings(dir);
    ASSERT_TRUE(QDir().mkpath(dir.filePath("src")));
    ProjectManagement project;
    AddFilesSetup setup = quayOf(dir, { pointFile(dir.filePath("src/a.tvlres"), 0) });
    ASSERT_EQ(project.addFiles(setup, nullptr).status, 0);
    DiaExportEdits dialog(project, dir.filePath("src"));
    dialog.OnStartup();
    ASSERT_EQ(dialog.selectedFiles().size(), 1u);
    ASSERT_TRUE(project.closeProject());
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// The project closes and another one opens in the same session while the dialog waits with
// its rows shown: Export ends the dialog as Cancel, so no row of the project that is gone is
// exported into the one now open.
TEST(DiaExportEditsTest, ExportAfterAnotherProjectOpenedEndsTheDialog)
{
    Tvl::AppUtil::initProgress(nullptr);
    QTemporaryDir dir;
    scratchSettings(dir);
    ASSERT_TRUE(QDir().mkpath(dir.filePath("src")));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("other")));
    const QString otherIndex = makeQuayProject(
        dir.filePath("other"), { pointFile(dir.filePath("other/b.tvlres"), 10) });
    ASSERT_FALSE(otherIndex.isEmpty());
    ProjectManagement project;
    AddFilesSetup setup = quayOf(dir, { pointFile(dir.filePath("src/a.tvlres"), 0) });
    ASSERT_EQ(project.addFiles(setup, nullptr).status, 0);
    DiaExportEdits dialog(project, dir.filePath("src"));
    dialog.OnStartup();
    ASSERT_EQ(dialog.selectedFiles().size(), 1u);
    ASSERT_TRUE(project.closeProject());
    ASSERT_EQ(project.openProject(otherIndex, nullptr) & ProjectManagement::OpenIndexFailed, 0);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ASSERT_TRUE(project.closeProject());
}
