/*
 * Starts the Orvix main window as the application does and checks what survives a close and a new
 * start: settings, window geometry, splitter sizes and a damaged settings file. The fixture points
 * HOME at a temporary folder before the application is initialised, so each QSettings made later
 * reads and writes there. Prompt, help opener and about box are recording objects handed over in
 * the setup and shared with the fixture, so a test can read them while the window lives.
 */
#include "util/widgets/AppStartup.h"
#include "mainwindow/Orvix.h"
#include "platform/desktop/IUrlOpener.h"
#include "testing/OpenMessageBoxes.h"
#include "util/widgets/IAboutPresenter.h"
#include "util/widgets/IUserPrompt.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace AppUtil = Tvl::AppUtil;

namespace {

class SilentPrompt : public Tvl::Util::IUserPrompt
{
public:
    void inform(QMessageBox::Icon, const QString &, const QString &text) override
    {
        shown.push_back(text);
    }
    QMessageBox::StandardButton ask(QMessageBox::Icon, const QString &, const QString &text,
        QMessageBox::StandardButtons) override
    {
        shown.push_back(text);
        return QMessageBox::No;
    }
    QStringList shown;
};

class RecordingOpener : public Tvl::Platform::IUrlOpener
{
public:
    bool openUrl(const QUrl &url) override
    {
        opened.push_back(url);
        // Reports success, so the caller takes the manual as opened while no viewer starts.
        return true;
    }
    std::vector<QUrl> opened;
};

class RecordingAbout : public AppUtil::IAboutPresenter
{
public:
    void present(const QString &, const QString &text, const QStringList &, const QIcon &,
        QWidget *) override
    {
        texts.push_back(text);
    }
    QStringList texts;
};

// Orvix as its entry starts it, with a scratch HOME and stand-ins for the help and about box.
class OrvixStartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        oldHome = qgetenv("HOME");
        // HOME has to change before initApplication, which settles where the settings lie. The
        // assertion after it stops the test if they would still go to a folder outside the scratch
        // one.
        qputenv("HOME", QFile::encodeName(home.path()));
        EXPECT_TRUE(AppUtil::initApplication(QStringLiteral("Orvix"), true, true));
        ASSERT_TRUE(QSettings().fileName().startsWith(home.path()));
        manual = home.filePath(QStringLiteral("OrvixHelp.pdf"));
        QFile file(manual);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
    }
    void TearDown() override { qputenv("HOME", oldHome); }

    std::unique_ptr<Orvix> start()
    {
        OrvixSetup setup;
        // Keeps the single instance guard inside the scratch folder, apart from that of an Orvix
        // running on the same machine.
        setup.instanceMutexFolder = home.path();
        setup.prompt = prompt;
        setup.helpDocument = manual;
        setup.helpOpener = opener;
        setup.aboutPresenter = about;
        return std::make_unique<Orvix>(setup);
    }

    // Removed with its contents when the fixture is destroyed. The test framework makes a new
    // fixture for each test, so no test finds the settings of another.
    QTemporaryDir home;
    QByteArray oldHome;
    QString manual;
    std::shared_ptr<SilentPrompt> prompt = std::make_shared<SilentPrompt>();
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    std::shared_ptr<RecordingAbout> about = std::make_shared<RecordingAbout>();
};

// A display docked in the window with a named splitter of two panes, as a profile display has.
QSplitter *addDisplay(Orvix &window)
{
    auto *dock = new QDockWidget(QStringLiteral("Profile"), &window);
    // Qt matches saved dock state by object name, so the dock and the splitter need the same names
    // in each run for their layout to be found again.
    dock->setObjectName(QStringLiteral("ProfileDock"));
    auto *splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(QStringLiteral("ProfileSplitter"));
    splitter->addWidget(new QLabel(QStringLiteral("plot")));
    splitter->addWidget(new QLabel(QStringLiteral("table")));
    dock->setWidget(splitter);
    window.addDockWidget(Qt::BottomDockWidgetArea, dock);
    return splitter;
}

} // namespace

TEST_F(OrvixStartupTest, SettingsLieInTheSuitesFolder)
{
    {
        // The inner scope destroys the window before the file is examined, so whatever is written
        // at the close or in the destructor is already there.
        std::unique_ptr<Orvix> window = start();
        window->show();
        window->close();
    }
    const QString ini = QSettings().fileName();
    EXPECT_EQ(QFileInfo(ini).absolutePath(), AppUtil::appSettingsFolder(false));
    EXPECT_EQ(QFileInfo(ini).fileName(), QStringLiteral("Orvix.ini"));
    EXPECT_TRUE(QFile::exists(ini));
    EXPECT_TRUE(QSettings().contains(QStringLiteral("Layout/Orvix/Layout/GeometryBytes")));
}

// A damaged Orvix.ini (a block of zeros) is copied aside at the start and Orvix tells where;
// the close writes what was read and the window's layout in its place, never over the copy.
TEST_F(OrvixStartupTest, AnUnreadableSettingsFileIsKeptAsideAndTold)
{
    const QString ini = QSettings().fileName();
    const QByteArray damaged
        = "[Test]\nKept=yes\n" + QByteArray(4096, '\0') + "\n[Test2]\nAlso=1\n";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ini).absolutePath()));
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(damaged), damaged.size());
    }
    // SetUp has already initialised the application once, before the damaged file existed. This
    // second call is the one that meets it, moves it aside and tells the user.
    EXPECT_TRUE(AppUtil::initApplication(QStringLiteral("Orvix"), true, true));
    // This notice comes as a message box at initialisation, before a window and its prompt exist;
    // the prompt is checked to be empty at the end.
    const QStringList told = Tvl::Testing::takeOpenMessageBoxes();
    const QStringList aside = QFileInfo(ini).dir().entryList(
        { QStringLiteral("Orvix.ini.unreadable-*") }, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    const QString asidePath = QFileInfo(ini).dir().filePath(aside.front());
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.front().toStdString(),
        (QStringLiteral("Orvix: Orvix could not read all of its settings in ") + ini
            + QStringLiteral(": line 3: bytes of zero. It is kept as ") + asidePath + QStringLiteral("; a new ")
            + ini + QStringLiteral(" holds what is added from now on."))
            .toStdString());
    {
        std::unique_ptr<Orvix> window = start();
        window->show();
        window->close();
    }
    QFile copy(asidePath);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // The copy has to stay identical byte for byte after a full start and close.
    EXPECT_EQ(copy.readAll(), damaged);
    // Keys from both sides of the zeros must be in the new file, next to the layout written by the
    // close.
    QSettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("Test/Kept")).toString(), QStringLiteral("yes"));
    EXPECT_EQ(settings.value(QStringLiteral("Test2/Also")).toInt(), 1);
    EXPECT_TRUE(settings.contains(QStringLiteral("Layout/Orvix/Layout/GeometryBytes")));
    EXPECT_TRUE(prompt->shown.isEmpty()) << prompt->shown.join('|').toStdString();
}

TEST_F(OrvixStartupTest, GeometryAndSplitterSizesComeBack)
{
    // Within the test screen (800 x 600): windows fit their screen.
    const QRect geometry(60, 50, 700, 500);
    QList<int> sizes;
    {
        std::unique_ptr<Orvix> window = start();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->setGeometry(geometry);
        QSplitter *splitter = addDisplay(*window);
        QApplication::processEvents();
        const QList<int> before = splitter->sizes();
        const int total = before.value(0) + before.value(1);
        ASSERT_GT(total, 100);
        // The second pane gets 80 pixels and the first the rest; the total above 100 checked
        // before leaves the first more than 20. The sizes are read back because a splitter may
        // adjust what it is given.
        splitter->setSizes({ total - 80, 80 });
        sizes = splitter->sizes();
        // If the sizes equalled the default ones, the comparison after the restart would pass
        // without anything being restored.
        ASSERT_NE(sizes, before);
        window->close();
    }
    std::unique_ptr<Orvix> window = start();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(window->geometry(), geometry);
    // The display comes back with its dock; the layout is then applied as at start-up.
    QSplitter *splitter = addDisplay(*window);
    // The display was not there when the second window started, so its splitter could not take its
    // sizes then. Applying the settings once more reaches it, and must leave the window's geometry
    // as it was.
    window->restoreSettings();
    QApplication::processEvents();
    EXPECT_EQ(splitter->sizes(), sizes);
    EXPECT_EQ(window->geometry(), geometry);
}

TEST_F(OrvixStartupTest, F1AsksForTheManual)
{
    std::unique_ptr<Orvix> window = start();
    window->show();
    window->activateWindow();
    // Qt shortcuts work in the active window only, so the key is sent after activation is
    // confirmed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window->windowHandle(), Qt::Key_F1);
    ASSERT_EQ(opener->opened.size(), 1u);
    EXPECT_EQ(opener->opened.front().toLocalFile(), manual);
}

TEST_F(OrvixStartupTest, HelpMenuAboutShowsTheFiveLines)
{
    std::unique_ptr<Orvix> window = start();
    auto *action = window->findChild<QAction *>(QStringLiteral("actionAbout"));
    ASSERT_NE(action, nullptr);
    action->trigger();
    ASSERT_EQ(about->texts.size(), 1);
    const QStringList lines = about->texts.front().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("Version ")));
    EXPECT_EQ(lines.at(2), QStringLiteral("Tarvelin"));
    EXPECT_EQ(lines.at(4),
        QStringLiteral("CPU (logical) cores: ") + QString::number(QThread::idealThreadCount()));
}
