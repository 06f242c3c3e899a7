#include "dialogs/DiaSelectProject.h"

#include "wizard/NewProjectWizard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <utime.h>

namespace {

void touch(const QString &path, qint64 secondsSince1970 = 0)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("x");
    f.close();
    if (secondsSince1970 > 0) {
        utimbuf times { secondsSince1970, secondsSince1970 };
        ::utime(QFile::encodeName(path).constData(), &times);
    }
}

// Calls the handler with each modal window that opens on top of the dialog under test,
// until the handler closes it.
class ModalHandler : public QObject
{
public:
    ModalHandler(QWidget *under, std::function<void(QWidget *)> handler)
        : m_under(under)
        , m_handler(std::move(handler))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal != m_under)
                m_handler(modal);
        });
        m_timer.start(20);
    }

private:
    QWidget *m_under;
    std::function<void(QWidget *)> m_handler;
    QTimer m_timer;
};

// Ends the wizard as its last page would, without walking the pages.
void finish(NewProjectWizard *wizard)
{
    wizard->QDialog::done(QDialog::Accepted);
}

class SelectProjectTest : public ::testing::Test
{
protected:
    void SetUp() override { QSettings().clear(); }
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(SelectProjectTest, WithoutExistingRecentFilesNothingIsChosen)
{
    DiaSelectProject dialog({ path("gone.prj") });
    EXPECT_EQ(dialog.windowTitle(), "Select Project");
    EXPECT_EQ(dialog.recentList()->count(), 0);
    EXPECT_FALSE(dialog.findChild<QPushButton *>("btnOpen")->isEnabled());
    EXPECT_TRUE(dialog.projectFile().isEmpty());
    EXPECT_EQ(dialog.lastFolder(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_EQ(dialog.lastCodec(), 9);
    EXPECT_FALSE(dialog.isNewProject());
}

TEST_F(SelectProjectTest, NewestExistingProjectComesFirstAndIsChosen)
{
    QDir(dir.path()).mkdir("b");
    touch(path("a.prj"));
    touch(path("b/b.prj"));
    DiaSelectProject dialog({ path("a.prj"), path("b/b.prj"), path("gone.prj") });
    ASSERT_EQ(dialog.recentList()->count(), 2);
    EXPECT_EQ(dialog.recentList()->item(0)->text(), QDir::toNativeSeparators(path("b/b.prj")));
    EXPECT_EQ(dialog.recentList()->item(1)->text(), QDir::toNativeSeparators(path("a.prj")));
    EXPECT_EQ(dialog.projectFile(), path("b/b.prj"));
    EXPECT_EQ(dialog.lastFolder(), path("b"));
    EXPECT_TRUE(dialog.findChild<QPushButton *>("btnOpen")->isEnabled());
    dialog.recentList()->clearSelection();
    EXPECT_TRUE(dialog.projectFile().isEmpty());
    EXPECT_FALSE(dialog.findChild<QPushButton *>("btnOpen")->isEnabled());
}

TEST_F(SelectProjectTest, DoubleClickAcceptsWithThatRowAndStoresTheCodec)
{
    touch(path("a.prj"));
    touch(path("b.prj"));
    QSettings().setValue("DiaSelectProject/LastCodec", 4);
    DiaSelectProject dialog({ path("a.prj"), path("b.prj") });
    EXPECT_EQ(dialog.lastCodec(), 4);
    dialog.show();
    QListWidgetItem *second = dialog.recentList()->item(1);
    second->setSelected(true);
    dialog.recentList()->setCurrentItem(second);
    emit dialog.recentList()->itemDoubleClicked(second);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.projectFile(), path("a.prj"));
    QSettings settings;
    EXPECT_EQ(settings.value("DiaSelectProject/LastCodec").toInt(), 4);
    EXPECT_TRUE(settings.contains("DiaSelectProject/geometry"));
}

TEST_F(SelectProjectTest, BrowseOffersProjectFilesAndAccepts)
{
    touch(path("Harbour.prj"));
    DiaSelectProject dialog({});
    QString filter;
    QString caption;
    dialog.setFileChooser([&](const QString &title, const QString &, const QString &filters) {
        caption = title;
        filter = filters;
        return path("Harbour.prj");
    });
    dialog.onBrowseProjectFile();
    EXPECT_EQ(caption, "Open Project File");
    EXPECT_EQ(filter, "Corvane Project (*.prj)");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.projectFile(), path("Harbour.prj"));
    EXPECT_EQ(dialog.lastFolder(), dir.path());
}

TEST_F(SelectProjectTest, FailedProjectSaveIsReportedAndTheDialogStays)
{
    // A folder that cannot be made: a file stands in its place.
    touch(path("blocked"));
    DiaSelectProject dialog({});
    dialog.show();
    QString message;
    ModalHandler handler(&dialog, [&](QWidget *modal) {
        if (auto *wizard = qobject_cast<NewProjectWizard *>(modal)) {
            wizard->record().rawFiles = QStringList { path("line1.s7k") };
            wizard->record().projectFile = path("blocked/Harbour.prj");
            finish(wizard);

        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            message = box->text();
            box->accept();
        }
    });
    dialog.onNewWizard();
    EXPECT_EQ(message, "Unable to create project file. Check writing rights on folder please.");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.isNewProject());
    EXPECT_TRUE(dialog.projectFile().isEmpty());
}

TEST_F(SelectProjectTest, CancelledWizardChangesNothing)
{
    touch(path("a.prj"));
    DiaSelectProject dialog({ path("a.prj") });
    ModalHandler handler(&dialog, [&](QWidget *modal) {
        if (auto *wizard = qobject_cast<NewProjectWizard *>(modal)) {
            wizard->record().rawFileType = 3;
            wizard->reject();
        }
    });
    dialog.onNewWizard();
    EXPECT_EQ(dialog.projectFile(), path("a.prj"));
    EXPECT_EQ(dialog.lastCodec(), 9);
    EXPECT_EQ(dialog.lastFolder(), dir.path());
    EXPECT_FALSE(dialog.isNewProject());
}

TEST_F(SelectProjectTest, NewProjectIsWrittenWithItsFilesInTimeOrder)
{
    QDir(dir.path()).mkdir("raw");
    // Creation times are now, later than these modification times: those decide.
    touch(path("raw/late.s7k"), 1600000200);
    touch(path("raw/early.s7k"), 1600000100);
    DiaSelectProject dialog({});
    ModalHandler handler(&dialog, [&](QWidget *modal) {
        if (auto *wizard = qobject_cast<NewProjectWizard *>(modal)) {
            sNewProject &r = wizard->record();
            EXPECT_EQ(r.rawFileType, 9);
            r.rawFiles = QStringList { path("raw/late.s7k"), path("raw/early.s7k") };
            r.folder = path("raw");
            r.rawFileType = 5;
            r.svpSource = 1;
            r.svpFile = path("raw/cast.svp");
            r.setupFile = path("raw/vessel.xml");
            r.calibrateMultibeam = false;
            r.blockRangeMin = 2.0;
            r.blockRangeMax = 80.0;
            r.projectFile = path("Harbour.prj");
            finish(wizard);
        }
    });
    dialog.onNewWizard();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.isNewProject());
    EXPECT_EQ(dialog.projectFile(), path("Harbour.prj"));
    EXPECT_EQ(dialog.lastCodec(), 5);
    EXPECT_EQ(dialog.lastFolder(), path("raw"));
    QSettings written(path("Harbour.prj"), QSettings::IniFormat);
    EXPECT_EQ(written.value("XTFFiles/XTFFile-1").toString(), path("raw/early.s7k"));
    EXPECT_EQ(written.value("XTFFiles/XTFFile-2").toString(), path("raw/late.s7k"));
    EXPECT_TRUE(written.value("XTFFiles/XTFFileEnabled-1").toBool());
    // Profiles from the raw files: no profile file.
    EXPECT_EQ(written.value("General/SvpSource").toInt(), 1);
    EXPECT_TRUE(written.value("SVPFiles/SVPFile-1").toString().isEmpty());
    EXPECT_EQ(written.value("General/SetupFile").toString(), path("raw/vessel.xml"));
    EXPECT_FALSE(written.value("RawDataBlocking/BlockAllLaserData").toBool());
    EXPECT_DOUBLE_EQ(written.value("RawDataBlocking/BlockRangeMax").toDouble(), 80.0);
    EXPECT_EQ(QSettings().value("DiaSelectProject/LastCodec").toInt(), 5);
}

} // namespace
