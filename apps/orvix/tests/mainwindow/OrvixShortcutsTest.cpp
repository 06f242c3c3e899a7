/*
 * Takes the main window's keyboard shortcuts from the ini file through the "Customize
 * Shortcuts..." dialog to the actions, back into the file and, for global entries, to grabs on the
 * X server. The fixture gives a test a temporary folder, settings of its own and a prompt that
 * records message boxes; start() builds the window on them, so a shortcut file that a test needs
 * has to be written before start(). The tests under X bring in a second X client, which keeps the
 * focus, receives the keys the program does not take and finds out by trying to grab a key whether
 * the program holds it. The ShortcutEntryGroup tests work on the list of entries directly, with a
 * plain QMainWindow.
 */
#include "ScratchWindowSetup.h"
#include "X11OtherClient.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/RawDataStatus.h"
#include "display/OXDockPanel.h"
#include "mainwindow/Orvix.h"
#include "planning/widgets/HotKeyEventFilter.h"
#include "planning/widgets/ShortcutEntryGroup.h"
#include "planning/widgets/ShortcutsDialog.h"
#include "testing/FullDisk.h"
#include "testing/RecordingPrompt.h"
#include "widgets/buttons/ToggleToolButton.h"
#include "widgets/grid/GridCtrl.h"

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

using Tvl::AppWidgets::ShortcutEntry;
using Tvl::AppWidgets::ShortcutEntryGroup;
using Tvl::AppWidgets::ShortcutsDialog;
using Tvl::Testing::X11OtherClient;

namespace {

// Tests choose their branch by this: those that need key grabs are skipped on other platforms, and
// those that expect registration to be refused do not run that part under xcb.
bool underX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// A key pressed on the X server, wherever the focus is.
void pressOnTheServer(const QString &keys)
{
    // A failed ASSERT_ returns from this helper alone. The calling test runs on, with the failure
    // already recorded, and reaches its own wait for the key.
    ASSERT_TRUE(Tvl::Testing::pressKeysOnServer({ keys })) << keys.toStdString();
}

// Counts the key presses the X server hands the program, consumed by a filter or not (the
// filter installed last sees the events first).
class KeyPressesSeen : public QAbstractNativeEventFilter
{
public:
    // Counting lasts as long as the object lives. Create it after the hot keys are registered: if
    // the program's filter were installed later, it would come first, and the presses it consumes
    // would not be counted here.
    KeyPressesSeen() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~KeyPressesSeen() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        // The type name is compared first because the cast holds for that event type alone. The
        // top bit of response_type marks an event sent with SendEvent, so it is masked off before
        // the comparison.
        if (eventType == "xcb_generic_event_t"
            && (static_cast<xcb_generic_event_t *>(message)->response_type & 0x7f) == XCB_KEY_PRESS)
            ++count;
        // False passes the event on, so counting does not keep a key from the program's own
        // filter.
        return false;
    }
    int count = 0;
};

// A row of "Customize Shortcuts...": the end of its action text, the keys it is given and,
// when set, its global-key flag.
struct ShortcutRow
{
    QString action;
    QString keys;
    // False leaves the row's flag as the dialog shows it and does not clear it, since
    // customizeKeys writes the flag only when this is true. "Record Data" is global by default and
    // so needs no true here.
    bool global = false;
};

// "Customize Shortcuts..." with the rows given their keys, closed with OK or Cancel.
void customizeKeys(QAction *customize, const QList<ShortcutRow> &rows, bool accept)
{
    // Queued before trigger(), because trigger() comes back only after the dialog is closed. The
    // zero timer fires inside the dialog's own event loop, where the dialog is the active modal
    // widget.
    QTimer::singleShot(0, [rows, accept]() {
        auto *dialog = qobject_cast<ShortcutsDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        Tvl::Widgets::GridCtrl *grid = dialog->table(0);
        for (const ShortcutRow &wanted : rows) {
            // The row is found by the last part of its menu path. The '|' in front makes the whole
            // part match, so "Record Data" would not be found in a text that ends in "|Stop Record
            // Data". Without a match the row stays -1 and the assertion below ends the editing.
            int row = -1;
            for (int r = 0; r < grid->rowCount(); ++r) {
                if (grid->cellText(r, 0).endsWith(QLatin1Char('|') + wanted.action))
                    row = r;
            }
            ASSERT_GE(row, 0) << wanted.action.toStdString();
            // Column 1 holds the keys and column 2 the global flag, both set through the model
            // with the edit role. Events posted by the key change are handled before the flag is
            // set, and a later row is edited on the table as the earlier rows left it.
            grid->model()->setData(grid->model()->index(row, 1), wanted.keys, Qt::EditRole);
            QApplication::processEvents();
            if (wanted.global)
                grid->model()->setData(grid->model()->index(row, 2), true, Qt::EditRole);
        }
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
    customize->trigger();
}

// "Customize Shortcuts..." with the "Record Data" row given the keys, closed with OK or Cancel.
void customizeRecordDataKeys(QAction *customize, const QString &keys, bool accept)
{
    customizeKeys(customize, { { QStringLiteral("Record Data"), keys } }, accept);
}

// Common ground for the tests that start the real window. The window is a local of the test and so
// is destroyed before the folder and the prompt it was given.
class OrvixShortcutsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // These settings are process-wide and a QSettings object takes them up when it is
        // constructed, so they have to be in place before the window exists. They are set again
        // for each test because the folder is a new one.
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
        QCoreApplication::setApplicationName(QStringLiteral("Orvix"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
            folder.filePath(QStringLiteral("settings")));
    }
    // The shortcut file is loaded, or written with the defaults when there is none, while the
    // window is constructed. The window reports through the fixture's prompt, where
    // shortcutsBoxes() reads the texts afterwards.
    std::unique_ptr<Orvix> start() { return std::make_unique<Orvix>(scratchWindowSetup(folder.path(), prompt)); }
    QString shortcutFile() const { return folder.filePath(QStringLiteral("ShortcutKeys.ini")); }
    // The shortcut file as the next start finds it: "Record Data" on the keys.
    void storeRecordDataKeys(const QString &keys, bool global) const
    {
        // An action has two values: its keys under the object name, and its global flag under that
        // name with "-HotKey" added. The QSettings object writes the file when it is destroyed at
        // the end of this function, so start() finds the values on disk.
        QSettings file(shortcutFile(), QSettings::IniFormat);
        file.setValue("actionRecording", keys);
        file.setValue("actionRecording-HotKey", global);
    }
    // The texts of the "Shortcuts" boxes shown, beside the start-up's own.
    QStringList shortcutsBoxes() const
    {
        // The prompt keeps titles and texts in parallel lists, so one index gives the title and
        // the text of the same box. The result covers the whole test so far, not just the latest
        // dialog.
        QStringList texts;
        for (int i = 0; i < prompt->titles.size(); ++i) {
            if (prompt->titles[i] == QLatin1String("Shortcuts"))
                texts << prompt->shown[i];
        }
        return texts;
    }

    QTemporaryDir folder;
    std::shared_ptr<Tvl::Testing::RecordingPrompt> prompt
        = std::make_shared<Tvl::Testing::RecordingPrompt>(QMessageBox::No);
};

// On the test run's X server, with another client beside the program.
class OrvixHotKeysUnderX : public OrvixShortcutsTest
{
protected:
    // The base set-up comes last, after the things the test depends on have been checked. A skip
    // or a fatal failure here returns at once, and the test body is not run. Keys are typed with
    // xdotool, so its absence is told here and not as a row of timeouts.
    void SetUp() override
    {
        if (!underX())
            GTEST_SKIP() << "needs an X server (the xcb platform)";
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty());
        ASSERT_TRUE(other.isOpen());
        OrvixShortcutsTest::SetUp();
    }

    // Constructed with the fixture, before SetUp() and so on other platforms too. SetUp()
    // therefore asks isOpen() after the platform check.
    Tvl::Testing::X11OtherClient other;
};

// Adds no behaviour. TEST_F takes the suite name from the fixture class, so the entry group's
// tests under X are listed and filtered apart from the window's.
class ShortcutHotKeysUnderX : public OrvixHotKeysUnderX
{ };

} // namespace

TEST_F(OrvixShortcutsTest, TheFirstStartWritesTheDefaultKeys)
{
    std::unique_ptr<Orvix> window = start();
    QSettings file(shortcutFile(), QSettings::IniFormat);
    QStringList keys;
    // Flags and actions without a key are passed over, which leaves the keys in use by default.
    for (const QString &name : file.childKeys()) {
        if (!name.endsWith(QLatin1String("-HotKey")) && !file.value(name).toString().isEmpty())
            keys << file.value(name).toString();
    }
    // The order is that of text, not of numbers: "F10" and "F11" come between "F1" and "F2". The
    // expected list is written in the same order.
    keys.sort();
    EXPECT_EQ(keys,
        QStringList({ "F1", "F10", "F11", "F2", "F3", "F4", "F5", "F7", "F9", "PgDown", "PgUp" }));
    EXPECT_EQ(file.value("actionRecording").toString(), "F3");
    EXPECT_TRUE(file.value("actionRecording-HotKey").toBool());
    EXPECT_FALSE(file.value("actionManualFix-HotKey").toBool());
}

TEST_F(OrvixShortcutsTest, AKeyFromTheFileWorksInsideADialogWhileItsActionIsEnabled)
{
    storeRecordDataKeys(QStringLiteral("F8"), true);
    std::unique_ptr<Orvix> window = start();
    EXPECT_EQ(window->recordAction()->shortcut(), QKeySequence(Qt::Key_F8));
    EXPECT_EQ(window->recordAction()->shortcutContext(), Qt::ApplicationShortcut);
    QSignalSpy triggered(window->recordAction(), &QAction::triggered);

    auto pressF8In = [&](bool enabled) {
        window->recordAction()->setEnabled(enabled);
        QDialog dialog(window.get());
        // Starts at -1 so that a timer that never ran cannot pass for the 0 of a refused dialog.
        int second = -1;
        // Runs inside execDialog() below, while the outer dialog is modal. The second execDialog()
        // has to come back at once, and reject() then ends the outer loop; without it the call
        // below would not return.
        QTimer::singleShot(0, &dialog, [&] {
            dialog.activateWindow();
            // Offscreen windows may never report active; the key goes to the dialog either way.
            static_cast<void>(QTest::qWaitForWindowActive(&dialog));
            QTest::keyClick(&dialog, Qt::Key_F8);
            QDialog other;
            second = window->execDialog(other);
            dialog.reject();
        });
        window->execDialog(dialog);
        EXPECT_EQ(second, 0); // a second modal dialog is refused
    };
    // The spy counts over both calls: the disabled action must leave it at 0, so the 1 after the
    // second call comes from the enabled press alone.
    pressF8In(false);
    EXPECT_EQ(triggered.count(), 0);
    pressF8In(true);
    EXPECT_EQ(triggered.count(), 1);
}

TEST_F(OrvixShortcutsTest, ClockSyncOpensOneWindowThatFollowsTheStatus)
{
    std::unique_ptr<Orvix> window = start();
    auto *action = window->findChild<QAction *>(QStringLiteral("actionClockSync"));
    ASSERT_NE(action, nullptr);
    action->trigger();
    action->trigger();
    const QList<QDialog *> dialogs
        = window->findChildren<QDialog *>(QString(), Qt::FindDirectChildrenOnly);
    QDialog *clock = nullptr;
    // A second match sets the pointer back to null, so the assertion below catches a missing
    // window as well as a window opened once for each trigger.
    for (QDialog *dialog : dialogs)
        if (dialog->windowTitle() == QLatin1String("Clock Synchronization"))
            clock = clock ? nullptr : dialog;
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->isVisible());
    Tvl::OrvixShared::RawDataStatus status;
    window->receiveMessage(Tvl::OrvixShared::OrvixMessage(
        0, std::make_shared<Tvl::OrvixShared::RawDataStatus>(status)));
    EXPECT_EQ(clock->findChild<QLabel *>(QStringLiteral("lbStatus"))->text(), "Windows Clock");
}

TEST_F(OrvixShortcutsTest, TheTrayBringsBackOnlyAMinimisedWindow)
{
    std::unique_ptr<Orvix> window = start();
    ASSERT_NE(window->trayIcon(), nullptr);
    const QList<QAction *> menu = window->trayIcon()->contextMenu()->actions();
    ASSERT_EQ(menu.size(), 3);
    EXPECT_EQ(menu[0], window->onlineAction());
    EXPECT_TRUE(menu[1]->isSeparator());
    EXPECT_EQ(menu[2]->objectName(), "actionExit");

    window->hide(); // hidden, not minimised: nothing happens
    window->onTrayActivated(QSystemTrayIcon::DoubleClick);
    EXPECT_FALSE(window->isVisible());
    // From here on the window is minimised and the reason for the activation decides: Context,
    // which belongs to the tray menu, leaves it as it is, and Trigger, a plain click, brings it
    // back.
    window->showMinimized();
    window->onTrayActivated(QSystemTrayIcon::Context);
    EXPECT_TRUE(window->isMinimized());
    window->onTrayActivated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(OrvixShortcutsTest, WindowOptionsAndPendingCommands)
{
    std::unique_ptr<Orvix> window = start();
    auto *onTop = window->findChild<QAction *>(QStringLiteral("actionAlways_on_top"));
    ASSERT_NE(onTop, nullptr);
    onTop->setChecked(true);
    EXPECT_TRUE(window->globalSettings().AlwaysOnTop);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    onTop->setChecked(false);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    auto *hide = window->findChild<QAction *>(QStringLiteral("actionHide_when_minimized"));
    ASSERT_NE(hide, nullptr);
    hide->setChecked(true);
    EXPECT_TRUE(window->globalSettings().HideWhenMinimized);

    // The report, alert and custom item commands stay usable through every state update.
    window->updateActions(true, true);
    for (const char *name : { "actionExport_Survey_Config_to_PDF", "actionAlertSetup", "actionCustomItems" }) {
        auto *action = window->findChild<QAction *>(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_TRUE(action->isEnabled()) << name;
    }
    // The geo-locator commands are there, F10 with them.
    for (const char *name : { "actionGeoLocators", "actionGLAddWithDialog", "actionAddGeoLocator",
             "actionGlobal_Settings" }) {
        auto *action = window->findChild<QAction *>(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_TRUE(action->isEnabled()) << name;
    }
    EXPECT_EQ(window->findChild<QAction *>(QStringLiteral("actionAddGeoLocator"))->shortcut(),
        QKeySequence(Qt::Key_F10));
    // The survey-configuration editor is there: its one command stays usable.
    const QList<QAction *> setups = window->findChildren<QAction *>(QStringLiteral("actionSetup"));
    ASSERT_EQ(setups.size(), 1);
    EXPECT_TRUE(setups.front()->isEnabled());
}

TEST(ShortcutEntryGroup, DockPanelActionsAreNeverListed)
{
    // A device's online widget outlives its panel.
    QWidget online;
    QMainWindow window;
    QMenu *menu = window.menuBar()->addMenu(QStringLiteral("Tools"));
    QAction *plain = menu->addAction(QStringLiteral("Plain"));
    plain->setObjectName(QStringLiteral("actionPlain"));
    auto *panel = new Display::OXDockPanel(
        1000, QStringLiteral("GPS"), 1, &online, QVariantMap(), &window);
    // The panel is the parent, and adding the action to the menu does not change that. The action
    // is thus reached through the window's menu while it still belongs to the panel, which is the
    // case removeDockPanelActions() has to recognise.
    auto *docked = new QAction(QStringLiteral("Docked"), panel);
    docked->setObjectName(QStringLiteral("actionDocked"));
    menu->addAction(docked);
    auto *unnamed = menu->addAction(QStringLiteral("No action name"));
    unnamed->setObjectName(QStringLiteral("other"));

    ShortcutEntryGroup group;
    ASSERT_TRUE(group.collect(0, ShortcutEntryGroup::WithMenuPath, window));
    // Three actions are in the menu, but the one whose object name is "other" is left out by
    // collect(). That leaves actionPlain and actionDocked, and removing the docked one brings the
    // count from 2 to 1.
    EXPECT_EQ(group.entries().size(), 2u);
    group.removeDockPanelActions();
    ASSERT_EQ(group.entries().size(), 1u);
    EXPECT_EQ(group.entries().front().name, "actionPlain");
    EXPECT_EQ(group.entries().front().text, "Tools|Plain");
}

TEST(ShortcutEntryGroup, TextsFollowMenuPathsOtherViewsAndCyclingButtons)
{
    QMainWindow window;
    QMenu *top = window.menuBar()->addMenu(QStringLiteral("Top"));
    QMenu *sub = top->addMenu(QStringLiteral("Sub"));
    sub->addAction(QStringLiteral("Deep"))->setObjectName(QStringLiteral("actionDeep"));
    QAction *hidden = top->addAction(QStringLiteral("Hidden"));
    hidden->setObjectName(QStringLiteral("actionHidden"));
    hidden->setVisible(false);
    // Child of the window but in no menu, so it has no menu path. It is listed only when other
    // views are asked for, under "Other Views".
    auto *loose = new QAction(QStringLiteral("Loose"), &window);
    loose->setObjectName(QStringLiteral("actionLoose"));
    auto *cycle = new Tvl::Widgets::ToggleToolButton(&window);
    for (const char *name : {"Mode A", "Mode B", "Mode C"}) {
        auto *mode = new QAction(QLatin1String(name));
        mode->setObjectName(QStringLiteral("action") + QString(QLatin1String(name)).remove(' '));
        cycle->addValueAction(mode, 0);
    }
    auto texts = [](const ShortcutEntryGroup &group) {
        QStringList all;
        for (const ShortcutEntry &entry : group.entries())
            all << entry.text;
        return all;
    };

    ShortcutEntryGroup group;
    ASSERT_TRUE(group.collect(0, ShortcutEntryGroup::WithMenuPath | ShortcutEntryGroup::VisibleOnly,
        window));
    // "Hidden" is dropped because of VisibleOnly. "Loose" and the button's modes are missing
    // because WithOtherViews is not given.
    EXPECT_EQ(texts(group), QStringList({"Top|Sub|Deep"}));

    // The same group is collected again, and the list is replaced, not extended: the four entries
    // expected below are Deep, Hidden, Loose and one for the button. If the first result were
    // kept, Deep would be there twice and the count would be 5.
    ASSERT_TRUE(group.collect(
        0, ShortcutEntryGroup::WithMenuPath | ShortcutEntryGroup::WithOtherViews, window));
    const QStringList all = texts(group);
    EXPECT_TRUE(all.contains(QStringLiteral("Top|Hidden")));
    EXPECT_TRUE(all.contains(QStringLiteral("Top|Sub|Deep")));
    EXPECT_TRUE(all.contains(QStringLiteral("Other Views|Loose")));
    EXPECT_TRUE(all.contains(QStringLiteral("Other Views|Mode A [Toggle]")));
    // The three modes share one entry, named after the first of them with " [Toggle]" added, so a
    // single key steps through the button.
    EXPECT_EQ(all.filter(QStringLiteral("Mode")).size(), 1);
    EXPECT_EQ(all.size(), 4);
}

TEST(ShortcutEntryGroup, LoadingKeepsTheFirstClaimOfAKeyAndIgnoresF1)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keys.ini"));
    {
        // The block ends the life of the QSettings object, which writes the file before load()
        // reads it.
        QSettings file(path, QSettings::IniFormat);
        file.setValue("actionA", "F6");
        file.setValue("actionB", "F6");
        file.setValue("actionC", "F1");
    }
    QMainWindow window;
    QMenu *menu = window.menuBar()->addMenu(QStringLiteral("M"));
    for (const char *name : { "actionA", "actionB", "actionC" }) {
        // The offset of 6 skips "action", so "actionA" gives the text "A" and the starting key
        // Ctrl+A.
        QAction *action = menu->addAction(QString::fromLatin1(name + 6));
        action->setObjectName(QLatin1String(name));
        action->setShortcut(QKeySequence(QStringLiteral("Ctrl+%1").arg(QLatin1String(name + 6))));
    }
    ShortcutEntryGroup group;
    group.collect(0, ShortcutEntryGroup::WithMenuPath, window);
    ASSERT_TRUE(group.load(path));
    ASSERT_EQ(group.entries().size(), 3u);
    // Entries are served in list order. A takes F6; B asks for F6 too, finds it claimed and keeps
    // Ctrl+B; C asks for F1, which is not accepted from the file, and keeps Ctrl+C.
    EXPECT_EQ(group.entries()[0].keys, "F6");
    EXPECT_EQ(group.entries()[1].keys, "Ctrl+B");
    EXPECT_EQ(group.entries()[2].keys, "Ctrl+C");
    EXPECT_FALSE(group.load(dir.filePath(QStringLiteral("missing.ini"))));
}

namespace {

// A window with the menu actions A to D; A, B and C global, B without a key.
struct GlobalEntries
{
    GlobalEntries()
    {
        QMenu *menu = window.menuBar()->addMenu(QStringLiteral("Tools"));
        for (const char *name : { "actionA", "actionB", "actionC", "actionD" }) {
            QAction *action = menu->addAction(QString::fromLatin1(name).mid(6));
            action->setObjectName(QLatin1String(name));
            actions << action;
        }
        actions[0]->setShortcut(QKeySequence(Qt::Key_F6));
        actions[2]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
        actions[3]->setShortcut(QKeySequence(Qt::Key_F8));
        group.collect(0, ShortcutEntryGroup::WithMenuPath, window);
        // Flags are set after collect(), which fills the list they belong to. D has a key but no
        // flag, so F8 must not turn up among the registered keys.
        for (int i : { 0, 1, 2 })
            group.setGlobal(actions[i], true);
    }
    // Read from the window's property at each call, because registerHotKeys() can replace the
    // filter or take it away. An unset property gives a null pointer, and the cast passes it on as
    // null.
    Tvl::AppWidgets::HotKeyEventFilter *filter() const
    {
        return dynamic_cast<Tvl::AppWidgets::HotKeyEventFilter *>(
            window.property("HotKeyEventFilter").value<QObject *>());
    }

    // Declared first and so destroyed last: the actions belong to this window's menu, and the list
    // and the group that refer to them are gone before it.
    QMainWindow window;
    QList<QAction *> actions;
    ShortcutEntryGroup group;
};

} // namespace

TEST(ShortcutEntryGroup, GlobalEntriesAreNumberedAndWithoutAnXServerRefused)
{
    GlobalEntries g;
    // Numbers start at 1 and count the global entries in list order, with or without a key: A is
    // 1, B is 2 and C is 3. There is no fourth, because D is not global.
    EXPECT_EQ(g.group.globalAction(1), g.actions[0]);
    EXPECT_EQ(g.group.globalAction(3), g.actions[2]);
    EXPECT_EQ(g.group.globalAction(4), nullptr);
    if (underX())
        return;
    // No system-wide hot keys offscreen: the first key is named and no filter is installed.
    EXPECT_EQ(g.group.registerHotKeys(&g.window), QStringLiteral("actionA"));
    EXPECT_EQ(g.filter(), nullptr);
}

TEST_F(ShortcutHotKeysUnderX, GlobalEntriesRegisterUnderTheirNumbersAndTriggerTheirActions)
{
    GlobalEntries g;
    // An empty string means that each key was registered; otherwise the result is the object name
    // of the first action whose key was refused.
    EXPECT_EQ(g.group.registerHotKeys(&g.window), QString());
    ASSERT_NE(g.filter(), nullptr);
    // The second entry has no key: it keeps its number and registers nothing.
    EXPECT_EQ(g.filter()->ids(), QList<int>({ 1, 3 }));
    QSignalSpy first(g.actions[0], &QAction::triggered);
    QSignalSpy third(g.actions[2], &QAction::triggered);
    pressOnTheServer(QStringLiteral("ctrl+g"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return third.size() == 1; }, 5000));
    pressOnTheServer(QStringLiteral("F6"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.size() == 1; }, 5000));
    // A disabled action is passed over; the keys come in order, so the next press shows that
    // the first one has arrived.
    g.actions[2]->setEnabled(false);
    pressOnTheServer(QStringLiteral("ctrl+g"));
    pressOnTheServer(QStringLiteral("F6"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.size() == 2; }, 5000));
    EXPECT_EQ(third.size(), 1);
    g.actions[2]->setEnabled(true);

    // A key another program holds is named; the keys after it still work.
    ASSERT_TRUE(other.grabKey("F9", 0));
    g.actions[0]->setShortcut(QKeySequence(Qt::Key_F9));
    ShortcutEntryGroup clash;
    clash.collect(0, ShortcutEntryGroup::WithMenuPath, g.window);
    // B is not flagged in this group, so the numbers move up: A is 1 and C is 2, where C was 3
    // before. A's F9 is refused, which leaves 2 as the one registered id.
    for (int i : { 0, 2 })
        clash.setGlobal(g.actions[i], true);
    EXPECT_EQ(clash.registerHotKeys(&g.window), QStringLiteral("actionA"));
    ASSERT_NE(g.filter(), nullptr);
    EXPECT_EQ(g.filter()->ids(), QList<int>({ 2 }));
    pressOnTheServer(QStringLiteral("ctrl+g"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return third.size() == 2; }, 5000));
    // The earlier registration's F6 went with it.
    EXPECT_TRUE(other.grabKey("F6", 0));
    other.ungrabKey("F6", 0);
    other.ungrabKey("F9", 0);

    // Without global entries nothing is registered and no filter stays.
    ShortcutEntryGroup none;
    none.collect(0, ShortcutEntryGroup::WithMenuPath, g.window);
    EXPECT_EQ(none.registerHotKeys(&g.window), QString());
    EXPECT_EQ(g.filter(), nullptr);
    EXPECT_TRUE(other.grabKey("G", X11OtherClient::ControlBit));
    other.ungrabKey("G", X11OtherClient::ControlBit);
}

TEST_F(OrvixShortcutsTest, CustomizedKeysReachTheActionsAndTheFileOnlyAfterOk)
{
    std::unique_ptr<Orvix> window = start();
    QAction *customize = window->findChild<QAction *>(QStringLiteral("actionCustomize_Shortcuts"));
    QAction *recording = window->findChild<QAction *>(QStringLiteral("actionRecording"));
    ASSERT_TRUE(customize && recording);
    customizeRecordDataKeys(customize, QStringLiteral("Ctrl+R"), false);
    EXPECT_EQ(recording->shortcut(), QKeySequence(Qt::Key_F3));
    customizeRecordDataKeys(customize, QStringLiteral("F8"), true);
    EXPECT_EQ(recording->shortcut(), QKeySequence(Qt::Key_F8));
    QSettings file(shortcutFile(), QSettings::IniFormat);
    EXPECT_EQ(file.value("actionRecording").toString(), QStringLiteral("F8"));
}

// Keys given in a dialog closed with Cancel are not taken by the next one's OK.
TEST_F(OrvixShortcutsTest, KeysOfACancelledDialogStayOutOfTheNextOk)
{
    std::unique_ptr<Orvix> window = start();
    QAction *customize = window->findChild<QAction *>(QStringLiteral("actionCustomize_Shortcuts"));
    QAction *recording = window->findChild<QAction *>(QStringLiteral("actionRecording"));
    ASSERT_TRUE(customize && recording);
    customizeRecordDataKeys(customize, QStringLiteral("Ctrl+R"), false);
    // With no rows the dialog is opened and accepted untouched, so whatever it saves is what it
    // started with.
    customizeKeys(customize, {}, true);
    EXPECT_EQ(recording->shortcut(), QKeySequence(Qt::Key_F3));
    QSettings file(shortcutFile(), QSettings::IniFormat);
    EXPECT_EQ(file.value("actionRecording").toString(), QStringLiteral("F3"));
}

// OK on a full disk: the keys are in use, the old file stays and the box names it and why.
TEST_F(OrvixShortcutsTest, KeysThatCannotBeSavedAtOkKeepTheOldFileAndAreTold)
{
    // Declared before the window and so destroyed after it; the disk is still there while the
    // window shuts down.
    Tvl::Testing::FullDisk disk(folder.filePath(QStringLiteral("disk")));
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    OrvixSetup setup = scratchWindowSetup(folder.path(), prompt);
    // Just the shortcut file is moved to the small disk. The rest of the set-up stays in the
    // fixture's folder, so filling the disk hits the saving of shortcuts alone.
    setup.shortcutFile = disk.filePath(QStringLiteral("ShortcutKeys.ini"));
    auto window = std::make_unique<Orvix>(setup);
    QAction *customize = window->findChild<QAction *>(QStringLiteral("actionCustomize_Shortcuts"));
    QAction *recording = window->findChild<QAction *>(QStringLiteral("actionRecording"));
    ASSERT_TRUE(customize && recording);
    const QByteArray old = Tvl::Testing::fileBytes(setup.shortcutFile);
    ASSERT_TRUE(old.contains("actionRecording=F3"));
    const QString prefix
        = QStringLiteral("The shortcuts were not saved to '%1': ").arg(setup.shortcutFile);
    // Picks out the boxes about saving, because a refused hot key is reported under the same
    // title. The text has to be longer than the prefix, which means that a reason follows the file
    // name. The boxes add up over the test, so the 1 after the second OK means no new one.
    const auto notSaved = [&] {
        QStringList texts;
        for (const QString &text : shortcutsBoxes())
            if (text.startsWith(prefix) && text.size() > prefix.size())
                texts << text;
        return texts;
    };
    // The disk is full only while the dialog is accepted. Room is made again before the checks,
    // and the second OK below then has to succeed.
    ASSERT_TRUE(disk.leaveFree(0));
    customizeRecordDataKeys(customize, QStringLiteral("Ctrl+R"), true);
    disk.makeRoom();
    EXPECT_EQ(recording->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    EXPECT_EQ(Tvl::Testing::fileBytes(setup.shortcutFile), old);
    EXPECT_EQ(notSaved().size(), 1) << shortcutsBoxes().join('\n').toStdString();

    customizeRecordDataKeys(customize, QStringLiteral("Ctrl+T"), true);
    EXPECT_EQ(notSaved().size(), 1) << "with room, nothing more is told";
    EXPECT_TRUE(Tvl::Testing::fileBytes(setup.shortcutFile).contains("actionRecording=Ctrl+T"));
}

TEST_F(OrvixShortcutsTest, WithoutAnXServerTheGlobalKeyIsReportedInTheShortcutsBox)
{
    if (underX())
        GTEST_SKIP() << "runs offscreen";
    std::unique_ptr<Orvix> window = start();
    QAction *customize = window->findChild<QAction *>(QStringLiteral("actionCustomize_Shortcuts"));
    ASSERT_NE(customize, nullptr);
    // The row's flag is not touched, and "Record Data" is global by default, so OK tries to
    // register F8 and is refused offscreen.
    customizeRecordDataKeys(customize, QStringLiteral("F8"), true);
    // The message is compared whole, so it has to match the program's text letter for letter. A
    // single entry also shows that the start itself put up no box with this title.
    EXPECT_EQ(shortcutsBoxes(), QStringList { QStringLiteral("One or more shotcuts failed to "
                                               "register as a global hotkey, e.g. actionRecording.") });
}

TEST_F(OrvixHotKeysUnderX, F8RecordsWhileAnotherProgramHasTheFocus)
{
    storeRecordDataKeys(QStringLiteral("F8"), true);
    std::unique_ptr<Orvix> window = start();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const unsigned long otherWindow = other.showFocusedWindow();
    ASSERT_EQ(other.focusWindow(), otherWindow);
    // The program holds the key with and without the lock modifiers.
    for (unsigned int locks : { 0u, X11OtherClient::LockBit, X11OtherClient::NumLockBit,
             X11OtherClient::LockBit | X11OtherClient::NumLockBit })
        EXPECT_FALSE(other.grabKey("F8", locks)) << locks;

    // "Record Data" is enabled while online; the window's later updates keep it so.
    {
        // With signals blocked the action becomes checked without running the slots connected to
        // it, so the window looks online and no connection is attempted through this action.
        const QSignalBlocker quiet(window->onlineAction());
        window->onlineAction()->setChecked(true);
    }
    QAction *recording = window->recordAction();
    recording->setEnabled(true);
    QSignalSpy triggered(recording, &QAction::triggered);
    // Created after start() has registered the hot keys, so it sees the presses before the
    // program's filter does.
    const KeyPressesSeen seen;
    pressOnTheServer(QStringLiteral("F8"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return triggered.size() == 1; }, 5000));
    // With NumLock and CapsLock on the key is the same.
    pressOnTheServer(QStringLiteral("Num_Lock"));
    pressOnTheServer(QStringLiteral("Caps_Lock"));
    pressOnTheServer(QStringLiteral("F8"));
    // The second press of each lock key switches it off again, so later tests find the keyboard as
    // this one did. The lock keys are not grabbed and go to the focused client, which is why they
    // are missing from the count below.
    pressOnTheServer(QStringLiteral("Num_Lock"));
    pressOnTheServer(QStringLiteral("Caps_Lock"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return triggered.size() == 2; }, 5000));
    // Only the two presses of F8 reached the program; the other client kept the focus.
    EXPECT_EQ(seen.count, 2);
    EXPECT_EQ(other.focusWindow(), otherWindow);
}

TEST_F(OrvixHotKeysUnderX, AKeyAnotherProgramHoldsIsReportedInTheShortcutsBox)
{
    ASSERT_TRUE(other.grabKey("F12", 0));
    std::unique_ptr<Orvix> window = start();
    // "Record Data" is global from the start, with its default key.
    EXPECT_FALSE(other.grabKey("F3", 0));
    QAction *customize = window->findChild<QAction *>(QStringLiteral("actionCustomize_Shortcuts"));
    ASSERT_NE(customize, nullptr);
    customizeRecordDataKeys(customize, QStringLiteral("F12"), true);
    EXPECT_EQ(window->recordAction()->shortcut(), QKeySequence(Qt::Key_F12));
    EXPECT_EQ(shortcutsBoxes(), QStringList { QStringLiteral("One or more shotcuts failed to "
                                               "register as a global hotkey, e.g. actionRecording.") });
    // F12 was the one global key and it was refused, so no filter stays. The action keeps F12 all
    // the same, as a shortcut inside the program.
    EXPECT_EQ(window->property("HotKeyEventFilter").value<QObject *>(), nullptr);
    // The earlier key went with the earlier registration.
    EXPECT_TRUE(other.grabKey("F3", 0));
}

TEST_F(OrvixHotKeysUnderX, TwoKeysOtherProgramsHoldAreReportedByTheFirst)
{
    ASSERT_TRUE(other.grabKey("F6", 0));
    ASSERT_TRUE(other.grabKey("F8", 0));
    std::unique_ptr<Orvix> window = start();
    QAction *customize = window->findChild<QAction *>(QStringLiteral("actionCustomize_Shortcuts"));
    ASSERT_NE(customize, nullptr);
    // The list is in the order of the texts: "Manual Fix" comes before "Record Data".
    customizeKeys(customize,
        { { QStringLiteral("Record Data"), QStringLiteral("F6") },
            { QStringLiteral("Manual Fix"), QStringLiteral("F8"), true } },
        true);
    EXPECT_EQ(shortcutsBoxes(),
        QStringList { QStringLiteral("One or more shotcuts failed to "
                                     "register as a global hotkey, e.g. actionManualFix.") });
    other.ungrabKey("F6", 0);
    other.ungrabKey("F8", 0);
}

namespace {

// "Record Data" made usable, as when online, with another program in front.
QAction *recordingWithAnotherProgramInFront(Orvix &window, X11OtherClient &other)
{
    {
        const QSignalBlocker quiet(window.onlineAction());
        window.onlineAction()->setChecked(true);
    }
    window.recordAction()->setEnabled(true);
    other.showFocusedWindow();
    // Called for its effect: it takes out what the client has received so far, so the caller's
    // next keysTyped() returns just the keys typed from here on.
    other.keysTyped();
    return window.recordAction();
}

// The keys as the keyboard types them, one run of xdotool each; the keypad's keys by their codes.
void typeOnTheServer(const QStringList &runs)
{
    // A run is a list of keys separated by spaces, so "Num_Lock 5 Num_Lock" presses three keys in
    // one go. The first run that fails ends the loop.
    for (const QString &run : runs)
        ASSERT_TRUE(Tvl::Testing::pressKeysOnServer(run.split(QLatin1Char(' '))))
            << run.toStdString();
}

} // namespace

TEST_F(OrvixHotKeysUnderX, StarAndPlusChosenInTheDialogFireOnTheKeysThatTypeThem)
{
    std::unique_ptr<Orvix> window = start();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QAction *customize = window->findChild<QAction *>(QStringLiteral("actionCustomize_Shortcuts"));
    ASSERT_NE(customize, nullptr);
    const QString keypadStar = QString::number(other.keycodeOf("KP_Multiply"));
    const QString keypadPlus = QString::number(other.keycodeOf("KP_Add"));
    struct Case
    {
        QString keys;
        // Typed on the main row, what the other program gets; then the keys that type the
        // character, with Shift and on the keypad.
        QString mainRow;
        QStringList typing;
    };
    // For "*" the other program must get the plain 8, while the shifted key and the keypad's star
    // each trigger the action, which makes the two triggers awaited below. "+" goes the same way
    // with the equal key. This takes a layout with the star on the 8 and the plus on the equal
    // key.
    const Case cases[] = { { QStringLiteral("*"), QStringLiteral("8"), { "asterisk", keypadStar } },
        { QStringLiteral("+"), QStringLiteral("equal"), { "plus", keypadPlus } } };
    for (const Case &c : cases) {
        customizeRecordDataKeys(customize, c.keys, true);
        ASSERT_EQ(window->recordAction()->shortcut(), QKeySequence(c.keys));
        EXPECT_TRUE(shortcutsBoxes().isEmpty()) << c.keys.toStdString();
        QAction *recording = recordingWithAnotherProgramInFront(*window, other);
        // A new spy for each case, so the count starts from 0 again.
        QSignalSpy triggered(recording, &QAction::triggered);
        typeOnTheServer({ c.mainRow });
        typeOnTheServer(c.typing);
        EXPECT_TRUE(QTest::qWaitFor([&] { return triggered.size() == 2; }, 5000))
            << c.keys.toStdString();
        QStringList typed = other.keysTyped();
        // Typing the shifted character presses Shift as a key of its own. Nobody grabs that key,
        // so the other client sees it and it is taken out before the comparison.
        typed.removeAll(QStringLiteral("Shift_L"));
        EXPECT_EQ(typed.join(QLatin1Char(' ')).toStdString(), c.mainRow.toStdString())
            << c.keys.toStdString();
        // The wait above ends as soon as the second trigger arrives; asking again here catches a
        // further one that came in since.
        EXPECT_EQ(triggered.size(), 2);
    }
}

TEST_F(OrvixHotKeysUnderX, NumFiveFromTheFileFiresOnTheKeypadFiveOnly)
{
    storeRecordDataKeys(QStringLiteral("Num+5"), true);
    std::unique_ptr<Orvix> window = start();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_NE(window->property("HotKeyEventFilter").value<QObject *>(), nullptr);
    QAction *recording = recordingWithAnotherProgramInFront(*window, other);
    QSignalSpy triggered(recording, &QAction::triggered);
    const QString keypadFive = QString::number(other.keycodeOf("KP_5"));
    // The main-row 5, and the keypad's 5 with NumLock off, are the other program's.
    typeOnTheServer({ QStringLiteral("5"), keypadFive });
    // NumLock is switched on for this one press and off again. Of the three presses of a 5, the
    // main row gives "5", the keypad without NumLock gives "KP_Begin", and this last one is the
    // program's, so the text below has two names and the spy one trigger.
    typeOnTheServer({ "Num_Lock " + keypadFive + " Num_Lock" });
    EXPECT_TRUE(QTest::qWaitFor([&] { return triggered.size() == 1; }, 5000));
    QStringList typed = other.keysTyped();
    typed.removeAll(QStringLiteral("Num_Lock"));
    EXPECT_EQ(typed.join(QLatin1Char(' ')).toStdString(), "5 KP_Begin");
    EXPECT_EQ(triggered.size(), 1);
}

TEST_F(OrvixHotKeysUnderX, PgUpAndShiftNineAreBothHeld)
{
    // Shift with the keypad's 9 and NumLock types the keypad's PgUp, not a 9.
    QSettings file(shortcutFile(), QSettings::IniFormat);
    file.setValue("actionSelectPreviousLine", "PgUp");
    file.setValue("actionSelectPreviousLine-HotKey", true);
    file.setValue("actionGLAddWithDialog", "Shift+9");
    file.setValue("actionGLAddWithDialog-HotKey", true);
    // The QSettings object lives to the end of the test, so the values are written out explicitly
    // before the window reads the file.
    file.sync();
    std::unique_ptr<Orvix> window = start();
    // A refused grab means that the program has the key. A successful one is given back at once,
    // so that the probe itself does not stand in the way when the dialog registers the keys again.
    const auto heldByTheProgram = [&](const char *keysym, unsigned int modifiers) {
        if (!other.grabKey(keysym, modifiers))
            return true;
        other.ungrabKey(keysym, modifiers);
        return false;
    };
    const auto bothHeld = [&] {
        EXPECT_TRUE(heldByTheProgram("Prior", 0));
        EXPECT_TRUE(heldByTheProgram("KP_Prior", 0));
        // The keypad has 9 and PgUp on one key, and Shift undoes NumLock there, so this
        // combination belongs to the PgUp entry. Shift+9 is looked for on the main row.
        EXPECT_TRUE(
            heldByTheProgram("KP_Prior", X11OtherClient::ShiftBit | X11OtherClient::NumLockBit));
        EXPECT_TRUE(heldByTheProgram("9", X11OtherClient::ShiftBit));
    };
    bothHeld();
    QAction *customize = window->findChild<QAction *>(QStringLiteral("actionCustomize_Shortcuts"));
    ASSERT_NE(customize, nullptr);
    customizeKeys(customize,
        { { QStringLiteral("Select Previous Line"), QStringLiteral("PgUp"), true },
            { QStringLiteral("Add Geo Locator..."), QStringLiteral("Shift+9"), true } },
        true);
    EXPECT_EQ(shortcutsBoxes().join(QLatin1Char('\n')).toStdString(), "");
    // OK registers the same keys anew, so the earlier grabs have to be given up and taken again
    // without the two entries getting in each other's way.
    bothHeld();
}

TEST_F(OrvixHotKeysUnderX, WithoutGlobalKeysNothingIsGrabbed)
{
    // The key is the default one, but the stored flag is false and overrides the default of true.
    // "Record Data" thus keeps F3 inside the program and asks for no grab.
    storeRecordDataKeys(QStringLiteral("F3"), false);
    std::unique_ptr<Orvix> window = start();
    EXPECT_EQ(window->property("HotKeyEventFilter").value<QObject *>(), nullptr);
    // Every default key stays free for other programs.
    for (const char *key : { "F1", "F2", "F3", "F4", "F5", "F7", "F9", "F10", "F11", "Prior", "Next" }) {
        EXPECT_TRUE(other.grabKey(key, 0)) << key;
        other.ungrabKey(key, 0);
    }
}
