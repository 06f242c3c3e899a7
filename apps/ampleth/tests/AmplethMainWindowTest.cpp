/*
 * Drives the Ampleth main window without a user: the fixture answers the file dialogs and the save
 * question from its own fields and records what the window asked or reported. A test builds a
 * window, scripts it, sets the answers and calls the window's actions, then checks title, table
 * rows, questions and settings. Settings live in a temporary folder, so several windows within one
 * test share them as successive runs of the program would. The last tests show the window on
 * screens of given sizes and check that it fits or scrolls.
 */
#include "mainwindow/AmplethMainWindow.h"

#include "editor/SvpCollectionEditorWidget.h"
#include "FramedScreenTests.h"
#include "testing/ShownOnScreen.h"
#include "testing/WidgetScreenshot.h"
#include "util/widgets/ScreenFit.h"
#include "util/widgets/ScreenFitFilter.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Holds the answers and the records outside the window, so one test can run several windows in
// turn against the same folder, settings and lists of questions.
class AmplethTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The name, format and path have to be set before a window or a test makes a default
        // QSettings, which takes its file from them. With the path inside dir, the user's own
        // settings stay untouched and each test begins without recent files.
        QCoreApplication::setApplicationName(QStringLiteral("Ampleth"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("cfg"));
    }

    void script(AmplethMainWindow &w)
    {
        // The answers are read when the window asks, not when script() runs, so a test may change
        // them between two actions. The window must not outlive the fixture, whose address the
        // functions hold.
        w.chooseOpenFile = [this](const QString &, const QString &, const QString &) {
            return openAnswer;
        };
        w.chooseSaveFile = [this](const QString &start, const QString &) {
            // Keeps the path the window offers, so that a test can check the proposal apart from
            // the answer given.
            proposed = start;
            return saveAnswer;
        };
        w.askSave = [this](const QString &text) {
            questions << text;
            return saveChoice;
        };
        w.showCritical = [this](const QString &text) { criticals << text; };
    }

    QTemporaryDir dir;
    QString openAnswer;
    QString saveAnswer;
    QString proposed;
    // Cancel is the answer until a test changes it, so closing a modified window is refused by
    // default.
    QMessageBox::StandardButton saveChoice = QMessageBox::Cancel;
    QStringList questions;
    QStringList criticals;
};

} // namespace

TEST_F(AmplethTest, StartsUntitledAndNewCountsAsUnsaved)
{
    AmplethMainWindow w;
    script(w);
    w.start(QString());
    EXPECT_EQ(w.windowTitle(), "Untitled[*] - Ampleth");
    EXPECT_FALSE(w.isWindowModified());
    EXPECT_EQ(w.editor()->table()->rowCount(), 0);
    // The untouched empty window is replaced without a question, yet the new collection of one
    // profile counts as modified at once.
    w.newCollection();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(w.isWindowModified());
    EXPECT_EQ(w.editor()->table()->rowCount(), 1);
    // Cancel in the save question keeps the window open; the same call after Discard closes it.
    EXPECT_FALSE(w.close());
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0],
        "The document 'Untitled' has been modified.\nDo you want to save your changes?");
    saveChoice = QMessageBox::Discard;
    EXPECT_TRUE(w.close());
}

TEST_F(AmplethTest, OpenAddSaveReopenKeepsTheProfiles)
{
    const QString path = dir.filePath("survey.tvlsvp");
    {
        AmplethMainWindow w;
        script(w);
        w.start(QString());
        w.newCollection();
        w.editor()->addNewProfile();
        saveAnswer = path;
        // Read before the save, because saving moves this folder to that of the saved file, and
        // the proposed name was built from the old one.
        const QString folderBefore = w.editor()->lastImportFolder();
        ASSERT_TRUE(w.save());
        EXPECT_EQ(proposed, folderBefore + "/Untitled");
        EXPECT_EQ(w.windowTitle(), "survey.tvlsvp[*] - Ampleth");
        EXPECT_FALSE(w.isWindowModified());
        EXPECT_EQ(w.editor()->lastImportFolder(), dir.path());
        EXPECT_FALSE(Tvl::Testing::screenshot(w, QStringLiteral("ampleth_window")).isNull());
        EXPECT_TRUE(w.close());
    }
    // The first window is gone by now, so the folder can only come from the settings it left
    // behind.
    EXPECT_EQ(QSettings().value("LastImportFolder").toString(), dir.path());
    AmplethMainWindow again;
    script(again);
    again.start(path);
    // One profile came from newCollection and one from addNewProfile, which gives two rows, the
    // second with ID 2.
    EXPECT_EQ(again.editor()->table()->rowCount(), 2);
    EXPECT_EQ(again.editor()->getCollection().getProfiles()[1].getId(), 2);
    EXPECT_FALSE(again.isWindowModified());
}

TEST_F(AmplethTest, AFileThatIsNoCollectionIsReported)
{
    const QString bad = dir.filePath("bad.tvlsvp");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a collection");
    file.close();
    AmplethMainWindow w;
    script(w);
    w.start(QString());
    openAnswer = bad;
    w.openCollection();
    // Comparing the whole list also proves that the failure was reported once and not repeated.
    EXPECT_EQ(criticals, QStringList { "Failed to read SVP Collection file, please check format." });
    EXPECT_EQ(w.windowTitle(), "Untitled[*] - Ampleth");
    EXPECT_FALSE(w.isWindowModified());
    // A file that could not be read must not enter the recent files, and here not even an empty
    // list was written.
    EXPECT_FALSE(QSettings().contains("recentFileList/size"));
}

TEST_F(AmplethTest, SevenRecentFilesShowFiveAndStayStored)
{
    QStringList paths;
    // Each round uses a window of its own, so the list can grow to seven only if every window adds
    // to what the earlier ones stored.
    for (int i = 1; i <= 7; ++i) {
        const QString path = dir.filePath(QStringLiteral("c%1.tvlsvp").arg(i));
        paths << path;
        AmplethMainWindow w;
        script(w);
        w.start(QString());
        w.newCollection();
        saveAnswer = path;
        ASSERT_TRUE(w.saveAs());
        saveChoice = QMessageBox::Discard;
        w.close();
    }
    AmplethMainWindow w;
    w.updateRecentMenu();
    int shown = 0;
    for (int i = 0; i < AmplethMainWindow::RecentShown; ++i)
        shown += w.recentAction(i)->isVisible();
    // Seven paths are stored but only RecentShown actions exist, so c7 down to c3 are in the menu,
    // the newest first.
    EXPECT_EQ(shown, 5);
    EXPECT_EQ(w.recentAction(0)->text(), "&1 c7.tvlsvp");
    EXPECT_EQ(w.recentAction(0)->data().toString(), paths.last());
    QSettings settings;
    // The call returns the stored number of entries, so it shows that c1 and c2 are kept although
    // the menu leaves them out.
    EXPECT_EQ(settings.beginReadArray("recentFileList"), 7);
    settings.endArray();
}

// The 1280x720 of room a 1920x1080 laptop screen at 150 % leaves: the main window, whose least
// size is that of its editor and tables, opens within it with every button on the screen.
TEST_F(AmplethTest, TheMainWindowFitsALaptopScreen)
{
    AmplethMainWindow w;
    script(w);
    EXPECT_TRUE(Tvl::Testing::shownOnScreen(w, QSize(1280, 720), QStringLiteral("ampleth_1280x720")));
}

// Screens smaller than the window's least size: at 800x600 it is no wider than the screen and
// scrolls its content both ways; at 1280x720, where the content's width fits, it scrolls only up
// and down, with no bar across content that fits.
TEST_F(AmplethTest, OnSmallScreensTheMainWindowScrollsOnlyWhereItsContentDoesNotFit)
{
    for (const QSize &size : { QSize(800, 600), QSize(1280, 720) }) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        AmplethMainWindow w;
        script(w);
        Tvl::Util::ScreenFitFilter filter(nullptr);
        // Installed on the application, the filter sees the events of its windows; it is in place
        // before the window is used and taken off at the end, so the next size starts with a fresh
        // one.
        qApp->installEventFilter(&filter);
        const Tvl::Testing::ScreenSize screen(size);
        Tvl::Testing::screenshot(w, QStringLiteral("ampleth_scrolled_%1x%2").arg(size.width()).arg(size.height()));
        // Read while the screen object of this round still lives, and compared with the frame's
        // rectangle, so title bar and borders have to fit as well.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(area.contains(w.frameGeometry())) << w.frameGeometry().width() << "x" << w.frameGeometry().height();
        const auto *scroll = w.findChild<Tvl::Util::FieldsScrollArea *>();
        ASSERT_NE(scroll, nullptr);
        const QSize least = scroll->widget()->minimumSizeHint();
        const QSize seen = scroll->viewport()->size();
        // The bar has to be there exactly when the content's least width exceeds the view. With
        // 980 px of content, a view inside an 800 px screen needs it and one 1280 px wide does
        // not.
        EXPECT_EQ(scroll->horizontalScrollBar()->isVisible(), least.width() > seen.width())
            << "content " << least.width() << " wide in a view of " << seen.width();
        // For the height the content's actual size counts, not its least size, as the content may
        // be laid out taller than it must be.
        EXPECT_EQ(scroll->verticalScrollBar()->isVisible(), scroll->widget()->height() > seen.height());
        // Its content is 980 px at the least.
        EXPECT_EQ(scroll->horizontalScrollBar()->isVisible(), size.width() == 800);
        w.close();
        qApp->removeEventFilter(&filter);
    }
}

namespace {

using AmplethOnFramedScreen = Tvl::Testing::OnFramedScreenOf<AmplethTest>;

} // namespace

// On laptop screens whose window manager frames the window: its frame and buttons on them.
TVL_FRAMED_SCREENS_RUN(AmplethOnFramedScreen)

TEST_F(AmplethOnFramedScreen, TheMainWindow)
{
    AmplethMainWindow w;
    script(w);
    EXPECT_TRUE(Tvl::Testing::framedOnScreen(w, shot(QStringLiteral("ampleth"))));
}
