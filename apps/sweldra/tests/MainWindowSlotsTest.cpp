/*
 * Drives the main window's command slots on a small generated project and checks what a user would
 * notice: status bar texts, messages, exported files, started programs, geolocators and shortcuts.
 * The fixture points the settings at a temporary folder and writes the project there. The tests
 * then make their own window around a shared prompt, which collects messages, and a starter that
 * records program launches instead of running them. Dialogs block inside the slot that opens them,
 * so an answering object must be in place before the slot is called. The preference dialog also
 * has a test that needs no fixture.
 */
#include "shell/MainWindowSlots.h"

#include "SweldraProjectMaker.h"

#include "data/results/PingResult.h"
#include "math/OrientedBox2D.h"
#include "math/PolyLine3D.h"
#include "math/StationedLine.h"
#include "planning/geolocators/GLCollectionWrapper.h"
#include "planning/geolocators/GeoLocator.h"
#include "planning/lines/PlannedLineList.h"
#include "planning/widgets/ShortcutsDialog.h"
#include "planning/widgets/WidgetGeoLoc.h"
#include "testing/WidgetScreenshot.h"
#include "plugin/PluginCollection.h"
#include "plugin/PluginInterface.h"
#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"
#include "shell/DiaPreferences.h"
#include "shell/MainWindow.h"
#include "RecordingStarter.h"
#include "shell/PluginAppInterface.h"
#include "shell/StatusBar.h"
#include "store/Index.h"
#include "testing/FullDisk.h"
#include "testing/ModalAnswer.h"
#include "testing/ModalDialogAccepter.h"
#include "testing/YesNoPrompt.h"
#include "widgets/grid/GridCtrl.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

namespace {

using Tvl::Testing::ModalDialogAccepter;

using Start = RecordingStarter::Start;

// The window itself is left to the tests, because some of them must change settings or files
// before it is made.
class MainWindowSlotsTest : public ::testing::Test
{
protected:
    // A failed ASSERT in here makes GoogleTest skip the test body, so tests may rely on a valid
    // folder and a non-empty index.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // These two names choose the file behind a default-constructed QSettings. They are
        // process-wide, so setting them here also undoes the change that freshShortcutFile makes
        // in an earlier test.
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraSlotsTest"));
        // setPath has no effect on QSettings objects that already exist, so it must come before
        // the first one a test or window makes. The system scope is redirected too, because
        // registerCloudCompare writes there.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, folder.path());

        // Hands back the path to open and, through the pointer, the path of the point file; an
        // empty index means the project could not be made.
        index = makeHarbourLineProject(folder.path(), &pointFile);
        ASSERT_FALSE(index.isEmpty());
    }

    // The soundings at x 2.5 .. 4.5 in the inspection area.
    static void loadArea(MainWindow &window)
    {
        // The box is 2.6 long in x around 3.5, so it reaches from 2.2 to 4.8 and takes in 2.5, 3.5
        // and 4.5.
        const Tvl::Math::OrientedBox2D box(Tvl::Math::Point3D(3.5, 1.0, 0.0), 2.6, 3.0, 0.0);
        window.project().setInspectionArea(true, box, nullptr);
        // A failed ASSERT leaves only this helper; the calling test goes on with an empty area.
        ASSERT_FALSE(window.project().inspection().insideBeams().empty());
    }

    // Imitates an uninstall entry of the Windows registry with an INI file in the system scope,
    // which SetUp has moved into the temporary folder.
    void registerCloudCompare(const QString &location)
    {
        // The local object writes its values out when it is destroyed at the end of the function,
        // so the entry is on disk before a command looks for it. That also makes an endGroup
        // unnecessary.
        QSettings registry(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("Registry"),
            QStringLiteral("HKEY_LOCAL_MACHINE"));
        registry.beginGroup(
            QStringLiteral("SOFTWARE/Microsoft/Windows/CurrentVersion/Uninstall/CC"));
        registry.setValue(QStringLiteral("DisplayName"), QStringLiteral("CloudCompare 2.13"));
        registry.setValue(QStringLiteral("InstallLocation"), location);
    }

    // The collection is returned by value, so a test has to ask again after a command to see the
    // locators it added.
    static Tvl::GL::GeoLocCollection geoLocators(MainWindow &window)
    {
        return window.project().geoLocators().copy();
    }

    // Declared first and therefore destroyed last among the members; the directory is deleted with
    // it. The windows are locals of the test bodies and are gone by then.
    QTemporaryDir folder;
    QString index;
    QString pointFile;
    // Shared with the window under test, which reports through it.
    std::shared_ptr<Tvl::Testing::YesNoPrompt> prompt
        = std::make_shared<Tvl::Testing::YesNoPrompt>();
    // A reference into the prompt, so prompt must be declared above it. Giving prompt a new object
    // later would leave this one bound to the old list.
    QStringList &messages = prompt->messages;
    std::shared_ptr<RecordingStarter> starter = std::make_shared<RecordingStarter>();
    // Bound to the starter's own list in the same way, with the same demand on declaration order.
    std::vector<Start> &starts = starter->starts;
};

} // namespace

TEST_F(MainWindowSlotsTest, ChartCursorReadsChainageAndOffsetOfTheActiveLine)
{
    MainWindow window(prompt);
    // Set before any command runs, so that no test launches a real process.
    window.commandSlots().setProgramStarter(starter);
    ASSERT_TRUE(window.loadProject(index));
    // With no active line, the text ends after easting and northing.
    window.OnMouseMoveChartView(QPointF(3.5, -5.0));
    EXPECT_EQ(window.statusBarWidget()->cursorText(), QStringLiteral("E: 3.50   N: -5.00"));
    fixEastLine(window.project());
    // 3.5 along the line, 5 to the right of travel (south of an eastward line).
    window.OnMouseMoveChartView(QPointF(3.5, -5.0));
    // The delta sign is built from its code point, which keeps the source plain ASCII. An offset
    // to the right of travel is shown as a positive number.
    EXPECT_EQ(window.statusBarWidget()->cursorText(),
        QStringLiteral("E: 3.50   N: -5.00, Line:East ") + QChar(0x0394)
            + QStringLiteral("X:5.00 MP:3.50"));
    window.OnMouseMoveChartView(QPointF(3.5, 0.5));
    EXPECT_TRUE(window.statusBarWidget()->gridText().startsWith(QStringLiteral("Mean:-4.00")))
        << window.statusBarWidget()->gridText().toStdString();
}

// The field has three states: the "No Grid Data" text without a grid, empty with a grid but no
// cursor position, and the cell's values once the cursor is over the grid.
TEST_F(MainWindowSlotsTest, TheGridFieldClaimsNoGridDataOnlyWithoutAGrid)
{
    MainWindow window(prompt);
    window.commandSlots().setProgramStarter(starter);
    StatusBar &bar = *window.statusBarWidget();
    EXPECT_EQ(bar.gridText().trimmed(), QStringLiteral("No Grid Data"));
    ASSERT_TRUE(window.loadProject(index));
    // The grid is shown and nothing lies under a cursor yet.
    EXPECT_EQ(bar.gridText(), QString());
    window.OnMouseMoveChartView(QPointF(3.5, 0.5));
    EXPECT_TRUE(bar.gridText().startsWith(QStringLiteral("Mean:-4.00")));
    // A refresh of the window's states keeps what the cursor found.
    window.EnableMainMenu();
    EXPECT_TRUE(bar.gridText().startsWith(QStringLiteral("Mean:-4.00")));
}

TEST_F(MainWindowSlotsTest, SliceCursorShowsTheFootprintUnderIt)
{
    MainWindow window(prompt);
    window.commandSlots().setProgramStarter(starter);
    ASSERT_TRUE(window.loadProject(index));
    StatusBar &bar = *window.statusBarWidget();
    const QString before = bar.cursorText();
    // A beam that belongs to no project. With the inspection area still empty, the slot has to
    // leave the text as it was.
    Tvl::Data::PingBeam loose;
    window.OnMouseMoveOverFPSliceView(&loose, 0.0, 0.0);
    EXPECT_EQ(bar.cursorText(), before) << "nothing without points in the inspection area";

    loadArea(window);
    const Tvl::Data::PingBeam *beam = nullptr;
    // Exact comparison of doubles works here because 3.5 and 0.5 have exact binary forms.
    for (const Tvl::Data::PingBeam *b : window.project().inspection().insideBeams())
        if (b->easting == 3.5 && b->northing == 0.5)
            beam = b;
    ASSERT_NE(beam, nullptr);
    // The position 1.0, -4.0 is in the slice's own axes. The expected text shows the beam's
    // coordinates, E 3.50 and N 0.50, so it comes from the beam and not from the position.
    window.OnMouseMoveOverFPSliceView(beam, 1.0, -4.0);
    const QString text = bar.cursorText();
    EXPECT_TRUE(text.startsWith(QStringLiteral(" E:3.50 N:0.50 Z:-4.00 "))) << text.toStdString();
    // completeBaseName drops only the last suffix: "a.b.txt" would give "a.b".
    EXPECT_TRUE(
        text.endsWith(QStringLiteral(" File:[ID:1]") + QFileInfo(pointFile).completeBaseName()))
        << text.toStdString();
    EXPECT_TRUE(bar.gridText().startsWith(QStringLiteral("Mean:-4.00")));

    // A null beam means that the cursor is over no footprint. The cursor text is emptied and the
    // grid field goes to its no-data text, although the project's grid is still loaded.
    window.OnMouseMoveOverFPSliceView(nullptr, 1.0, -4.0);
    EXPECT_EQ(bar.cursorText(), QString());
    EXPECT_EQ(bar.gridText(), QStringLiteral("No Grid Data"));
}

TEST_F(MainWindowSlotsTest, CloudCompareNeedsItsInstallEntryAndPointsInTheArea)
{
    MainWindow window(prompt);
    window.commandSlots().setProgramStarter(starter);
    ASSERT_TRUE(window.loadProject(index));
    MainWindowSlots &commands = window.commandSlots();
    // Neither the entry nor the points exist yet, and the only message is about the entry: the
    // program is looked up before the area is checked.
    commands.OnStartCloudCompare();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().startsWith(QStringLiteral("CloudCompare is not registered")));
    EXPECT_TRUE(starts.empty());

    const QString install = folder.path() + QStringLiteral("/cc");
    // The trailing backslash checks how the path is joined: "<folder>/cc\" must become
    // "<folder>/cc/CloudCompare", with a single separator. The folder is never created, so the
    // registered location alone is enough for the command.
    registerCloudCompare(install + QStringLiteral("\\"));
    messages.clear();
    commands.OnStartCloudCompare();
    EXPECT_EQ(messages,
        QStringList { QStringLiteral("No data yet in Inspection Area, select an area first.") });
    EXPECT_TRUE(starts.empty());

    loadArea(window);
    messages.clear();
    commands.OnStartCloudCompare();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].program, install + QStringLiteral("/CloudCompare"));
    ASSERT_EQ(starts[0].arguments.size(), 1);
    const QFileInfo las(starts[0].arguments.front());
    EXPECT_TRUE(las.fileName().endsWith(QStringLiteral("_CloudCompare.las")));
    EXPECT_EQ(las.absolutePath(), QFileInfo(window.project().getExportFolder()).absoluteFilePath());
    ASSERT_TRUE(las.exists());
    // The LAS header: signature and, at 107, the legacy point count (the six accepted soundings
    // of x 2.5 .. 4.5).
    QFile file(las.absoluteFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // 111 bytes reach just past the four-byte count at offset 107.
    const QByteArray head = file.read(111);
    EXPECT_EQ(head.left(4), QByteArray("LASF"));
    quint32 count = 0;
    // Copied bytewise because offset 107 is not aligned for a quint32. LAS stores numbers
    // little-endian, so the plain copy expects a little-endian host.
    memcpy(&count, head.constData() + 107, 4);
    EXPECT_EQ(count, 6u);
}

TEST_F(MainWindowSlotsTest, CloudCompareOnTheSearchPathStandsInForTheInstallEntry)
{
    MainWindow window(prompt);
    window.commandSlots().setProgramStarter(starter);
    ASSERT_TRUE(window.loadProject(index));
    loadArea(window);
    // The address kept in the settings is the one that the not-found message must end with.
    QSettings().setValue(QStringLiteral("CloudCompare/DownloadAddress"),
        QStringLiteral("https://mirror.example/cc"));
    const QString bin = folder.path() + QStringLiteral("/bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    // Puts PATH back in its destructor, so it is restored even when a failed ASSERT leaves the
    // test early. The object must be created before PATH is changed, since it saves the value on
    // construction.
    struct SearchPath
    {
        ~SearchPath() { qputenv("PATH", saved); }
        QByteArray saved = qgetenv("PATH");
    } restore;
    // The path now holds just the empty bin folder, so a CloudCompare installed on the machine
    // cannot be found through it.
    qputenv("PATH", QFile::encodeName(bin));
    window.commandSlots().OnStartCloudCompare();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().endsWith(QStringLiteral("https://mirror.example/cc")))
        << messages.front().toStdString();
    EXPECT_TRUE(starts.empty());

    QFile program(bin + QStringLiteral("/CloudCompare"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    // QFile creates files without the execute bit, and a search path lookup on Unix accepts only
    // executable files. The script's content does not matter, as the starter merely records the
    // call.
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    messages.clear();
    window.commandSlots().OnStartCloudCompare();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].program, bin + QStringLiteral("/CloudCompare"));

    // A file where the export folder should be: nothing can be written, and the message names
    // the file that was meant.
    const QString exports = window.project().getExportFolder();
    // The folder has to go before a plain file can take its name.
    ASSERT_TRUE(QDir(exports).removeRecursively());
    QFile blocker(exports);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    messages.clear();
    window.commandSlots().OnStartCloudCompare();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().startsWith(QStringLiteral("The export of point file '")));
    EXPECT_TRUE(messages.front().endsWith(QStringLiteral("_CloudCompare.las' failed")))
        << messages.front().toStdString();
    // The list was not cleared after the successful start, so one entry means that the failed
    // export launched nothing.
    EXPECT_EQ(starts.size(), 1u);
}

TEST_F(MainWindowSlotsTest, GantrelStartsFromTheProgramFolderOnAnXyzExport)
{
    MainWindow window(prompt);
    window.commandSlots().setProgramStarter(starter);
    ASSERT_TRUE(window.loadProject(index));
    MainWindowSlots &commands = window.commandSlots();
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/Gantrel");
    // A full build puts the real program beside the tests; it is never replaced or removed.
    const bool built = QFileInfo::exists(program);
    // The missing-program message can only be provoked when no real program is there. Otherwise
    // this part is left out and the rest runs against the real file's path.
    if (!built) {
        commands.OnStartGantrelTool();
        EXPECT_EQ(messages,
            QStringList {
                QStringLiteral("The Gantrel.exe program was not found in the program folder!") });
        // An empty file without the execute bit gets the command past its program check, as the
        // next message, about the area, shows.
        QFile stub(program);
        ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
        stub.close();
    }
    // Drops the not-found message, which is present only if the branch above ran.
    messages.clear();
    commands.OnStartGantrelTool();
    EXPECT_EQ(messages,
        QStringList {
            QStringLiteral("No data yet in Inspection Area, select an area first for alignment") });
    loadArea(window);
    messages.clear();
    commands.OnStartGantrelTool();
    // The stub is removed straight after the last command that needs it and before the ASSERTs
    // below, which could leave the test and let it pass for a real program in the next run.
    if (!built)
        QFile::remove(program);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].program, program);
    ASSERT_EQ(starts[0].arguments.size(), 1);
    EXPECT_TRUE(starts[0].arguments.front().endsWith(QStringLiteral("_Block_Align.XYZ")));
    QFile xyz(starts[0].arguments.front());
    ASSERT_TRUE(xyz.open(QIODevice::ReadOnly));
    // Six newlines for the six soundings in the area: one line each, without a header line.
    EXPECT_EQ(xyz.readAll().count('\n'), 6);
}

TEST_F(MainWindowSlotsTest, GeoLocatorsAddedAtTheClickAndAtTheShallowestPoint)
{
    MainWindow window(prompt);
    window.commandSlots().setProgramStarter(starter);
    ASSERT_TRUE(window.loadProject(index));
    MainWindowSlots &commands = window.commandSlots();
    commands.onGLAddShallowest();
    EXPECT_EQ(messages,
        QStringList { QStringLiteral("No shallowest point was found, there are no accepted points "
                                     "in the Inspection Area.") });
    EXPECT_EQ(geoLocators(window).count(), 0);

    QAction add;
    // The slot takes no arguments, so the clicked position travels as properties of the action
    // that triggers it. This is why the test fires an action instead of calling the slot directly.
    add.setProperty("positionXY", QPointF(12.0, 34.0));
    add.setProperty("positionZ", -3.5);
    // A string-based connect is resolved at run time. A wrong slot name would give only a warning,
    // and the accepter's count of 0 would then fail the test.
    QObject::connect(&add, SIGNAL(triggered()), &commands, SLOT(onGLAdd()));
    {
        // Must exist before the trigger, because trigger does not return until the dialog has been
        // closed.
        ModalDialogAccepter accepter;
        add.trigger();
        EXPECT_EQ(accepter.answered(), 1);
    }
    Tvl::GL::GeoLocCollection held = geoLocators(window);
    ASSERT_EQ(held.count(), 1);
    const Tvl::Math::Point3D at = held.items().front().shape().centroid();
    EXPECT_EQ(at.x, 12.0);
    EXPECT_EQ(at.y, 34.0);
    EXPECT_EQ(at.z, -3.5);
    // The source kind tells the two commands apart: 1 for a clicked position, 7 for the shallowest
    // point.
    EXPECT_EQ(held.items().front().sourceKind(), 1);

    loadArea(window);
    messages.clear();
    {
        ModalDialogAccepter accepter;
        commands.onGLAddShallowest();
        EXPECT_EQ(accepter.answered(), 1);
    }
    held = geoLocators(window);
    ASSERT_EQ(held.count(), 2);
    // New locators are appended, so the latest one is at the back.
    const Tvl::GL::GeoLocator &shallowest = held.items().back();
    EXPECT_EQ(shallowest.sourceKind(), 7);
    // Heights are negative downwards, so the shallowest sounding has the greatest z: -4 in the row
    // at y 0.5 beats -5 in the row at y 1.5.
    EXPECT_EQ(shallowest.shape().centroid().z, -4.0);
    EXPECT_EQ(shallowest.shape().centroid().y, 0.5);
}

TEST_F(MainWindowSlotsTest, AnOutlineDrawnForAGeoLocatorTakesTheGridHeights)
{
    MainWindow window(prompt);
    window.commandSlots().setProgramStarter(starter);
    ASSERT_TRUE(window.loadProject(index));
    // No accepter is in place here, so an outline without points must return without opening a
    // dialog; one that opened would block the test.
    window.commandSlots().onGLShowAddDialog(Tvl::Math::PolyLine3D());
    EXPECT_EQ(geoLocators(window).count(), 0) << "an empty outline is ignored";
    Tvl::Math::PolyLine3D outline;
    // The points are given without a height. The first lies in a cell of mean -4, the second in
    // one of mean -5, and the third is outside the grid.
    outline.addPoint(Tvl::Math::Point3D(2.5, 0.5));
    outline.addPoint(Tvl::Math::Point3D(3.5, 1.5));
    outline.addPoint(Tvl::Math::Point3D(50.0, 50.0));
    {
        ModalDialogAccepter accepter;
        window.commandSlots().onGLShowAddDialog(outline);
    }
    const Tvl::GL::GeoLocCollection held = geoLocators(window);
    ASSERT_EQ(held.count(), 1);
    const Tvl::Math::PolyLine3D &shape = held.items().front().shape();
    ASSERT_EQ(shape.count(), 3u);
    EXPECT_EQ(shape.at(0).z, -4.0);
    EXPECT_EQ(shape.at(1).z, -5.0);
    EXPECT_EQ(shape.at(2).z, 0.0) << "off the grid";
}

// Levels 1, 2 and 3 belong to Limited, Intermediate and Expert. The widgets are found by object
// name, so renaming them in the dialog breaks this test.
TEST(DiaPreferencesTest, LevelsAndTheirDescriptions)
{
    DiaPreferences expert(3);
    auto *description = expert.findChild<QLabel *>(QStringLiteral("lbLevelDescription"));
    ASSERT_NE(description, nullptr);
    EXPECT_TRUE(expert.findChild<QRadioButton *>(QStringLiteral("rbExpert"))->isChecked());
    EXPECT_EQ(description->text(), QStringLiteral("Shows all possible, more advanced options"));
    EXPECT_EQ(expert.windowTitle(), QStringLiteral("Sweldra Preferences"));
    // click acts as a user would and emits the button's signals, on which the description text
    // depends.
    expert.findChild<QRadioButton *>(QStringLiteral("rbLimited"))->click();
    EXPECT_EQ(description->text(), QStringLiteral("No changes allowed to Filter settings"));
    EXPECT_EQ(expert.userLevel(), 1);

    // A level outside 1 to 3 checks none of the buttons, and userLevel then falls back to 2.
    DiaPreferences outside(7);
    EXPECT_EQ(outside.userLevel(), 2);
    for (const char *name : { "rbLimited", "rbIntermediate", "rbExpert" })
        EXPECT_FALSE(outside.findChild<QRadioButton *>(QString::fromLatin1(name))->isChecked());
}

TEST_F(MainWindowSlotsTest, PreferencesKeepTheAcceptedLevelOnly)
{
    MainWindow window(prompt);
    window.commandSlots().setProgramStarter(starter);
    // Starts at a value that is no level, so a dialog that never opened is not mistaken for one
    // that showed a level.
    int shown = -1;
    {
        // Runs the callback on the dialog while OnPreferences is blocked in it. The enclosing
        // scope ends this answer before the next one is set up.
        Tvl::Testing::ModalAnswer<DiaPreferences> answer([&](DiaPreferences &dialog) {
            shown = dialog.userLevel();
            dialog.findChild<QRadioButton *>(QStringLiteral("rbLimited"))->click();
            dialog.reject();
        });
        window.commandSlots().OnPreferences();
    }
    EXPECT_EQ(shown, 2) << "a store without the key starts at Intermediate";
    // Limited was clicked before the rejection, so a missing key shows that the choice was dropped
    // and that not even the default of 2 was written.
    EXPECT_FALSE(QSettings().contains(QStringLiteral("General/UserLevel")));

    {
        Tvl::Testing::ModalAnswer<DiaPreferences> answer([](DiaPreferences &dialog) {
            dialog.findChild<QRadioButton *>(QStringLiteral("rbExpert"))->click();
            dialog.done(QDialog::Accepted);
        });
        window.commandSlots().OnPreferences();
    }
    EXPECT_EQ(QSettings().value(QStringLiteral("General/UserLevel")).toInt(), 3);
    {
        Tvl::Testing::ModalAnswer<DiaPreferences> answer([&](DiaPreferences &dialog) {
            shown = dialog.userLevel();
            dialog.reject();
        });
        window.commandSlots().OnPreferences();
    }
    // The third opening starts from the stored Expert level, not from the default.
    EXPECT_EQ(shown, 3);
}

TEST_F(MainWindowSlotsTest, PluginsReachTheProjectsGeoLocators)
{
    MainWindow window(prompt);
    window.commandSlots().setProgramStarter(starter);
    // Compares addresses: plug-ins work on the project's own collection, so what they add is seen
    // by the project.
    EXPECT_EQ(window.pluginAppInterface()->getGeoLocatorService(), &window.project().geoLocators());
}

namespace {

// The row of the shortcut editor's first tab whose text ends so; -1 when none does.
int rowEndingWith(Tvl::Widgets::GridCtrl *grid, const QString &text)
{
    // The first match wins. Callers include the leading "|" in the text, so "File|Filter Entire
    // Survey" matches but a longer name that merely ends in the same words does not.
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->cellText(row, 0).endsWith(text))
            return row;
    return -1;
}

// "Filter Entire Survey" given the keys in the shortcut editor's first tab.
void chooseFilterAllKeys(Tvl::AppWidgets::ShortcutsDialog &editor, const QString &keys)
{
    Tvl::Widgets::GridCtrl *grid = editor.table(0);
    const int row = rowEndingWith(grid, QStringLiteral("|Filter Entire Survey"));
    // A missing row fails the test but still returns normally, so the caller goes on to close the
    // dialog and the blocked slot can return.
    EXPECT_GE(row, 0);
    if (row >= 0) {
        // Column 1 holds the keys. Writing through the model with the edit role takes the path of
        // a typed entry, and the pending events are handled before the caller accepts or rejects.
        grid->model()->setData(grid->model()->index(row, 1), keys, Qt::EditRole);
        QApplication::processEvents();
    }
}

// The shortcut file in the suite's own settings folder, removed so that the next start writes it.
QString freshShortcutFile()
{
    // The names are changed before the path is asked for, and they stay changed for the rest of
    // the test. Call this before making the window, whose start writes the file.
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
    QCoreApplication::setApplicationName(QStringLiteral("SweldraShortcutTest"));
    const QString path = MainWindow::shortcutFilePath();
    // The result is ignored, because on a first run there is no file to remove.
    QFile::remove(path);
    return path;
}

} // namespace

// OK on a full disk: the keys are in use, the old file stays and the user is told which file
// and why.
TEST_F(MainWindowSlotsTest, ShortcutsThatCannotBeSavedAtOkKeepTheOldFileAndAreTold)
{
    const QString path = freshShortcutFile();
    ASSERT_FALSE(path.isEmpty());
    MainWindow window(prompt);
    window.commandSlots().setProgramStarter(starter);
    // Read after the window is made: its start has just written the file with the default key, F6.
    const QByteArray old = Tvl::Testing::fileBytes(path);
    ASSERT_TRUE(old.contains("actionFilter_All=F6"));
    QAction *all = window.actionNamed(QStringLiteral("actionFilter_All"));
    Tvl::Testing::ModalAnswer<Tvl::AppWidgets::ShortcutsDialog> answer(
        [&](Tvl::AppWidgets::ShortcutsDialog &editor) {
            chooseFilterAllKeys(editor, QStringLiteral("Ctrl+F7"));
            editor.accept();
        });
    {
        // Mounts a small file system over the settings folder, which hides the file just written.
        // That is why the old bytes are put back before the space is used up.
        Tvl::Testing::FullDisk disk(QFileInfo(path).absolutePath());
        if (!disk.mounted())
            GTEST_SKIP() << "no tmpfs can be mounted here";
        Tvl::Testing::putFileBytes(path, old);
        ASSERT_TRUE(disk.leaveFree(0));
        // Discards anything reported earlier, so the single message expected below must come from
        // the save.
        prompt->messages.clear();
        window.commandSlots().OnCustomizeShortcuts();
        disk.makeRoom();
        // Compared inside the scope, since the file on the mounted disk is gone once disk is
        // destroyed.
        EXPECT_EQ(Tvl::Testing::fileBytes(path), old);
    }
    EXPECT_EQ(all->shortcut(), QKeySequence(QStringLiteral("Ctrl+F7")));
    const QString prefix = QStringLiteral("The shortcuts were not saved to '%1': ").arg(path);
    ASSERT_EQ(prompt->messages.size(), 1) << prompt->messages.join('\n').toStdString();
    // The reason after the prefix is worded by the system, so the test asks only that there is
    // one.
    EXPECT_TRUE(
        prompt->messages[0].startsWith(prefix) && prompt->messages[0].size() > prefix.size())
        << prompt->messages[0].toStdString();
}

TEST_F(MainWindowSlotsTest, TheShortcutEditorKeepsOnlyAnAcceptedChoice)
{
    // The suite's own settings folder, where the shortcut file lives.
    const QString path = freshShortcutFile();
    ASSERT_FALSE(path.isEmpty());
    MainWindow window(prompt);
    window.commandSlots().setProgramStarter(starter);
    ASSERT_TRUE(QFile::exists(path)) << "written at the first start";
    // Removed again so that a file found after the cancelled edit could only have been written by
    // that edit.
    ASSERT_TRUE(QFile::remove(path));
    QAction *all = window.actionNamed(QStringLiteral("actionFilter_All"));
    ASSERT_EQ(all->shortcut(), QKeySequence(QStringLiteral("F6")));

    QStringList tabs;
    bool accept = false;
    // One answer serves both openings. It captures accept by reference, so changing the flag
    // between the calls turns the second from cancel to OK.
    Tvl::Testing::ModalAnswer<Tvl::AppWidgets::ShortcutsDialog> answer(
        [&](Tvl::AppWidgets::ShortcutsDialog &editor) {
            auto *pages = editor.findChild<QTabWidget *>();
            for (int i = 0; pages && i < pages->count(); ++i)
                tabs << pages->tabText(i);
            chooseFilterAllKeys(editor, QStringLiteral("Ctrl+F7"));
            if (accept)
                editor.accept();
            else
                editor.reject();
        });
    window.commandSlots().OnCustomizeShortcuts();
    // An empty list would also mean that the editor never opened.
    ASSERT_FALSE(tabs.isEmpty());
    EXPECT_EQ(tabs.front(), QStringLiteral("Main Window"));
    // The single-beam editor beside the tests offers its actions.
    EXPECT_TRUE(tabs.contains(QStringLiteral("Single Beam Editor")))
        << tabs.join('|').toStdString();
    EXPECT_EQ(all->shortcut(), QKeySequence(QStringLiteral("F6"))) << "cancelled: no key changes";
    EXPECT_FALSE(QFile::exists(path)) << "cancelled: no file";

    accept = true;
    window.commandSlots().OnCustomizeShortcuts();
    EXPECT_EQ(all->shortcut(), QKeySequence(QStringLiteral("Ctrl+F7")));
    EXPECT_EQ(all->shortcutContext(), Qt::WindowShortcut);
    ASSERT_TRUE(QFile::exists(path));
    // Read back through a separate QSettings object, by the action's object name as the key,
    // without a group.
    EXPECT_EQ(
        QSettings(path, QSettings::IniFormat).value(QStringLiteral("actionFilter_All")).toString(),
        QStringLiteral("Ctrl+F7"));

    // The plug-ins' keys are in the file too, and the next start applies them (a new host: the
    // plug-in's window is made again).
    Tvl::Plugin::PluginCollection *plugins = Tvl::Plugin::PluginCollection::instance();
    // A negative index means that the plug-in was not loaded.
    ASSERT_GE(plugins->drelmIndex, 0);
    // Looks the action up anew on each call. A new host makes the plug-in's window again, so a
    // pointer taken before that must not be used afterwards.
    const auto drelmAction = [plugins](const QString &name) -> QAction * {
        for (QAction *action : plugins->plugins[size_t(plugins->drelmIndex)]->getShortcutActions())
            if (action->objectName() == name)
                return action;
        return nullptr;
    };
    {
        // The scope matters: the destructor writes the changed key to disk before the next window
        // reads the file.
        QSettings file(path, QSettings::IniFormat);
        EXPECT_TRUE(file.contains(QStringLiteral("actionNextLine")));
        file.setValue(QStringLiteral("actionNextLine"), QStringLiteral("Alt+N"));
    }
    MainWindow again(prompt);
    QAction *next = drelmAction(QStringLiteral("actionNextLine"));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->shortcut(), QKeySequence(QStringLiteral("Alt+N")));
    EXPECT_EQ(again.actionNamed(QStringLiteral("actionFilter_All"))->shortcut(),
        QKeySequence(QStringLiteral("Ctrl+F7")));
}

TEST_F(MainWindowSlotsTest, APickedPointActsAsTheCursorOverItsFootprint)
{
    MainWindow window(prompt);
    window.commandSlots().setProgramStarter(starter);
    ASSERT_TRUE(window.loadProject(index));
    loadArea(window);
    const Tvl::Data::FootprintPCollection_t &inside = window.project().inspection().insideBeams();
    int picked = -1;
    // The picked number is an index into insideBeams, so the test finds the index of the sounding
    // at 4.5, 1.5 rather than the beam itself.
    for (size_t i = 0; i < inside.size(); ++i)
        if (inside[i]->easting == 4.5 && inside[i]->northing == 1.5)
            picked = int(i);
    ASSERT_GE(picked, 0);
    window.On3DViewPointPicked(picked);
    StatusBar &bar = *window.statusBarWidget();
    EXPECT_TRUE(bar.cursorText().startsWith(QStringLiteral(" E:4.50 N:1.50 Z:-5.00 ")))
        << bar.cursorText().toStdString();
    EXPECT_TRUE(bar.gridText().startsWith(QStringLiteral("Mean:-5.00")));
    // The size is one past the last valid index. It must be treated like a cursor over no
    // footprint, with the same two texts as for a null beam in the slice view.
    window.On3DViewPointPicked(int(inside.size()));
    EXPECT_EQ(bar.cursorText(), QString());
    EXPECT_EQ(bar.gridText(), QStringLiteral("No Grid Data"));
}

TEST_F(MainWindowSlotsTest, TheGeoLocatorListSitsInItsDockAndRecentresTheInspectionArea)
{
    MainWindow window(prompt);
    window.commandSlots().setProgramStarter(starter);
    ASSERT_TRUE(window.loadProject(index));
    auto *list = window.findChild<Tvl::AppWidgets::WidgetGeoLoc *>(QStringLiteral("WidgetGeoLoc"));
    ASSERT_NE(list, nullptr);
    QDockWidget *dock = window.dock(QStringLiteral("Geo Locators"));
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(dock->isAncestorOf(list));
    // The size, the enabled state and the raised dock only serve the screenshot, whose outcome is
    // not checked.
    window.resize(1200, 800);
    window.setEnabled(true);
    dock->raise();
    dock->show();
    Tvl::Testing::screenshot(window, QStringLiteral("sweldra-geo-locators"));
    // Emits the list's signal directly, as a request from its user would. No area has been chosen
    // before, so the centre can only come from this point; its z plays no part.
    emit list->loadRequest(Tvl::Math::Point3D(12.5, 34.5, 0.0));
    EXPECT_EQ(window.inspectionArea().centre(), QPointF(12.5, 34.5));
}
