// The main window's connections between its modules, its status bar and its dialogs, tried on
// the real window offscreen.

#include "ScratchWindowSetup.h"

#include "acquisition/items/EsProcSettingsChangeRequest.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "acquisition/items/RawDataStatus.h"
#include "chartview/DiaSetupChartViewWidget.h"
#include "display3d/D3DSettings.h"
#include "display3d/DiaSetup3DWidget.h"
#include "acquisition/settings/GlobalSettings.h"
#include "acquisition/settings/GridFillSetup.h"
#include "data/results/DredgeResult.h"
#include "data/results/PingResult.h"
#include "display/DisplayHandling.h"
#include "display/DisplayTypes.h"
#include "display/OXDockPanel.h"
#include "displaybase/OrvixWidgetBase.h"
#include "mainwindow/Orvix.h"
#include "mainwindow/StatusBar.h"
#include "mainwindow/clock/DiaClockSync.h"
#include "onlinegrid/GridHandling.h"
#include "modules/alerts/DiaAlertSetup.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/Device.h"
#include "surveyconfig/settings/DredgeSettings.h"
#include "surveyconfig/settings/EsProcessingSettings.h"
#include "surveyconfig/vehicle/Vehicle.h"
#include "testing/ModalAnswer.h"
#include "testing/RecordingPrompt.h"
#include "testing/ScopedHome.h"
#include "util/FilePaths.h"
#include "util/widgets/AppStartup.h"
#include "util/widgets/IUserPrompt.h"
#include "view/colormaps/ColorMap.h"
#include "view/colorwidgets/WidgetColorMapSelector.h"
#include "widgets/QClickableLabel.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cfloat>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace Tvl;
using Tvl::SurveyConfig::SurveyConfiguration;

namespace {

// Builds the real Orvix window over a temporary folder and checks that what goes in at one end of
// a connection comes out at the other. SetUp points the application's settings at that folder
// before it creates the window, because the window and the tests' own QSettings objects depend on
// it. The tests then apply configurations, send messages, emit display signals, trigger actions or
// double-click status bar fields, and read the result from the window, the status bar, a dialog or
// the shared GridHandling instance. Effects that arrive later are polled with waitFor, which keeps
// the event loop running. Tests that need different starting conditions destroy the window and
// build another with the same folder and prompt.
class OrvixWiringTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against a
        // window that was not created.
        ASSERT_TRUE(folder.isValid());
        // These names and the default format decide which file a plain QSettings() opens. They are
        // set before the window exists because setPath has no effect on QSettings objects already
        // created.
        QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
        QCoreApplication::setApplicationName(QStringLiteral("Orvix"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
            folder.filePath(QStringLiteral("settings")));
        window = std::make_unique<Orvix>(scratchWindowSetup(folder.path(), prompt));
    }
    // Destroys the window while the folder, the prompt and the home object are still alive; the
    // members themselves go only after TearDown.
    void TearDown() override { window.reset(); }

    // Precondition: the window exists and its status bar is a StatusBar, since the cast result is
    // dereferenced directly. The reference must not be kept across a rebuild of the window.
    StatusBar &statusBar() const { return *qobject_cast<StatusBar *>(window->statusBar()); }

    // The message the link hands the window: the server's configuration under this station's
    // path.
    static OrvixShared::OrvixMessage fromServer(const QString &vehicle, const QString &path, int id)
    {
        // The configuration travels as XML bytes inside the message, so nothing has to exist on
        // disk at the given path. Callers raise the id for a later copy, 1 and then 2.
        SurveyConfiguration configuration = SurveyConfig::Creator().createConfiguration(vehicle);
        configuration.filePath = path;
        QByteArray xml;
        configuration.saveToByteArray(xml);
        return OrvixShared::OrvixMessage(
            0, std::make_shared<OrvixShared::Message_SurveyConfig>(path, xml, id, 0xFFFFFFFF));
    }

    void becomeRemoteDisplay()
    {
        // Changes the role in a copy and applies the whole copy, so the other settings stay as
        // they were. Call it before handing over a server configuration, which a station in
        // another role ignores.
        OrvixShared::GlobalSettings settings = window->globalSettings();
        settings.Remoting.role = OrvixShared::RemotingSettings::RoleClient;
        window->applyGlobalSettings(settings);
    }

    QAction *action(const QString &text) const
    {
        // Compares the complete visible text, so a mnemonic ampersand or trailing dots would have
        // to be part of the argument. The first match wins, and without a match the result is
        // null, which callers check.
        for (QAction *candidate : window->findChildren<QAction *>())
            if (candidate->text() == text)
                return candidate;
        return nullptr;
    }

    static void doubleClick(QWidget &label)
    {
        // Sends just the double-click event, without the press and release around it. sendEvent
        // runs the handler before it returns, so the event can live on the stack, and a modal
        // dialog opened by the handler keeps this call waiting.
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(2, 2), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&label, &event);
    }

    // Members are destroyed in reverse order of declaration, so home and folder outlast the prompt
    // and the window declared below them.
    Tvl::Testing::ScopedHome home;
    QTemporaryDir folder;
    // Shared rather than owned by the window, so a test that rebuilds the window can pass the same
    // prompt again.
    std::shared_ptr<Tvl::Testing::RecordingPrompt> prompt
        = std::make_shared<Tvl::Testing::RecordingPrompt>(QMessageBox::No);
    std::unique_ptr<Orvix> window;
};

} // namespace

TEST_F(OrvixWiringTest, ARemoteDisplayHoldsEveryConfigurationTheServerSends)
{
    // The role has to be set first; without it the messages below would leave the configuration
    // empty.
    becomeRemoteDisplay();
    const QString path = folder.filePath(QStringLiteral("vessel.xml"));
    // The link keeps the first copy it received under that name.
    ASSERT_TRUE(SurveyConfig::Creator().createConfiguration(QStringLiteral("First Vessel")).saveToFile(path));
    window->takeRemoteConfiguration(fromServer(QStringLiteral("First Vessel"), path, 1));
    ASSERT_EQ(window->surveyConfiguration().vehicles.size(), 1);
    EXPECT_EQ(window->surveyConfiguration().vehicles.first().getName(), "First Vessel");
    EXPECT_TRUE(window->onlineAction()->isChecked());

    // The file at this path still holds "First Vessel", so the new name can come only from the XML
    // in the message. The path is the same both times, which must not make the window take the
    // second message for one it already has.
    window->takeRemoteConfiguration(fromServer(QStringLiteral("Edited Vessel"), path, 2));
    // Still one vehicle: the new configuration replaces the earlier one and is not added to it.
    ASSERT_EQ(window->surveyConfiguration().vehicles.size(), 1);
    EXPECT_EQ(window->surveyConfiguration().vehicles.first().getName(), "Edited Vessel");
    EXPECT_EQ(window->surveyConfiguration().filePath, path);
    EXPECT_EQ(window->windowTitle(), "REMOTE DISPLAY - vessel.xml - Orvix");
}

TEST_F(OrvixWiringTest, AStationThatIsNoRemoteDisplayIgnoresAServersConfiguration)
{
    // The same kind of message as in the test above, but without becomeRemoteDisplay, so the role
    // alone makes the difference.
    const QString path = folder.filePath(QStringLiteral("vessel.xml"));
    window->takeRemoteConfiguration(fromServer(QStringLiteral("Server Vessel"), path, 1));
    EXPECT_TRUE(window->surveyConfiguration().vehicles.isEmpty());
    EXPECT_FALSE(window->onlineAction()->isChecked());
}

// Every display type whose window reports a cursor position.
TEST_F(OrvixWiringTest, EachDisplaysCursorTextShowsInTheStatusBar)
{
#if defined(__SANITIZE_ADDRESS__)
    // Under an X server the 3-D display's OpenGL driver keeps an allocation it never frees.
    __lsan::ScopedDisabler driverAllocations;
#endif
    Display::Handling *displays = window->displayHandling();
    ASSERT_NE(displays, nullptr);
    Display::DisplaySetList sets;
    Display::DisplaySet set;
    set.touch();
    sets.append(set, true);
    displays->setDisplaySets(sets);
    for (int type : { 103, 104, 105, 107, 109, 110 }) {
        SCOPED_TRACE(type);
        // Panels from earlier rounds stay open, so the count is compared with the one before this
        // round and not with a fixed number.
        const size_t before = displays->openPanels().size();
        ASSERT_TRUE(displays->addDisplay(type, Display::displayTypeName(type)));
        ASSERT_EQ(displays->openPanels().size(), before + 1);
        // Relies on a new panel being appended at the end of the list; otherwise the signal would
        // be emitted by a display from an earlier round.
        Display::OrvixWidgetBase *display = displays->openPanels().back()->display();
        ASSERT_NE(display, nullptr);
        // The type is worked into the easting so that each round has its own text: type 103 gives
        // "E:500103.25 N:6000000.50". Text left in the label by the previous display cannot
        // satisfy the check.
        const QString text = QStringLiteral("E:%1.25 N:6000000.50").arg(500000 + type);
        // Emitted directly, without moving a mouse, and read back on the next line, so the
        // connection has to deliver at once and not through the event queue.
        emit display->cursorMessage(text);
        EXPECT_EQ(statusBar().cursorLabel()->text(), text);
    }
}

TEST_F(OrvixWiringTest, DoubleClickingTheAlertFieldOpensTheAlertSetUp)
{
    int opened = 0;
    // Must be in place before the double-click, because the modal dialog blocks that call.
    // Rejecting the dialog is what lets the double-click return.
    Tvl::Testing::ModalAnswer<DiaAlertSetup> answer([&](DiaAlertSetup &dialog) {
        ++opened;
        dialog.reject();
    });
    doubleClick(*statusBar().alertLabel());
    EXPECT_EQ(opened, 1);
}

TEST_F(OrvixWiringTest, DoubleClickingTheClockFieldOpensTheClockSynchronisation)
{
    // The dialog is created on demand, so finding one after the double-click shows that the click
    // made it.
    EXPECT_EQ(window->findChild<DiaClockSync *>(), nullptr);
    // No modal answer is set up here: the clock dialog does not block, and it is still open when
    // the call returns.
    doubleClick(*statusBar().clockLabel());
    auto *clock = window->findChild<DiaClockSync *>();
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->isVisible());
}

// F4 is "Survey Configuration...": pressed inside each of these dialogs it reaches that command.
TEST_F(OrvixWiringTest, TheWindowsKeysWorkInsideItsDialogs)
{
    QAction *setup = window->findChild<QAction *>(QStringLiteral("actionSetup"));
    ASSERT_NE(setup, nullptr);
    // Secures the premise of the test; with another shortcut the F4 presses below would prove
    // nothing.
    ASSERT_EQ(setup->shortcut(), QKeySequence(Qt::Key_F4));
    const struct
    {
        const char *command;
        // For actionSetup the test's own trigger and the F4 inside its dialog give 2. For the
        // other commands only the F4 reaches actionSetup, which gives 1.
        int triggered; // the command itself may be the one F4 starts
    } cases[] = {
        { "actionSetup", 2 },
        { "actionAlertSetup", 1 },
        { "actionAdd_Display", 1 },
        { "actionManage_DisplaySet", 1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        QAction *command = window->findChild<QAction *>(QLatin1String(c.command));
        ASSERT_NE(command, nullptr);
        ASSERT_TRUE(command->isEnabled());
        // Created before the command is triggered, so that it also counts the test's own trigger
        // when the command is actionSetup itself. A new spy each round starts again from zero.
        QSignalSpy triggered(setup, &QAction::triggered);
        QStringList shown;
        Tvl::Testing::ModalAnswer<QDialog> answer([&](QDialog &dialog) {
            shown << QString::fromLatin1(dialog.metaObject()->className());
            dialog.activateWindow();
            // Offscreen windows may never report active; the key goes to the dialog either way.
            static_cast<void>(QTest::qWaitForWindowActive(&dialog));
            QTest::keyClick(&dialog, Qt::Key_F4);
            // Ends the modal loop, so that command->trigger() below can return.
            dialog.reject();
        });
        command->trigger();
        // F4 triggers the set-up command, yet one dialog is recorded in each round. If more
        // appear, the failure prints their class names.
        EXPECT_EQ(shown.size(), 1) << shown.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(triggered.count(), c.triggered);
    }
}

namespace {

// A vessel and two drag heads (vehicles 2 and 3) whose dredge settings are enabled.
SurveyConfiguration twoDredgeTools()
{
    SurveyConfig::Creator creator;
    SurveyConfiguration configuration = creator.createConfiguration(QStringLiteral("Dredger"));
    // The id ties three things together: the vehicle, the DredgeSettings entry through VehicleID,
    // and later the toolId of the results sent for that head. They have to agree for a head's
    // results to find its settings.
    for (qint32 id : { 2, 3 }) {
        SurveyConfig::Vehicle tool = creator.createBasicVehicle(QStringLiteral("Head %1").arg(id));
        tool.setId(id);
        tool.setType(SurveyConfig::eVehicleType::DredgeTool);
        configuration.vehicles.append(tool);
        SurveyConfig::DredgeSettings dredge;
        dredge.VehicleID = id;
        dredge.setEnabled(true);
        configuration.dredgeSettings.push_back(dredge);
    }
    return configuration;
}

// A drag head on the bottom at one spot.
Data::IData_Ptr onTheBottom(qint32 tool, double x, double y, double z)
{
    // The profile has a single point, so each result carries exactly one position and depth to
    // look for in the grid.
    auto result = std::make_shared<Data::DredgeResult>();
    result->toolId = tool;
    result->dredgeType = 2;
    result->status = 2;
    result->time = 1000.0;
    result->profile.points() = { Math::Point3D(x, y, z) };
    return result;
}

template <class Predicate> bool waitFor(Predicate done)
{
    // The condition is tested before the clock, so one that already holds returns true without
    // processing events, and work done in the last pass is still checked before giving up after
    // ten seconds. The condition runs many times and should have no side effects.
    QDeadlineTimer deadline(10000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // Queued messages and timers of the test's thread run only here; sleeping alone would
        // never let the awaited change arrive.
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

} // namespace

TEST_F(OrvixWiringTest, EachEnabledDredgeToolFillsItsLayerOfTheOnlineGrid)
{
    OrvixShared::GlobalSettings settings = window->globalSettings();
    // The folder is given with its trailing slash and the file name is kept separately.
    settings.ProjectFolder = folder.path() + QLatin1Char('/');
    settings.GridFileName = QStringLiteral("online.grd");
    settings.GridUpdateMode = 1;
    settings.DredgeGridUpdateMode = 3; // empty cells too
    window->applyGlobalSettings(settings);
    window->applySurveyConfiguration(twoDredgeTools(), Orvix::ApplyOnly);

    const OrvixShared::GridFillSetup &fill = window->globalSettings().GridFill;
    // Both heads were given layer index 0 by applying the configuration; the test made no entry
    // for either.
    EXPECT_EQ(fill.dredgeLayerIndexOf(2, 1), 0);
    EXPECT_EQ(fill.dredgeLayerIndexOf(3, 1), 0);

    // The two spots are 10 apart and have different depths, -4 and -6, so values swapped between
    // the heads would show.
    window->sendMessage(OrvixShared::OrvixMessage(0, onTheBottom(2, 1000.5, 2000.5, -4.0)));
    window->sendMessage(OrvixShared::OrvixMessage(0, onTheBottom(3, 1010.5, 2000.5, -6.0)));
    Data::PingResult probe;
    // The beams are in the same order as the expected values, since the grid returns one value per
    // beam.
    for (double x : { 1000.5, 1010.5 }) {
        Data::PingBeam beam;
        beam.easting = x;
        beam.northing = 2000.5;
        probe.beams.push_back(beam);
    }
    const QVector<double> expected { -4.0, -6.0 };
    // The grid is filled some time after sendMessage returns, hence the polling. On failure the
    // second value is printed, or 0 if the list is too short, because value(1) does not go out of
    // range.
    EXPECT_TRUE(waitFor(
        [&] { return GridHandling::instance().gridValuesForPing(probe, 0) == expected; }))
        << GridHandling::instance().gridValuesForPing(probe, 0).value(1);

    // A hand-made entry of a tool stays through the next configuration change.
    settings = window->globalSettings();
    // 1 differs from the index 0 that both heads were given, so an entry reset by the next
    // configuration would be noticed.
    settings.GridFill.entries()[settings.GridFill.entries().size() - 1].LayerIndex = 1;
    window->applyGlobalSettings(settings);
    window->applySurveyConfiguration(window->surveyConfiguration(), Orvix::ApplyOnly);
    // Compares the complete list, so an extra entry added for a tool that already has one fails as
    // well.
    EXPECT_EQ(window->globalSettings().GridFill.entries(), settings.GridFill.entries());
}

TEST_F(OrvixWiringTest, SaveSurveyConfigSavesTheOnlineGrid)
{
    OrvixShared::GlobalSettings settings = window->globalSettings();
    settings.ProjectFolder = folder.path() + QLatin1Char('/');
    settings.GridFileName = QStringLiteral("saved.grd");
    window->applyGlobalSettings(settings);
    const QString grid = folder.filePath(QStringLiteral("saved.grd"));
    // The shared instance must have switched to this file before the beam is added, or the value
    // would land in another grid.
    ASSERT_TRUE(waitFor([&] { return GridHandling::instance().gridFile() == grid; }));
    const QString path = folder.filePath(QStringLiteral("vessel.xml"));
    SurveyConfiguration configuration = SurveyConfig::Creator().createConfiguration(QStringLiteral("Vessel"));
    ASSERT_TRUE(configuration.saveToFile(path));
    ASSERT_EQ(window->loadSurveyConfiguration(path), Orvix::Loaded);

    Data::PingResult ping;
    Data::PingBeam beam;
    beam.easting = 300.5;
    beam.northing = 400.5;
    beam.height = -8.25;
    ping.beams.push_back(beam);
    // Goes straight into the shared grid, past the window's messages, so the save action below is
    // the window's whole part in this.
    GridHandling::instance().addPingResult(ping, 0, -1, -1, -1);
    window->saveConfigurationAction()->trigger();

    // A separate instance reads the file, so the value comes from disk and not from the memory of
    // the shared one. -8.25 is exact in binary, which allows the plain comparison.
    GridHandling back;
    ASSERT_TRUE(back.openGridFile(grid, false));
    EXPECT_EQ(back.gridValuesForPing(ping, 0), QVector<double> { -8.25 });
}

namespace {

bool writeColorMap(const QString &folder, const QString &name)
{
    Tvl::View::ColorMap map;
    // Fills the map from a built-in one first; the name follows, so that it replaces the built-in
    // name. The file is called after the map.
    map.setBuiltIn(0);
    map.setName(name);
    return map.writeXml(Tvl::Util::joinPath(folder, name + QStringLiteral(".xml")));
}

// Whether one of the dialog's colour-map choosers can select the map.
bool offers(QWidget &dialog, const QString &name)
{
    // Asking is done by selecting, so a chooser that has the map is left showing it. That does no
    // harm in dialogs built just for the question. A dialog without choosers gives false.
    for (Tvl::View::WidgetColorMapSelector *selector :
        dialog.findChildren<Tvl::View::WidgetColorMapSelector *>())
        if (selector->setCurrentName(name))
            return true;
    return false;
}

} // namespace

TEST_F(OrvixWiringTest, TheColourMapFolderIsOfferedByTheSetUpDialogsAlsoWhenItChanges)
{
    const QString maps
        = Tvl::Util::joinPath(Tvl::AppUtil::appSettingsFolder(false), QStringLiteral("ColorScales"));
    // Stops the test before it writes anything if the settings folder lies outside the current
    // home.
    ASSERT_TRUE(maps.startsWith(QDir::homePath())) << maps.toStdString();
    // The window goes first so that the new one starts with "Seabed" already in the folder.
    // "Lagoon" is written later, while the window runs, which covers the other way in.
    window.reset();
    ASSERT_TRUE(QDir().mkpath(maps));
    ASSERT_TRUE(writeColorMap(maps, QStringLiteral("Seabed")));
    window = std::make_unique<Orvix>(scratchWindowSetup(folder.path(), prompt));

    const SurveyConfiguration configuration = SurveyConfig::Creator().createConfiguration(QStringLiteral("Vessel"));
    // Builds both dialogs anew on each call from the window's settings at that moment, because the
    // colour maps are handed to them at construction. The pair shows which of the two failed.
    const auto offeredByBoth = [&](const QString &name) {
        const OrvixShared::GlobalSettings &settings = window->globalSettings();
        DiaSetupChartViewWidget chart(sChartViewWidgetSetup(), configuration, settings.ColorMaps,
            Math::OrientedBox2D(Math::Point3D(0.0, 0.0), 100.0, 100.0, 0.0));
        DiaSetup3DWidget threeD(D3DSettings(), configuration, settings);
        return std::make_pair(offers(chart, name), offers(threeD, name));
    };
    EXPECT_EQ(offeredByBoth(QStringLiteral("Seabed")), std::make_pair(true, true));
    // The built-in maps stay on offer beside the user's.
    Tvl::View::ColorMap builtIn;
    builtIn.setBuiltIn(0);
    EXPECT_EQ(offeredByBoth(builtIn.name()), std::make_pair(true, true));
    // Shows that the question can be answered with no, which gives meaning to the yes after the
    // file is written.
    EXPECT_EQ(offeredByBoth(QStringLiteral("Lagoon")), std::make_pair(false, false));

    ASSERT_TRUE(writeColorMap(maps, QStringLiteral("Lagoon")));
    // The window notices the new file in its own time, so the test waits for its settings to list
    // the map before it builds dialogs from them.
    EXPECT_TRUE(waitFor([&] {
        return window->globalSettings().ColorMaps.findColorMap(QStringLiteral("Lagoon")) != nullptr;
    }));
    EXPECT_EQ(offeredByBoth(QStringLiteral("Lagoon")), std::make_pair(true, true));
    // Reading the folder again must not lose the map that was there before.
    EXPECT_EQ(offeredByBoth(QStringLiteral("Seabed")), std::make_pair(true, true));
}

namespace {

// A party on the bus that counts the configuration messages it receives.
class ConfigurationCounter : public OrvixShared::IModuleInterface
{
public:
    // Counts from the moment of construction, so it is created after the configuration under test
    // has been applied; otherwise that one could be counted too.
    ConfigurationCounter() { messagePipe().attachModuleBroadcastOnly(this); }
    void receiveMessage(const OrvixShared::OrvixMessage &message) override
    {
        // dataAs gives null for a message with other contents, so other traffic on the bus is not
        // counted.
        if (message.dataAs<OrvixShared::Message_SurveyConfig>())
            ++received;
    }
    // Atomic, so the count stays right even if a message is delivered on another thread than the
    // one reading it.
    std::atomic<int> received { 0 };
};

} // namespace

// The drag of a limit in a ping result display asks for the change on the bus; on a remote
// display the server's configuration holds.
TEST_F(OrvixWiringTest, ALimitDraggedOnARemoteDisplayChangesNothingAndSendsNothing)
{
    // Both rounds start with the gate 0.1 to 30 and ask for 1 to 20. The remote display keeps 0.1
    // to 30 and sends nothing; the other station takes 1 to 20 and sends one configuration
    // message.
    const struct
    {
        bool remote;
        SurveyConfig::BlockingGate depth;
        int sent;
    } cases[] = {
        { true, { true, 0.1, 30.0 }, 0 },
        { false, { true, 1.0, 20.0 }, 1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.remote);
        // Without this the new window would be constructed while the old one still exists, since
        // the assignment destroys the old one last.
        window.reset();
        window = std::make_unique<Orvix>(scratchWindowSetup(folder.path(), prompt));
        if (c.remote)
            becomeRemoteDisplay();
        SurveyConfiguration configuration
            = SurveyConfig::Creator().createConfiguration(QStringLiteral("Vessel"));
        SurveyConfig::EsProcessingSettings sounder;
        sounder.setId(7);
        sounder.depthGate = { true, 0.1, 30.0 };
        configuration.esProcessingSettings = { sounder };
        // Applied directly and not as a server message, so the same set-up works in both roles.
        window->applySurveyConfiguration(configuration, Orvix::ApplyOnly);

        Display::Handling *displays = window->displayHandling();
        Display::DisplaySetList sets;
        Display::DisplaySet set;
        set.touch();
        sets.append(set, true);
        displays->setDisplaySets(sets);
        ASSERT_TRUE(displays->addDisplay(104, Display::displayTypeName(104)));
        Display::OrvixWidgetBase *pingResult = displays->openPanels().back()->display();
        ASSERT_NE(pingResult, nullptr);

        ConfigurationCounter counter;
        auto request = std::make_shared<OrvixShared::EsProcSettingsChangeRequest>();
        // 7 is the id given to the sounder above, and the last two numbers are the limits asked
        // for.
        request->entries.push_back({ 7, 1, 1.0, 20.0 });
        emit pingResult->sendMessageToWorld(OrvixShared::OrvixMessage(0, request));
        const auto depth = [&] {
            return window->surveyConfiguration().esProcessingSettings.at(0).depthGate;
        };
        // On the remote display there is no change to wait for, so this passes at once and the
        // wait below does the work.
        EXPECT_TRUE(waitFor([&] { return c.remote || depth() == c.depth; }));
        // Keeps handling events for a while, so that an unwanted change or a surplus message has
        // time to show up before the checks.
        QTest::qWait(200);
        EXPECT_EQ(depth(), c.depth);
        EXPECT_EQ(counter.received, c.sent);
    }
}

TEST_F(OrvixWiringTest, OpeningAConfigurationTakesOverTheOlderOnlineDeviceSettings)
{
    SurveyConfiguration configuration = SurveyConfig::Creator().createConfiguration(QStringLiteral("Vessel"));
    SurveyConfig::Devices::Device device;
    device.setId(4);
    device.setName(QStringLiteral("Sounder"));
    device.setDllName(QStringLiteral("OrvixDrv_Simulation.dll"));
    configuration.devices.insertOrReplace(device);
    const QString path = folder.filePath(QStringLiteral("vessel.xml"));
    ASSERT_TRUE(configuration.saveToFile(path));
    // The key contains the device's id and its DLL name, so it has to be changed together with
    // setId and setDllName above.
    const QString key = QStringLiteral("Online-Device4-OrvixDrv_Simulation.dll");
    // Written before the configuration is opened, as opening it is what takes the values over.
    // QSettings objects of one process share their data, so the window sees the entry at once.
    QSettings().setValue(key, QVariantMap { { QStringLiteral("Range"), 120 } });

    ASSERT_EQ(window->loadSurveyConfiguration(path), Orvix::Loaded);
    EXPECT_EQ(window->surveyConfiguration().onlineSettings.getDeviceSettings(4).value(
                  QStringLiteral("Range")),
        QVariant(120));
    // The values are moved and not copied: the old entry is gone once the configuration holds
    // them.
    EXPECT_FALSE(QSettings().contains(key));
}

// A file that is missing or does not read still replaces the configuration, by a default one.
TEST_F(OrvixWiringTest, AConfigurationThatFailsToLoadLeavesADefaultOne)
{
    const QString good = folder.filePath(QStringLiteral("vessel.xml"));
    ASSERT_TRUE(SurveyConfig::Creator().createConfiguration(QStringLiteral("Vessel")).saveToFile(good));
    const QString damaged = folder.filePath(QStringLiteral("damaged.xml"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A tag that is never closed, so the file exists but cannot be parsed, unlike the missing one.
    file.write("<not a configuration");
    file.close();

    const struct
    {
        QString path;
        int result;
    } cases[] = { { folder.filePath(QStringLiteral("missing.xml")), Orvix::FileNotFound },
        { damaged, Orvix::FileNotValid } };
    for (const auto &c : cases) {
        // Each round begins with a configuration that did load, so the empty one found afterwards
        // is the work of the failed load.
        ASSERT_EQ(window->loadSurveyConfiguration(good), Orvix::Loaded);
        ASSERT_EQ(window->surveyConfiguration().vehicles.size(), 1);
        EXPECT_EQ(window->loadSurveyConfiguration(c.path), c.result) << c.path.toStdString();
        EXPECT_TRUE(window->surveyConfiguration().vehicles.isEmpty()) << c.path.toStdString();
        // Neither the path of the good file nor that of the failed one is kept, and the title
        // follows suit.
        EXPECT_TRUE(window->surveyConfiguration().filePath.isEmpty());
        EXPECT_EQ(window->windowTitle(), "Untitled - Orvix");
    }
}

// The actions follow every applied configuration, also one that changes no settings.
TEST_F(OrvixWiringTest, AnAppliedConfigurationUpdatesTheActions)
{
    const SurveyConfiguration configuration
        = SurveyConfig::Creator().createConfiguration(QStringLiteral("Vessel"));
    window->applySurveyConfiguration(configuration, Orvix::ApplyOnly);
    QAction *record = action(QStringLiteral("Record Data"));
    ASSERT_NE(record, nullptr);
    ASSERT_FALSE(record->isEnabled());
    {
        // The blocker holds back the action's signals, so it becomes checked without anything
        // reacting. What enables the record action is then the second apply. The inner scope ends
        // the blocking before that.
        const QSignalBlocker quiet(window->onlineAction());
        window->onlineAction()->setChecked(true);
    }
    // A copy to compare with afterwards, proving that the actions were not refreshed merely
    // because settings had changed.
    const OrvixShared::GlobalSettings settings = window->globalSettings();
    window->applySurveyConfiguration(configuration, Orvix::ApplyOnly);
    ASSERT_TRUE(window->globalSettings() == settings);
    EXPECT_TRUE(record->isEnabled());
    EXPECT_NE(statusBar().onlineLabel()->text(), "OFFLINE");
}

// The raw data status refreshes the actions' state, whoever changed it.
TEST_F(OrvixWiringTest, TheRawDataStatusUpdatesTheActions)
{
    QAction *record = action(QStringLiteral("Record Data"));
    ASSERT_NE(record, nullptr);
    ASSERT_FALSE(record->isEnabled());
    {
        // Checked without signals, so that the status message is left as the one thing that can
        // refresh the record action and the online label.
        const QSignalBlocker quiet(window->onlineAction());
        window->onlineAction()->setChecked(true);
    }
    auto status = std::make_shared<OrvixShared::RawDataStatus>();
    status->online = true;
    // Handed directly to the window's receiver, so the effect is there when the call returns and
    // needs no waiting.
    window->receiveMessage(OrvixShared::OrvixMessage(0, status));
    EXPECT_TRUE(record->isEnabled());
    EXPECT_NE(statusBar().onlineLabel()->text(), "OFFLINE");
}

// Closing the window closes its child windows and lets them go.
TEST_F(OrvixWiringTest, ClosingTheWindowClosesItsChildWindows)
{
    window->show();
    doubleClick(*statusBar().clockLabel());
    // A QPointer becomes null when the dialog is deleted; a plain pointer could not be examined
    // after the close.
    QPointer<DiaClockSync> clock = window->findChild<DiaClockSync *>();
    ASSERT_NE(clock, nullptr);
    ASSERT_TRUE(clock->isVisible());
    EXPECT_TRUE(window->close());
    // At this point the dialog may be deleted already or only hidden with its deletion pending;
    // both are accepted.
    EXPECT_TRUE(clock.isNull() || !clock->isVisible());
    // A deletion requested with deleteLater waits for the event loop, which does not run here, so
    // pending deletions are carried out explicitly. The window object still exists, so the null
    // pointer below is not the result of its destructor.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(clock.isNull());
}
