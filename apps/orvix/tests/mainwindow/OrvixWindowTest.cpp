/*
 * Drives the whole main window against a temporary folder and checks what a user or another module
 * would notice: titles, prompts, bus messages, saved files and restored layouts. The fixture
 * redirects settings and the instance mutex into that folder and hands each window a prompt that
 * records its calls and answers at once, so no message box from it can stall a run. A test fills a
 * StartupRequest, builds the window with start() and then lets the event loop run, because much of
 * the start-up and the bus delivery happens after the constructor returns. Choices that must hold
 * at start, such as settings, display sets and shared folders, have to be in place before start()
 * is called. Several tests also touch process-wide state, such as the default settings format, the
 * online grid and the shared data folder, and set it back for the tests after them.
 */
#include "ScratchWindowSetup.h"

#include "acquisition/bus/IModuleInterface.h"
#include "acquisition/bus/MessageCenterImpl.h"
#include "acquisition/formatting/Control.h"
#include "acquisition/items/EsProcSettingsChangeRequest.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "acquisition/items/RawDataStatus.h"
#include "data/ItemId.h"
#include "data/results/LineOffsetResult.h"
#include "display/DiaManageDisplaySet.h"
#include "display/DisplayHandling.h"
#include "display/DisplayToolBar.h"
#include "display/DisplayTypes.h"
#include "display/OXDockPanel.h"
#include "displays/echosounder/DiaESBlocking.h"
#include "mainwindow/Orvix.h"
#include "mainwindow/SingleInstance.h"
#include "mainwindow/StatusBar.h"
#include "modules/IExternalProcess.h"
#include "modules/ModuleBase.h"
#include "modules/ModuleContainer.h"
#include "onlinegrid/GridHandling.h"
#include "platform/docking/DockPanelManager.h"
#include "surveyconfig/Creator.h"
#include "testing/FullDisk.h"
#include "testing/ReferenceTool.h"
#include "testing/ScopedHome.h"
#include "testing/WidgetScreenshot.h"
#include "tools/DiaBarCheck.h"
#include "tools/DiaCalibrate.h"
#include "util/FilePaths.h"
#include "util/IniSettings.h"
#include "util/TextFiles.h"
#include "util/widgets/IUserPrompt.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QProcess>
#include <QSettings>
#include <QTimer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

using namespace Tvl;
using Tvl::SurveyConfig::SurveyConfiguration;

namespace {

// One call to the prompt, kept in the order of the calls, so that shown[0] is the first thing the
// user would have seen.
struct Shown
{
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

// Stands in for the message boxes. Each call returns immediately with a preset reply, so a test
// sets the reply first, triggers the command and then reads what was asked.
class RecordingPrompt : public Tvl::Util::IUserPrompt
{
public:
    void inform(QMessageBox::Icon icon, const QString &title, const QString &text) override
    {
        shown.push_back({ icon, title, text });
    }
    QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString &title,
        const QString &text, QMessageBox::StandardButtons) override
    {
        shown.push_back({ icon, title, text });
        // The reply is read at the moment of the call, so a test may change it between two closes
        // of the same window. The offered buttons are not recorded.
        return answer;
    }
    int choose(QMessageBox::Icon icon, const QString &title, const QString &text,
        const QStringList &buttons) override
    {
        // The button labels are appended to the text, which lets one string comparison cover both.
        // A question "Q" with the buttons A and B is stored as "Q|A|B", which also tells a
        // choose() call from an ask() call.
        shown.push_back({ icon, title, text + QLatin1Char('|') + buttons.join(QLatin1Char('|')) });
        return choice;
    }

    std::vector<Shown> shown;
    // No by default, so a question that a test did not expect is declined.
    QMessageBox::StandardButton answer = QMessageBox::No;
    // Index into the button list passed to choose(), counted from 0; with three buttons, 2 picks
    // the last.
    int choice = 0;
};

// Takes the place of the external client process and keeps what the window forwards to it. It
// reports itself as running from the outset, so start() need not be called before positions are
// counted.
class FakeNtripClient : public IExternalProcess
{
public:
    bool isRunning() const override { return true; }
    void start() override { }
    void stop() override { }
    void sendPosition(int number, double time, const Math::Point3D &position) override
    {
        positions.push_back({ number, time, position });
    }
    void sendKeepAlive() override { ++keepAlives; }

    struct Sent
    {
        int number;
        double time;
        Math::Point3D position;
    };
    std::vector<Sent> positions;
    int keepAlives = 0;
};

// A party on the bus that keeps the configuration messages it receives.
class ConfigurationListener : public OrvixShared::IModuleInterface
{
public:
    // Records from its construction on. Tests therefore create it after the window, or after a
    // preparing applySurveyConfiguration(), to keep those earlier messages out of the counts.
    ConfigurationListener() { messagePipe().attachModuleBroadcastOnly(this); }
    void receiveMessage(const OrvixShared::OrvixMessage &message) override
    {
        // Messages that carry another kind of item give a null pointer here and are passed over.
        if (const auto *item = message.dataAs<OrvixShared::Message_SurveyConfig>())
            received.push_back({ item->changeCounter(), item->changeFlags() });
    }
    // Change counter first, change flags second, one pair for each configuration message in order
    // of arrival.
    std::vector<std::pair<qint32, qint32>> received;
};

// Runs the event loop until the predicate holds or the time is up. The predicate is tested before
// the deadline, so a condition that already holds returns true without handling any event. A
// timeout merely returns false; the caller has to assert on the result.
template <class Predicate> bool waitFor(Predicate done, int milliseconds = 5000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        // The short sleep keeps the loop from using a full core and gives the module threads time
        // to work.
        QThread::msleep(1);
    }
    return true;
}

// Gives each test its own folder, settings and prompt. GoogleTest builds a new fixture object for
// every test, so no recorded prompt or written file carries over through it.
class OrvixWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its folder.
        ASSERT_TRUE(m_folder.isValid());
        // A default-constructed QSettings finds its file through the organization name, the
        // application name, the default format and the path set here. All four must be set before
        // the window or a test creates one.
        QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
        QCoreApplication::setApplicationName(QStringLiteral("Orvix"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
            m_folder.filePath(QStringLiteral("settings")));
        prompt = std::make_shared<RecordingPrompt>();
    }

    // Saves a freshly created configuration under the given name in the test's folder and returns
    // its full path. A failed save is recorded as a test failure, but the path is returned all the
    // same.
    QString writeConfiguration(const QString &name)
    {
        SurveyConfiguration configuration
            = SurveyConfig::Creator().createConfiguration(QStringLiteral("Vessel"));
        const QString path = m_folder.filePath(name);
        EXPECT_TRUE(configuration.saveToFile(path));
        return path;
    }

    // Builds the window without showing it. The caller owns it and can destroy it early with
    // reset() or a scope, which the restart tests need before they build the next one.
    std::unique_ptr<Orvix> start(const StartupRequest &request)
    {
        // The mutex lies in the test's own folder, so a window of another test or a running
        // program does not count as another instance.
        OrvixSetup setup = scratchWindowSetup(mutexFolder(), prompt);
        setup.startup = request;
        return std::make_unique<Orvix>(setup);
    }

    // The same folder holds the mutex, the configurations and the project, so tests also use it to
    // build file paths.
    QString mutexFolder() const { return m_folder.path(); }

    // Going online needs a device and a log folder that exists.
    bool canGoOnline(StartupRequest &request) const
    {
        // Writes a configuration with one device, stores the project folder in the settings and
        // points the request at the file. It must be called before start(), and false means that
        // the configuration could not be saved.
        SurveyConfiguration configuration
            = SurveyConfig::Creator().createConfiguration(QStringLiteral("Vessel"));
        SurveyConfig::Devices::Device device;
        device.setId(1);
        configuration.devices.insertOrReplace(device);
        request.startConfiguration = mutexFolder() + QStringLiteral("/survey.xml");
        QSettings().setValue(QStringLiteral("ProjectFolder"), mutexFolder());
        return configuration.saveToFile(request.startConfiguration);
    }

    // Looks for an exact match among everything recorded since the list was last cleared, whatever
    // the order or the icon.
    bool shownText(const QString &text) const
    {
        for (const Shown &s : prompt->shown)
            if (s.text == text)
                return true;
        return false;
    }

    // Shared between the fixture and the window, so a test can change the replies and read the
    // record while the window runs.
    std::shared_ptr<RecordingPrompt> prompt;

private:
    // Removed with its contents when the fixture goes. The windows are locals of the test body and
    // are therefore gone before it.
    QTemporaryDir m_folder;
};

} // namespace

TEST_F(OrvixWindowTest, SurveyConfigurationCommandEditsACopyAndAppliesOnOk)
{
    StartupRequest request;
    request.startConfiguration = writeConfiguration(QStringLiteral("vessel.xml"));
    std::unique_ptr<Orvix> window = start(request);
    window->show();
    auto *setup = window->findChild<QAction *>(QStringLiteral("actionSetup"));
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->text(), QStringLiteral("Survey Configuration..."));
    EXPECT_EQ(setup->shortcut(), QKeySequence(Qt::Key_F4));
    // Kept as the reference for the cancelled round. The loop cancels first and renames second, so
    // this comparison is made before any edit is applied.
    const SurveyConfiguration before = window->surveyConfiguration();

    // Cancel keeps the configuration; OK after renaming the vessel applies the edit.
    for (const bool rename : { false, true }) {
        QString title;
        // The timer has to be armed before trigger(), since that call stays inside the dialog's
        // own event loop until the dialog closes. The captured locals are still alive then for the
        // same reason.
        QTimer::singleShot(300, [&] {
            QDialog *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            if (!rename) {
                dialog->reject();
                return;
            }
            auto *tree = dialog->findChild<QTreeWidget *>(QStringLiteral("navBar"));
            // Selects the vessel's page before typing into it; value(0) yields a null item if the
            // tree has no such entry.
            tree->setCurrentItem(tree->findItems(QStringLiteral("Vessel"), Qt::MatchExactly).value(0));
            // The device page has a name field too.
            auto *name = dialog->findChild<QWidget *>(QStringLiteral("widgetVessel"))
                             ->findChild<QLineEdit *>(QStringLiteral("edtName"));
            name->setFocus();
            // With the old name selected, the typed text replaces it. Without this the keys would
            // be added to "Vessel" and the lookup of "Boat" at the end would fail.
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("Boat"));
            dialog->accept();
        });
        // Returns after the timer's function has rejected or accepted the dialog, so title and the
        // configuration can be checked straight away.
        setup->trigger();
        EXPECT_EQ(title, QStringLiteral("Survey Configuration - vessel.xml"));
        if (!rename) {
            EXPECT_TRUE(window->surveyConfiguration().equals(before));
        }
    }
    // The vehicle can be found by its new name, so the edit made in the dialog has reached the
    // window's own configuration.
    EXPECT_NE(window->surveyConfiguration().getVehicleByName(QStringLiteral("Boat")), nullptr);
}

// A configuration with a system of each kind and every set-up (the editor tests' fixture; its
// USBL transceiver's driver is not installed): every page of the editor visited, OK, saved.
TEST_F(OrvixWindowTest, EditorVisitingEveryPageSavesTheConfigurationUnchanged)
{
    // Tested first because the comparison at the end depends on the tool.
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
        TVL_MISSING_TOOL("xmllint (libxml2-utils) is not installed");
    const QString input = mutexFolder() + QStringLiteral("/all_kinds.xml");
    const QString fixture = QDir::cleanPath(QStringLiteral(
        TVL_TEST_DATA_DIR "/../../../../../libs/surveyconfig/widgets/tests/data/editor_all_kinds.xml"));
    // Works on a copy, so nothing the window does to its configuration file can alter the fixture.
    // QFile::copy does not overwrite, which is fine in a fresh folder.
    ASSERT_TRUE(QFile::copy(fixture, input)) << fixture.toStdString();
    StartupRequest request;
    request.startConfiguration = input;
    std::unique_ptr<Orvix> window = start(request);
    window->show();
    auto *setup = window->findChild<QAction *>(QStringLiteral("actionSetup"));
    ASSERT_NE(setup, nullptr);
    int visited = 0;
    bool accepted = false;
    QTimer::singleShot(300, [&] {
        QDialog *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto *tree = dialog->findChild<QTreeWidget *>(QStringLiteral("navBar"));
        ASSERT_NE(tree, nullptr);
        // The iterator walks the nested entries as well as the top level, so pages of sub-items
        // are opened too.
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            tree->setCurrentItem(*it);
            // Lets the page react to being selected, including posted events, before the next one
            // is chosen.
            QApplication::processEvents();
            ++visited;
        }
        // OK runs the configuration check; a warning it asks about is accepted.
        QTimer answer;
        // The click on OK below does not return while a message box is open, so the answer has to
        // come from a timer that fires inside the box's event loop. It repeats because several
        // boxes may follow each other. With no box open the active modal widget is the editor
        // itself, the cast gives null and nothing happens.
        QObject::connect(&answer, &QTimer::timeout, [] {
            // A box with a Yes button gets Yes; one without, such as a plain notice, is accepted.
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes)->click() : box->accept();
        });
        answer.start(50);
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        ASSERT_NE(buttons, nullptr);
        buttons->button(QDialogButtonBox::Ok)->click();
        // Read here, while the dialog still exists: this function runs inside its event loop, and
        // the dialog may be gone once trigger() returns.
        accepted = dialog->result() == QDialog::Accepted;
    });
    setup->trigger();
    // A tree with few or no entries would make the later comparison pass without testing much, so
    // a minimum number of visited pages is required.
    EXPECT_GE(visited, 30);
    EXPECT_TRUE(accepted);
    const QString output = mutexFolder() + QStringLiteral("/saved.xml");
    ASSERT_TRUE(window->saveSurveyConfiguration(output));
    // Canonical XML levels out the order of attributes, quoting and the two ways to write an empty
    // element. White space between elements still counts, so a changed indentation would show as a
    // difference.
    const auto canonical = [](const QString &path) {
        QProcess xmllint;
        xmllint.start(QStringLiteral("xmllint"), { QStringLiteral("--c14n"), path });
        EXPECT_TRUE(xmllint.waitForFinished(30000));
        return xmllint.readAllStandardOutput();
    };
    const QByteArray before = canonical(input);
    // If xmllint gave no output for either file, the two empty results would compare as equal.
    // This stops the test before that.
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(canonical(output), before);
}

TEST_F(OrvixWindowTest, StartsWithAConfigurationAndClosesCleanly)
{
    StartupRequest request;
    request.startConfiguration = writeConfiguration(QStringLiteral("vessel.xml"));
    std::unique_ptr<Orvix> window = start(request);
    window->show();

    EXPECT_EQ(window->windowTitle(), QStringLiteral("vessel.xml - Orvix"));
    EXPECT_EQ(window->configurationId(), 1);

    // The modules in their creation order.
    const char *expected[] = { "DataHandling", "Logger", "ResultHandling", "ObjectDetection",
        "Dredging", "FixGenerator", "LineOffsetHandling", "Automation", "AlertHandling",
        "DriverHandling", "Display::Handling", "ASCIILogger", "DelayedHeaveLogger",
        "TargetHandling", "RemotingHandling" };
    const QVector<ModuleBase *> &modules = window->moduleContainer()->modules();
    ASSERT_EQ(modules.size(), 15);
    for (int i = 0; i < modules.size(); ++i) {
        EXPECT_STREQ(modules[i]->metaObject()->className(), expected[i]);
        // The ids count from 1 in creation order, so "DataHandling" has 1 and "RemotingHandling"
        // has 15. Changing the order changes the ids.
        EXPECT_EQ(modules[i]->moduleId(), i + 1);
        // Compares the thread affinity of the object with what the module says about itself: one
        // with its own thread must have been moved, and the others must have stayed in the GUI
        // thread.
        const bool inGuiThread = modules[i]->thread() == QThread::currentThread();
        EXPECT_EQ(inGuiThread, !modules[i]->runsInOwnThread()) << expected[i];
    }
    EXPECT_EQ(window->moduleContainer()->threads().size(), 13);

    // Let the delayed start-up run: a loaded configuration has nothing to say.
    QTest::qWait(700);
    EXPECT_TRUE(prompt->shown.empty());

    // The window holds the single-instance mutex: a second start is refused.
    EXPECT_TRUE(window->holdsInstanceMutex());
    EXPECT_TRUE(SingleInstance::anotherInstanceRunning(mutexFolder()));

    window->close();
    EXPECT_FALSE(window->isVisible());
    // After close() the hidden window still exists. The message distributor and the mutex are
    // checked once the object itself is gone.
    window.reset();
    EXPECT_EQ(OrvixShared::MessageCenterImpl::distributor(), nullptr);
    EXPECT_FALSE(SingleInstance::anotherInstanceRunning(mutexFolder()));

    // The settings were saved on closing.
    QSettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("LastSurveyConfiguration")).toString(),
        request.startConfiguration);
}

TEST_F(OrvixWindowTest, ConfigurationWithoutAlertsTakesOverTheOlderAlertFileOnce)
{
    const QString path = writeConfiguration(QStringLiteral("old.xml"));
    QByteArray text;
    ASSERT_TRUE(Tvl::Util::readFileBytes(text, path));
    // Cuts the whole alert element out of the saved file to get one that has none. A missing tag
    // gives -1, which the two assertions catch before anything is removed.
    const int first = text.indexOf("<AlertSetup");
    const int last = text.indexOf("</AlertSetup>");
    ASSERT_GE(first, 0);
    ASSERT_GT(last, first);
    // The length runs from the start of the opening tag to the end of the closing one, whose 13
    // characters are added. With first at 100 and last at 250 it is 250 + 13 - 100 = 163 bytes.
    text.remove(first, last + int(strlen("</AlertSetup>")) - first);
    ASSERT_TRUE(Tvl::Util::writeFileBytes(text, path));

    // This folder is a setting of the whole process, so the previous value is kept for putting
    // back.
    const QString sharedBefore = Tvl::Util::sharedAppDataFolder();
    QTemporaryDir shared;
    Tvl::Util::setSharedAppDataFolder(shared.path());
    // Asked for after the shared folder was redirected, so the older file is placed where the
    // window will look for it.
    const QString folder = Tvl::Util::appDataFolder(true);
    const QString legacy = QDir(folder).filePath(QStringLiteral("AlertSetup.xml"));
    ASSERT_TRUE(
        Tvl::Util::writeFileBytes("<Tarvelin><Format>AlertSetup</Format>"
                                  "<Alert><Type>2</Type><Name>Old</Name></Alert></Tarvelin>",
            legacy));

    StartupRequest request;
    request.startConfiguration = path;
    std::unique_ptr<Orvix> window = start(request);
    // The alerts are taken over while the window is being built, so the folder can be put back
    // now. Doing it ahead of the assertions below means a failing one does not leave later tests
    // with the temporary folder.
    Tvl::Util::setSharedAppDataFolder(sharedBefore);
    const auto &alerts = window->surveyConfiguration().alertSetup.alerts;
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].itemText, QStringLiteral("Old"));
    // The older file is renamed after it was read. A later start no longer finds it under its
    // first name, and so the import happens once.
    EXPECT_FALSE(QFile::exists(legacy));
    EXPECT_TRUE(QFile::exists(legacy + QStringLiteral(".upgraded")));
}

TEST_F(OrvixWindowTest, ReplayTitleAndReplayNote)
{
    StartupRequest request;
    request.startConfiguration = writeConfiguration(QStringLiteral("vessel.xml"));
    request.replayFiles = QStringList { QStringLiteral("run.tvlraw") };
    request.replayNotes
        = QStringList { QStringLiteral("Settings loaded from existing Configuration XML.") };
    std::unique_ptr<Orvix> window = start(request);
    // The title is ready when the constructor returns, whereas the note arrives later through the
    // event loop and has to be waited for.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("REPLAY - vessel.xml - Orvix"));
    ASSERT_TRUE(waitFor([&] { return !prompt->shown.empty(); }));
    EXPECT_EQ(prompt->shown[0].title, QStringLiteral("Replay"));
    EXPECT_EQ(
        prompt->shown[0].text, QStringLiteral("Settings loaded from existing Configuration XML."));
}

TEST_F(OrvixWindowTest, ConfigurationWhoseFileWentIsMarkedInTheTitle)
{
    StartupRequest request;
    request.startConfiguration = writeConfiguration(QStringLiteral("gone.xml"));
    std::unique_ptr<Orvix> window = start(request);
    // Removed after loading, so the window has a valid configuration whose path no longer leads to
    // a file.
    ASSERT_TRUE(QFile::remove(request.startConfiguration));
    // Applying the same configuration again makes the window work out its title anew, and the
    // missing file is noticed there.
    window->applySurveyConfiguration(window->surveyConfiguration(), Orvix::ApplyOnly);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("gone.xmlFILE NOT FOUND - Orvix"));
}

TEST_F(OrvixWindowTest, MissingStartConfigurationIsReportedAndStaysOffline)
{
    StartupRequest request;
    request.startConfiguration = QStringLiteral("/nonexistent/gone.xml");
    request.startOnline = QStringLiteral("yes");
    std::unique_ptr<Orvix> window = start(request);
    // Attaching the spy after the constructor is early enough, because going online is left to the
    // delayed start-up that runs in the event loop.
    QSignalSpy startIO(window.get(), &Orvix::startIO);
    ASSERT_TRUE(waitFor([&] { return !prompt->shown.empty(); }));
    EXPECT_EQ(prompt->shown[0].icon, QMessageBox::Critical);
    EXPECT_EQ(prompt->shown[0].title, QStringLiteral("Open Survey Configuration"));
    EXPECT_EQ(prompt->shown[0].text,
        QStringLiteral("The configuration file '/nonexistent/gone.xml' could not be found."));
    // Allows time for a start of the I/O that might still follow the message; a check right after
    // the prompt could come too early to see it.
    QTest::qWait(400);
    EXPECT_EQ(startIO.count(), 0);
    EXPECT_FALSE(window->isOnline());
}

TEST_F(OrvixWindowTest, StartOnlineGoesOnlineAfterTheConfigurationLoaded)
{
    StartupRequest request;
    ASSERT_TRUE(canGoOnline(request));
    request.startOnline = QStringLiteral("yes");
    std::unique_ptr<Orvix> window = start(request);
    QSignalSpy startIO(window.get(), &Orvix::startIO);
    // The request's startOnline value shows up as a global setting as soon as the window is built,
    // before the I/O starts.
    EXPECT_TRUE(window->globalSettings().OnlineOnStartup);
    ASSERT_TRUE(waitFor([&] { return startIO.count() == 1; }));
    EXPECT_TRUE(window->isOnline());
}

// A replayed file that cannot be read is named where the user looks, not in the log alone.
TEST_F(OrvixWindowTest, AReplayedFileThatCannotBeReadIsNamedInTheStatusBar)
{
    StartupRequest request;
    ASSERT_TRUE(canGoOnline(request));
    const QString missing = mutexFolder() + QStringLiteral("/gone.tvlraw");
    // The path lies in an existing folder, but no file of that name is ever written there.
    request.replayFiles = QStringList { missing };
    request.startOnline = QStringLiteral("yes");
    std::unique_ptr<Orvix> window = start(request);
    // The expected text holds the full path, so the user can see which file was meant.
    const QString told = missing + QStringLiteral(" cannot be read");
    EXPECT_TRUE(waitFor([&] { return window->statusBar()->currentMessage() == told; }))
        << window->statusBar()->currentMessage().toStdString();
}

TEST_F(OrvixWindowTest, WithoutConfigurationTheWelcomeIsShown)
{
    // An empty request with fresh settings names no configuration, neither a requested one nor the
    // last one used.
    std::unique_ptr<Orvix> window = start(StartupRequest {});
    EXPECT_EQ(window->windowTitle(), QString());
    ASSERT_TRUE(waitFor([&] { return !prompt->shown.empty(); }));
    EXPECT_EQ(prompt->shown[0].icon, QMessageBox::Information);
    EXPECT_TRUE(prompt->shown[0].title.isEmpty());
    EXPECT_EQ(prompt->shown[0].text,
        QStringLiteral(
            "Welcome To Tarvelin Orvix, please select or create a Survey Configuation."));
}

TEST_F(OrvixWindowTest, MajorChangesRaiseTheConfigurationIdMinorOnesDoNot)
{
    StartupRequest request;
    request.startConfiguration = writeConfiguration(QStringLiteral("vessel.xml"));
    std::unique_ptr<Orvix> window = start(request);
    // Created after the window, so the configuration loaded at the start is not among the recorded
    // messages and received[0] belongs to the first apply below.
    ConfigurationListener listener;
    ASSERT_EQ(window->configurationId(), 1);

    // The window's own configuration again: everything counts as changed.
    window->applySurveyConfiguration(window->surveyConfiguration(), Orvix::ApplyOnly);
    EXPECT_EQ(window->configurationId(), 2);

    // Only the file path differs: a minor change.
    SurveyConfiguration moved = window->surveyConfiguration();
    // The file is really written, as a path without a file would put the missing-file mark into
    // the title.
    moved.filePath = writeConfiguration(QStringLiteral("moved.xml"));
    window->applySurveyConfiguration(moved, Orvix::ApplyOnly);
    EXPECT_EQ(window->configurationId(), 2);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("moved.xml - Orvix"));

    // Both applies are distributed, although just one raised the id. The messages reach the
    // listener through the event loop, so their number is waited for.
    ASSERT_TRUE(waitFor([&] { return listener.received.size() == 2; }));
    // The flags value -1 has every bit set and stands for a complete change; the counter is the
    // new configuration id.
    EXPECT_EQ(listener.received[0], std::make_pair(2, -1));
    EXPECT_EQ(listener.received[1].first, 2);
    // This has to be checked along with the bit below: -1 & 0x80 is 0x80 as well, so the bit alone
    // would not tell a minor change from a complete one.
    EXPECT_NE(listener.received[1].second, -1);
    EXPECT_EQ(listener.received[1].second & 0x80, 0x80);
}

// Sends the window the change requests that a dragged limit produces and follows them to the
// stored settings and to the bus. Of the five requests, the first and the last are distributed,
// the other three are dropped.
TEST_F(OrvixWindowTest, ADraggedBlockingLimitChangesEnabledPairsOnlyAndOnlyWhenNew)
{
    std::unique_ptr<Orvix> window = start(StartupRequest {});
    SurveyConfiguration configuration = window->surveyConfiguration();
    SurveyConfig::EsProcessingSettings sounder;
    sounder.setId(7);
    // One pair is enabled and the other is not, so the same kind of request can be shown to work
    // on the first and to be ignored on the second.
    sounder.depthGate = {true, 0.1, 30.0};
    sounder.rangeGate = {false, 1.0, 2.0};
    configuration.esProcessingSettings = {sounder};
    window->applySurveyConfiguration(configuration, Orvix::ApplyOnly);
    // Attached after the settings were applied, so that this apply is not counted.
    ConfigurationListener listener;

    const auto request = [](double a, double b, qint32 parameter) {
        auto item = std::make_shared<OrvixShared::EsProcSettingsChangeRequest>();
        item->entries.push_back({7, parameter, a, b});
        // No settings with the id 99 exist. The extra entry shows that an unknown id is passed
        // over without holding up the one for 7.
        item->entries.push_back({99, parameter, a, b});
        return OrvixShared::OrvixMessage(0, item);
    };
    // Fetches the configuration afresh at each call, so it shows the state after the latest
    // request.
    const auto depth = [&] {
        return window->surveyConfiguration().esProcessingSettings.at(0).depthGate;
    };
    // Parameter 1 addresses the depth pair, parameter 2 the range pair. The limits go from 0.1 and
    // 30 to 1 and 20, while the enabled flag stays as it was.
    window->receiveMessage(request(1.0, 20.0, 1));
    EXPECT_EQ(depth(), (SurveyConfig::BlockingGate {true, 1.0, 20.0}));
    // The ordered repeat changes nothing and is not distributed.
    window->receiveMessage(request(1.0, 20.0, 1));
    // A disabled pair and an unknown parameter change nothing either.
    window->receiveMessage(request(5.0, 6.0, 2));
    // 9 stands for neither pair, so the entry has nothing to act on.
    window->receiveMessage(request(5.0, 6.0, 9));
    // Swapped ends count as a change and give the same limits.
    window->receiveMessage(request(20.0, 1.0, 1));
    EXPECT_EQ(depth(), (SurveyConfig::BlockingGate {true, 1.0, 20.0}));
    EXPECT_EQ(window->surveyConfiguration().esProcessingSettings.at(0).rangeGate,
        (SurveyConfig::BlockingGate {false, 1.0, 2.0}));
    // Waits for the two expected messages, then a little longer, so that a third one from a
    // dropped request would still arrive and break the count.
    ASSERT_TRUE(waitFor([&] { return listener.received.size() >= 2; }));
    QTest::qWait(100);
    EXPECT_EQ(listener.received.size(), 2u);
}

// This item is meant for the bus inside the process. It refuses to be written to a stream and
// names no item ids, so code that stores or lists items has to cope with false from both calls.
TEST(EsProcSettingsChangeRequest, BusOnlyItem)
{
    OrvixShared::EsProcSettingsChangeRequest request;
    EXPECT_EQ(request.getKind(), 507);
    request.time = 12.5;
    request.entries.push_back({4, 1, 2.0, 3.0});
    EXPECT_EQ(request.getTimeTag(), 12.5);
    EXPECT_EQ(request.getSourceId(), 0);
    EXPECT_TRUE(request.isValid());
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    EXPECT_FALSE(request.writeToStream(stream));
    // The refusal must leave the stream untouched; a partly written item would spoil whatever
    // follows it.
    EXPECT_TRUE(bytes.isEmpty());
    std::vector<Data::ItemId> ids;
    EXPECT_FALSE(request.getItemIds(ids));
    // Clearing resets the time as well as the entries, so a reused item does not keep an old time
    // tag.
    request.clear();
    EXPECT_EQ(request.time, 0.0);
    EXPECT_TRUE(request.entries.empty());
}

TEST_F(OrvixWindowTest, OnlyRealPositionsReachTheNtripClient)
{
    std::unique_ptr<Orvix> window = start(StartupRequest {});
    FakeNtripClient ntrip;
    window->setExternalProcess(&ntrip);
    double x = 0, y = 0, z = 0, t = 0;

    // Has an offset id and a time, but its coordinates are left at their defaults. Such a result
    // counts as having no position and must not reach the client or getPosition().
    auto atZero = std::make_shared<Data::LineOffsetResult>();
    atZero->offsetId = 3;
    atZero->time = 1600000000.0;
    window->receiveMessage(OrvixShared::OrvixMessage(5, atZero));
    EXPECT_TRUE(ntrip.positions.empty());
    EXPECT_FALSE(window->getPosition(x, y, z, t, false));

    // The opposite case: coordinates are filled in, but the offset id is 0, and the result is
    // ignored as well.
    auto noOffset = std::make_shared<Data::LineOffsetResult>(*atZero);
    noOffset->offsetId = 0;
    noOffset->offsetEasting = 500000.0;
    noOffset->offsetValue1 = 52.0;
    window->receiveMessage(OrvixShared::OrvixMessage(5, noOffset));
    EXPECT_TRUE(ntrip.positions.empty());
    EXPECT_FALSE(window->getPosition(x, y, z, t, false));

    // Copied from atZero, so it has the offset id 3 again; with real coordinates it is the first
    // result that passes.
    auto real = std::make_shared<Data::LineOffsetResult>(*atZero);
    real->offsetEasting = 500000.0;
    real->offsetNorthing = 5760000.0;
    real->offsetHeight = 43.25;
    real->offsetValue1 = 52.1; // latitude
    real->offsetValue2 = 4.5; // longitude
    real->offsetValue3 = 43.25; // height
    real->time = 1600000000.25;
    window->receiveMessage(OrvixShared::OrvixMessage(5, real));
    ASSERT_EQ(ntrip.positions.size(), 1u);
    EXPECT_EQ(ntrip.positions[0].number, 3);
    EXPECT_DOUBLE_EQ(ntrip.positions[0].time, 1600000000.25);
    // The client gets geographic values with the longitude in x and the latitude in y, so
    // offsetValue2 = 4.5 goes to x and offsetValue1 = 52.1 to y. getPosition() below returns
    // easting and northing from the same result instead.
    EXPECT_DOUBLE_EQ(ntrip.positions[0].position.x, 4.5);
    EXPECT_DOUBLE_EQ(ntrip.positions[0].position.y, 52.1);
    EXPECT_DOUBLE_EQ(ntrip.positions[0].position.z, 43.25);
    ASSERT_TRUE(window->getPosition(x, y, z, t, false));
    EXPECT_DOUBLE_EQ(x, 500000.0);
    EXPECT_DOUBLE_EQ(y, 5760000.0);
    EXPECT_DOUBLE_EQ(t, 1600000000.25);

    // A later result at zero keeps the last real position.
    window->receiveMessage(OrvixShared::OrvixMessage(5, atZero));
    EXPECT_EQ(ntrip.positions.size(), 1u);
    ASSERT_TRUE(window->getPosition(x, y, z, t, false));
    EXPECT_DOUBLE_EQ(x, 500000.0);

    window->receiveMessage(
        OrvixShared::OrvixMessage(1, std::make_shared<OrvixShared::RawDataStatus>()));
    // The status item causes a keep-alive. As the total is 1, none of the position results before
    // it has caused one.
    EXPECT_EQ(ntrip.keepAlives, 1);
}

TEST_F(OrvixWindowTest, SettingsApplyStyleSheetAndSingleInstanceMutex)
{
    std::unique_ptr<Orvix> window = start(StartupRequest {});
    OrvixShared::GlobalSettings settings = window->globalSettings();
    settings.ToolbarHeight = 52;
    window->applyGlobalSettings(settings);
    // A second height is applied because the new rule has to replace the first. Were the style
    // sheets joined, the text would still contain the 52.
    settings.ToolbarHeight = 40;
    window->applyGlobalSettings(settings);
    EXPECT_EQ(window->styleSheet(), QStringLiteral("QToolButton { height: 40px; width: 40px; }"));

    ASSERT_TRUE(window->holdsInstanceMutex());
    settings.AllowSingleInstance = false;
    window->applyGlobalSettings(settings);
    EXPECT_FALSE(window->holdsInstanceMutex());
    // No value means that a second start may go ahead. While the mutex is held, the same call
    // gives -1 further below.
    EXPECT_FALSE(SingleInstance::refuseSecondStart(mutexFolder(), nullptr).has_value());
    settings.AllowSingleInstance = true;
    // Switching the setting back on takes the mutex again in the running window, without a
    // restart.
    window->applyGlobalSettings(settings);
    EXPECT_TRUE(window->holdsInstanceMutex());
    EXPECT_EQ(SingleInstance::refuseSecondStart(mutexFolder(), nullptr), std::optional<int>(-1));
}

TEST_F(OrvixWindowTest, SettingsHandTheItemFormattingToTheFormattingControl)
{
    std::unique_ptr<Orvix> window = start(StartupRequest {});
    // The control is a single object for the whole process, so a new window has to bring it in
    // line with its own settings at the start.
    EXPECT_EQ(
        OrvixShared::ItFmt::Control::instance().setup(), window->globalSettings().ItemFormatting);
    OrvixShared::GlobalSettings settings = window->globalSettings();
    settings.ItemFormatting.DistanceUnit = 103;
    // Other users of the formatting read the control and not the window, so applying the settings
    // has to pass the item formatting on.
    window->applyGlobalSettings(settings);
    EXPECT_EQ(OrvixShared::ItFmt::Control::instance().setup().DistanceUnit, 103);
}

TEST_F(OrvixWindowTest, ClosingWhileOnlineAsksOnce)
{
    StartupRequest request;
    request.startConfiguration = writeConfiguration(QStringLiteral("vessel.xml"));
    std::unique_ptr<Orvix> window = start(request);
    window->show();
    QSignalSpy stopIO(window.get(), &Orvix::stopIO);
    // Checking the action is enough to go online here; no start request is involved.
    window->onlineAction()->setChecked(true);

    // A declined quit must leave everything as it was: window visible, still online, no stop of
    // the I/O.
    prompt->answer = QMessageBox::No;
    window->close();
    ASSERT_EQ(prompt->shown.size(), 1u);
    EXPECT_EQ(prompt->shown[0].text, QStringLiteral("Do you really want to quit?\n[Online]"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isOnline());
    EXPECT_EQ(stopIO.count(), 0);

    prompt->answer = QMessageBox::Yes;
    window->close();
    // Two closes and two prompts in total, so the accepted quit asked a single question and did
    // not repeat it while shutting down.
    EXPECT_EQ(prompt->shown.size(), 2u);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(stopIO.count(), 1);
}

TEST_F(OrvixWindowTest, StatusBarFieldWidthsComeBackAtTheNextStart)
{
    // Lives outside the inner scope, which destroys the first window before the second one is
    // built.
    QList<int> dragged;
    {
        std::unique_ptr<Orvix> window = start(StartupRequest {});
        // Both windows get the same size, since the splitter shares out the width available and
        // the sizes could not be compared otherwise.
        window->resize(1000, 600);
        window->show();
        auto *bar = qobject_cast<StatusBar *>(window->statusBar());
        ASSERT_NE(bar, nullptr);
        QSplitter *splitter = bar->splitter();
        ASSERT_EQ(splitter->count(), 7);
        bar->setOnline(false);
        // The splitter gives a hidden field no width, so the drag has to wait until the online
        // field is visible.
        ASSERT_TRUE(waitFor([&] { return splitter->widget(4)->isVisible(); }));

        // Drag the border between the cursor and the online field to the right.
        QSplitterHandle *handle = splitter->handle(4);
        ASSERT_NE(handle, nullptr);
        const QList<int> before = splitter->sizes();
        const QPoint grip(handle->width() / 2, handle->height() / 2);
        // Sends the mouse events straight to the handle, so the test does not depend on the real
        // pointer. The global position is worked out at each call, because the handle itself moves
        // during the drag.
        auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent event(
                type, at, handle->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(handle, &event);
        };
        send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
        send(QEvent::MouseMove, grip + QPoint(60, 0), Qt::LeftButton);
        // The release event carries no pressed buttons, as Qt reports the state after the release.
        send(QEvent::MouseButtonRelease, grip + QPoint(60, 0), Qt::NoButton);
        dragged = splitter->sizes();
        // Without a real movement, the comparison after the restart would pass with the default
        // widths.
        ASSERT_GT(dragged.at(0), before.at(0));

        const QString out = qEnvironmentVariable("TVL_SCREENSHOT_DIR");
        // The picture is a by-product for people to look at and has no influence on the result.
        if (!out.isEmpty())
            bar->grab().save(out + "/orvix_statusbar.png");
        window->close();
    }
    std::unique_ptr<Orvix> window = start(StartupRequest {});
    window->resize(1000, 600);
    window->show();
    auto *bar = qobject_cast<StatusBar *>(window->statusBar());
    ASSERT_NE(bar, nullptr);
    bar->setOnline(false);
    // The same field must be visible again before comparing, or its width would be reported as 0.
    ASSERT_TRUE(waitFor([&] { return bar->splitter()->widget(4)->isVisible(); }));
    EXPECT_EQ(bar->splitter()->sizes(), dragged);
    window->close();
}

TEST_F(OrvixWindowTest, DisplaySetsOpenInPanelsAndComeBackAfterARestart)
{
    // Put in place before any display set is saved or read, and kept until the end of the test, so
    // both starts see the same files.
    Tvl::Testing::ScopedHome home;
    // A set of an I/O status and a chart display, as written by an earlier run.
    Display::DisplaySet survey;
    survey.title = QStringLiteral("Survey");
    survey.active = true;
    for (int type : { 101, 105 }) {
        Display::DisplayProperties display;
        display.type = type;
        display.title = Display::displayTypeName(type);
        survey.addDisplay(display);
    }
    Display::DisplaySetList sets;
    sets.sets.push_back(survey);
    ASSERT_TRUE(sets.saveAll());
    // Asked for once now and used again after the first window has closed.
    const QString folder = Display::displaySetsFolder(false);

    StartupRequest request;
    request.startConfiguration = writeConfiguration(QStringLiteral("vessel.xml"));
    const auto openPanels = [](Orvix &window) {
        return window.displayHandling()->openPanels().size();
    };
    {
        std::unique_ptr<Orvix> window = start(request);
        window->show();
        // A wait that times out must fail the test (the QTRY macros only return).
        ASSERT_TRUE(QTest::qWaitFor([&] { return openPanels(*window) == 2; }, 5000));
        auto *bar = window->findChild<DisplayToolBar *>();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->currentDisplaySet(), QStringLiteral("Survey"));

        // A set made in the management dialog, then the first one chosen again from the bar.
        Display::DisplaySetManagerInput input;
        // The dialog works on the sets handed to it and is never opened. Its result is passed back
        // by hand, as a user's OK would do.
        input.sets = window->displayHandling()->displaySets();
        Display::DiaManageDisplaySet dialog(input);
        dialog.createDefaultSet();
        window->displayHandling()->setDisplaySets(dialog.displaySets);
        // The new set becomes the active one at once, and its six displays replace the two that
        // were open.
        EXPECT_EQ(bar->currentDisplaySet(), QStringLiteral("Default Set"));
        EXPECT_EQ(openPanels(*window), size_t(6));
        const int survey = bar->chooser()->findData(QStringLiteral("Survey"));
        // findData() gives -1 for an unknown name, which this catches along with an entry at the
        // very top of the list.
        ASSERT_GT(survey, 0);
        bar->chooser()->setCurrentIndex(survey);
        EXPECT_EQ(openPanels(*window), size_t(2));
        Testing::screenshot(*window, QStringLiteral("Orvix-display-sets"));
        window->close();
    }
    // Every set file and the layout inside it are well-formed XML.
    const QStringList files = QDir(folder).entryList({ QStringLiteral("*.xml") }, QDir::Files);
    // One file for each set: the one written by the test and the default set.
    EXPECT_EQ(files.size(), 2);
    for (const QString &name : files) {
        const QString path = QDir(folder).filePath(name);
        QProcess lint;
        lint.start(QStringLiteral("xmllint"), { QStringLiteral("--noout"), path });
        lint.waitForFinished();
        EXPECT_EQ(lint.exitCode(), 0) << name.toStdString();
        QProcess xpath;
        // The layout is XML stored as text inside the XML of the set. string() undoes the
        // escaping, so the inner document can be checked on its own.
        xpath.start(QStringLiteral("xmllint"),
            { QStringLiteral("--xpath"), QStringLiteral("string(//DockingState)"), path });
        xpath.waitForFinished();
        QProcess inner;
        inner.start(QStringLiteral("xmllint"), { QStringLiteral("--noout"), QStringLiteral("-") });
        inner.write(xpath.readAllStandardOutput());
        // Tells the process that its input is complete; it would go on waiting for more otherwise.
        inner.closeWriteChannel();
        inner.waitForFinished();
        EXPECT_EQ(inner.exitCode(), 0) << name.toStdString();
    }
    // The restart opens the set chosen last with its layout, without a complaint.
    std::unique_ptr<Orvix> again = start(request);
    again->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return openPanels(*again) == 2; }, 5000));
    EXPECT_FALSE(shownText(QStringLiteral(
        "Restoring the positioning of the displays failed, instead a default layout is applied.\n"
        "This happens when upgrading from older version or an newer(unknown) version.\n"
        "The content of the displays are ok but you just need to re-position them.\n"
        "Contact Tarvelin for more info.")));
    // The number of panels alone does not show that they are in view, so the dock manager is asked
    // about each one.
    for (const Display::OXDockPanel *panel : again->displayHandling()->openPanels())
        EXPECT_FALSE(again->displayHandling()->dockManager()->isClosed(panel));
    again->close();
}

namespace {

// What a menu or tool bar lists, separators as "-" and sub-menus by their object names.
QStringList listed(const QList<QAction *> &actions)
{
    QStringList names;
    // The separator test comes first. An action that opens a sub-menu is listed under the menu's
    // name, which is how "menuGeo_Locators" gets into the settings menu's list.
    for (const QAction *action : actions)
        names << (action->isSeparator() ? QStringLiteral("-")
                : action->menu()          ? action->menu()->objectName()
                                          : action->objectName());
    return names;
}

} // namespace

TEST_F(OrvixWindowTest, MenusAndToolBarHoldTheirCommandsInOrder)
{
    std::unique_ptr<Orvix> window = start(StartupRequest());
    QStringList menus;
    for (const QAction *action : window->menuBar()->actions())
        menus << action->menu()->objectName();
    EXPECT_EQ(menus, QStringList({ "menuFile", "menuSettings", "menuWindow", "menuOptions", "menuHelp" }));
    const auto menu = [&](const char *name) {
        // findChild() searches all levels, so a sub-menu can be looked up by name just like a menu
        // of the bar.
        return listed(window->menuBar()->findChild<QMenu *>(QString::fromLatin1(name))->actions());
    };
    EXPECT_EQ(menu("menuFile"), QStringList({ "actionNew_Survey_Config", "actionOpen_Survey_Config",
        "actionSave_Survey_Config", "actionSave_Survey_Config_As", "-", "actionExport_Survey_Config_to_PDF",
        "-", "actionImport_Survey_Config", "actionImport_Survey_Config_QINSy", "-", "actionExit" }));
    EXPECT_EQ(menu("menuSettings"), QStringList({ "actionOnline", "actionRecording", "actionPause_Recording",
        "-", "actionSplitManually", "-", "actionManualFix", "-", "actionSetup", "actionAlertSetup",
        "actionCustomItems", "-", "actionLinePlanning", "actionSelectNextLine", "actionSelectPreviousLine",
        "actionReverseActiveLine", "-", "menuGeo_Locators", "-", "actionGlobal_Settings" }));
    EXPECT_EQ(menu("menuGeo_Locators"),
        QStringList({ "actionGeoLocators", "-", "actionGLAddWithDialog", "actionAddGeoLocator" }));
    EXPECT_EQ(menu("menuWindow"), QStringList({ "actionAdd_Display", "-", "actionManage_DisplaySet",
        "actionCreate_Default_Displays", "actionApplyDefaultLayout", "-", "actionClockSync" }));
    EXPECT_EQ(menu("menuOptions"),
        QStringList({ "actionAlways_on_top", "actionHide_when_minimized", "-",
            "menuStartWindowsExplorer", "-", "actionCustomize_Shortcuts", "-", "actionTest123",
            "actionNTrip_Client", "actionBarCheck", "actionCalibrate", "actionESQuickBlocking", "-",
            "actionView_TvlRaw", "actionView_Positions", "-", "actionExportRawData" }));
    auto *toolBar = window->findChild<QToolBar *>(QStringLiteral("mainToolBar"));
    ASSERT_NE(toolBar, nullptr);
    EXPECT_EQ(listed(toolBar->actions()), QStringList({ "actionOnline", "-", "actionRecording",
        "actionPause_Recording", "-", "actionSetup", "actionGlobal_Settings", "actionAlertSetup", "-",
        "actionLinePlanning", "actionGeoLocators", "-", "actionClockSync" }));
    // Hidden actions still belong to their menu, which is why this one appears in the list above.
    EXPECT_FALSE(window->findChild<QAction *>(QStringLiteral("actionTest123"))->isVisible());
    // Every tool-bar action shows a picture; checkable ones a second for their on state.
    for (QAction *action : toolBar->actions()) {
        if (action->isSeparator())
            continue;
        EXPECT_FALSE(action->icon().pixmap(24, QIcon::Normal, QIcon::Off).isNull())
            << action->objectName().toStdString();
    }
    // Menu commands whose pictures name a resource file: the file is carried.
    for (const char *name : { "actionExport_Survey_Config_to_PDF", "actionExportRawData" }) {
        const QAction *action = window->findChild<QAction *>(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_FALSE(action->icon().availableSizes().isEmpty()) << name;
    }
    // A checkable action with one picture would look the same on and off, so the two rendered
    // images have to differ.
    const QIcon online = window->findChild<QAction *>(QStringLiteral("actionOnline"))->icon();
    EXPECT_NE(online.pixmap(24, QIcon::Normal, QIcon::Off).toImage(),
        online.pixmap(24, QIcon::Normal, QIcon::On).toImage());

    // The tool windows are made once and brought back.
    window->findChild<QAction *>(QStringLiteral("actionBarCheck"))->trigger();
    // The second trigger must bring back the existing window; a second instance would make the
    // count 2.
    window->findChild<QAction *>(QStringLiteral("actionBarCheck"))->trigger();
    EXPECT_EQ(window->findChildren<Tools::DiaBarCheck *>().size(), 1);
    window->findChild<QAction *>(QStringLiteral("actionCalibrate"))->trigger();
    EXPECT_EQ(window->findChildren<Tools::DiaCalibrate *>().size(), 1);
    EXPECT_TRUE(window->findChild<Tools::DiaCalibrate *>()->isVisible());
    QAction *quickBlocking = window->findChild<QAction *>(QStringLiteral("actionESQuickBlocking"));
    ASSERT_NE(quickBlocking, nullptr);
    EXPECT_EQ(quickBlocking->text(), QStringLiteral("E/S Quick Blocking.."));
    quickBlocking->trigger();
    quickBlocking->trigger();
    EXPECT_EQ(window->findChildren<Display::DiaESBlocking *>().size(), 1);
    EXPECT_FALSE(window->findChild<Display::DiaESBlocking *>()->isModal());
    EXPECT_TRUE(window->findChild<Display::DiaESBlocking *>()->isVisible());
}

TEST_F(OrvixWindowTest, DefaultDisplayLayoutAsksByWhatTheActiveSetHides)
{
    Tvl::Testing::ScopedHome home;
    StartupRequest request;
    request.startConfiguration = writeConfiguration(QStringLiteral("vessel.xml"));
    std::unique_ptr<Orvix> window = start(request);
    // What each command asked, apart from anything the start showed.
    const auto askedAfter = [&](QAction *action) {
        prompt->shown.clear();
        action->trigger();
        QStringList texts;
        for (const Shown &shown : prompt->shown)
            texts << shown.text;
        return texts;
    };
    QAction *apply = window->findChild<QAction *>(QStringLiteral("actionApplyDefaultLayout"));
    const QString question = QStringLiteral("Load the Default Display Layout?");
    // No set at all.
    window->displayHandling()->setDisplaySets(Display::DisplaySetList());
    EXPECT_EQ(askedAfter(apply),
        QStringList({ QStringLiteral("There are no displays defined. Please add a filled display set first.") }));

    // Every display visible: Yes or No; No leaves the layout alone.
    Display::DisplaySet set;
    set.title = QStringLiteral("Survey");
    set.active = true;
    for (int type : { 101, 105 }) {
        Display::DisplayProperties display;
        display.type = type;
        display.title = Display::displayTypeName(type);
        set.addDisplay(display);
    }
    Display::DisplaySetList sets;
    sets.sets.push_back(set);
    window->displayHandling()->setDisplaySets(sets);
    // Needed for the yes-or-no question, while the question with three choices further down takes
    // its reply from choice.
    prompt->answer = QMessageBox::No;
    EXPECT_EQ(askedAfter(apply), QStringList({ question }));

    // A hidden display: three choices, the last is the way out.
    sets.sets.front().displays.front().enabled = false;
    window->displayHandling()->setDisplaySets(sets);
    // Index 2 is "Cancel" in the list of 0 "Only Visible Displays", 1 "All Displays in Set" and 2
    // "Cancel".
    prompt->choice = 2;
    EXPECT_EQ(askedAfter(apply),
        QStringList({ question + QStringLiteral("|Only Visible Displays|All Displays in Set|Cancel") }));

    // Creating the default set asks first.
    QAction *create = window->findChild<QAction *>(QStringLiteral("actionCreate_Default_Displays"));
    prompt->answer = QMessageBox::No;
    EXPECT_EQ(askedAfter(create), QStringList({ QStringLiteral("Create a new default display set?") }));
    // Declining leaves the one set from above; after Yes there are two, so the new set is added
    // beside it and does not replace it.
    EXPECT_EQ(window->displayHandling()->displaySets().sets.size(), size_t(1));
    prompt->answer = QMessageBox::Yes;
    create->trigger();
    EXPECT_EQ(window->displayHandling()->displaySets().sets.size(), size_t(2));
}

// The online grid's file on a full disk: Save says so, a timed save shows it in the status bar,
// and the quit asks whether to go without it.
TEST_F(OrvixWindowTest, AnOnlineGridThatCannotBeSavedIsToldAndTheQuitAsks)
{
    // Declared ahead of the disk inside it, so it is destroyed after it.
    QTemporaryDir folder;
    Tvl::Testing::FullDisk disk(folder.filePath(QStringLiteral("disk")), 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    StartupRequest request;
    request.startConfiguration = writeConfiguration(QStringLiteral("vessel.xml"));
    std::unique_ptr<Orvix> window = start(request);
    window->show();
    // One grid for the whole process, so what the test opens has to be cleared again at the end.
    GridHandling &grid = GridHandling::instance();
    const QString file = disk.filePath(QStringLiteral("online.grd"));
    ASSERT_TRUE(grid.openGridFile(file, false));
    // Taken while there is still room, for the check that the failed saves have not damaged the
    // file.
    const QByteArray saved = Tvl::Testing::fileBytes(file);
    ASSERT_TRUE(disk.leaveFree(0));
    const QString told = QStringLiteral("The online grid could not be saved to '") + file
        + QStringLiteral("': No space left on device");

    // Saving the survey configuration saves the online grid too. The configuration itself lies in
    // the fixture's folder and not on the full disk, so the message concerns the grid alone.
    window->findChild<QAction *>(QStringLiteral("actionSave_Survey_Config"))->trigger();
    EXPECT_TRUE(shownText(told)) << (prompt->shown.empty()
            ? std::string()
            : prompt->shown.back().text.toStdString());

    // As the logger's timer saves.
    EXPECT_FALSE(grid.saveGrid());
    EXPECT_EQ(window->statusBar()->currentMessage(), told);

    // Drops the message from the save command, so the count of 1 below covers the quit alone.
    prompt->shown.clear();
    prompt->answer = QMessageBox::No;
    window->close();
    ASSERT_EQ(prompt->shown.size(), 1u);
    EXPECT_EQ(prompt->shown[0].text, told + QStringLiteral("\nQuit without it?"));
    EXPECT_TRUE(window->isVisible());

    prompt->answer = QMessageBox::Yes;
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Tvl::Testing::fileBytes(file), saved);
    // Room is made before the grid is cleared and the window destroyed, and the cleared grid no
    // longer refers to a file on this disk.
    disk.makeRoom();
    grid.clearGrid();
}

// The program's settings written at the quit on a full disk: the old file stays and the quit
// says so, or the new one is whole.
TEST_F(OrvixWindowTest, SettingsThatCannotBeSavedAtTheQuitKeepTheOldFileAndAreTold)
{
    QTemporaryDir folder;
    Tvl::Testing::FullDisk disk(folder.filePath(QStringLiteral("disk")), 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    // As every program starts.
    QSettings::setDefaultFormat(Tvl::Util::iniSettingsFormat());
    QSettings::setPath(
        Tvl::Util::iniSettingsFormat(), QSettings::UserScope, disk.filePath(QString()));
    const QString file = QSettings().fileName();
    // Makes sure that the settings really go to the small disk; elsewhere the full disk would have
    // no effect on them.
    ASSERT_TRUE(file.startsWith(disk.filePath(QString()))) << file.toStdString();
    // A first run with enough room, closed at once, leaves a complete settings file that the
    // rounds below can try to replace.
    start(StartupRequest {})->close();
    // First no room at all, then a little. In the second case the save may succeed or fail, and
    // either outcome is accepted as long as the file is whole.
    for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
        SCOPED_TRACE(freeBytes);
        std::unique_ptr<Orvix> window = start(StartupRequest {});
        window->show();
        // Gives each round its own width, so the settings to be saved differ from the old ones.
        // With 0 bytes it is 900; a page of 4096 bytes would give 900 + 64 = 964.
        window->resize(900 + int(freeBytes / 64), 700);
        prompt->shown.clear();
        const QByteArray old = Tvl::Testing::fileBytes(file);
        ASSERT_FALSE(old.isEmpty());
        // Filled after the window has started and the old bytes have been read, so that the save
        // at the quit is what meets the full disk.
        ASSERT_TRUE(disk.leaveFree(freeBytes));
        window->close();
        disk.makeRoom();
        bool told = false;
        for (const Shown &s : prompt->shown)
            told = told
                || s.text.startsWith(QStringLiteral("The settings were not saved to '") + file
                    + QStringLiteral("': "));
        if (freeBytes == 0) {
            EXPECT_TRUE(told);
        }
        if (told) {
            // A reported failure promises that the previous settings are still there, byte for
            // byte.
            EXPECT_EQ(Tvl::Testing::fileBytes(file), old);
        } else {
            // Reads the new file, renders the values again and expects the same bytes. A file cut
            // off in the middle of its contents would not come out the same.
            EXPECT_EQ(Tvl::Util::renderIniSettings([&] {
                QSettings::SettingsMap map;
                Tvl::Util::parseIniSettings(Tvl::Testing::fileBytes(file), map);
                return map;
            }()),
                Tvl::Testing::fileBytes(file))
                << "not whole";
        }
    }
    // The default format belongs to the whole process, so it is set back for whatever runs next.
    QSettings::setDefaultFormat(QSettings::IniFormat);
}
