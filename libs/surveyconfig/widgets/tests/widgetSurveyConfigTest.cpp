/*
 * Exercises the whole survey configuration editor: its navigation tree, the adding, copying and
 * removing of items, the warnings it shows and the state it saves. A test hands the editor a
 * configuration, selects tree items to bring up their pages, calls the editor's commands and then
 * reads the configuration back from it. Commands such as removing work on the current tree item,
 * so the selection has to come first. A catcher stands in for the user at message boxes, and a
 * timer accepts the one dialog that opens.
 */
#include "MessageBoxCatcher.h"

#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/widgets/widgetSurveyConfig.h"
#include "surveyconfig/widgets/widgetVessel.h"
#include "testing/WidgetScreenshot.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;

namespace {

// Returns a new configuration read from the test data on each call, so a test can change its own
// without touching others. A failed load is reported here but does not stop the test.
SurveyConfiguration loadFixture()
{
    SurveyConfiguration config;
    EXPECT_TRUE(config.loadFromFile(QStringLiteral(TVL_TEST_DATA_DIR "/full_config.xml")));
    return config;
}

QTreeWidget *treeOf(widgetSurveyConfig &editor)
{
    return editor.findChild<QTreeWidget *>(QStringLiteral("navBar"));
}

// Texts in the order shown, without the children, so that comparisons also check the order.
QStringList topLevelTexts(QTreeWidget *tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0);
    return texts;
}

QStringList childTexts(QTreeWidgetItem *item)
{
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

// Gathers the items of all levels, parents before their children. With the list made beforehand, a
// test can select items without an iterator still running over the tree.
QList<QTreeWidgetItem *> allItems(QTreeWidget *tree)
{
    QList<QTreeWidgetItem *> items;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        items << *it;
    return items;
}

TEST(widgetSurveyConfig, TreeOrderWithDevicesLast)
{
    widgetSurveyConfig editor(0xF8);
    editor.setSurveyConfig(loadFixture());
    QTreeWidget *tree = treeOf(editor);
    const QStringList top = topLevelTexts(tree);
    ASSERT_FALSE(top.isEmpty());
    EXPECT_EQ(top.first(), "Geodetic Settings");
    const QStringList tail = { "Dredging - Cutter", "Object Detection", "TPU Calculation",
        "Anchor Handling", "Survey Vessel", "Cutter", "ROV", "Clock Settings",
        "Devices" };
    // Guards the line below, where a shorter tree would give a negative start position.
    ASSERT_GE(top.size(), tail.size());
    EXPECT_EQ(top.mid(top.size() - tail.size()), tail);
    EXPECT_TRUE(top.contains("E/S - Multibeam"));

    QTreeWidgetItem *devices = tree->topLevelItem(tree->topLevelItemCount() - 1);
    // The kinds of device form the middle level, with the systems or devices below them. Index 0
    // is the GNSS group and index 4 the gauges.
    EXPECT_EQ(childTexts(devices),
        QStringList({ "GNSS Receiver", "Motion Sensor", "Multibeam", "Echosounder", "Gauges" }));
    EXPECT_EQ(childTexts(devices->child(0)), QStringList({ "GNSS" }));
    // Systems of all vehicles, vehicle by vehicle.
    EXPECT_EQ(childTexts(devices->child(4)), QStringList({ "Tide and Draft", "Dredge Status" }));
    // With devices shown, vehicles carry no systems.
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->text(0) == "Survey Vessel") {
            // The systems are already listed below their device kinds, so a child here would show
            // one of them twice.
            EXPECT_EQ(tree->topLevelItem(i)->childCount(), 0);
        }
    }
}

TEST(widgetSurveyConfig, WithoutDeviceModeSystemsSitBelowVehiclesInKindOrder)
{
    // With these flags there is no Devices item, and each vehicle carries its own systems.
    widgetSurveyConfig editor(0x08);
    editor.setSurveyConfig(loadFixture());
    QTreeWidget *tree = treeOf(editor);
    const QStringList top = topLevelTexts(tree);
    EXPECT_FALSE(top.contains("Devices"));
    const int vessel = top.indexOf("Survey Vessel");
    // indexOf gives -1 for a missing text, which must not be used as an item index.
    ASSERT_GE(vessel, 0);
    // Positioning, motion, auxiliary, single beam, multibeam.
    EXPECT_EQ(childTexts(tree->topLevelItem(vessel)),
        QStringList({ "GNSS", "MRU", "Tide and Draft", "Echosounder", "Multibeam" }));
}

TEST(widgetSurveyConfig, RestrictedEditorOffersNoAddImportOrCopy)
{
    widgetSurveyConfig editor(0xF8 | EditorRestricted);
    editor.setSurveyConfig(loadFixture());
    auto *add = editor.findChild<QWidget *>(QStringLiteral("butAdd"));
    auto *remove = editor.findChild<QPushButton *>(QStringLiteral("butRemove"));
    EXPECT_TRUE(add->isHidden());
    // The button is locked as well as hidden, so the command cannot be triggered through it from
    // code either.
    EXPECT_FALSE(add->isEnabled());
    EXPECT_TRUE(remove->isHidden());
    // For these two numbers a restricted editor has no action at all and returns null. Number 3
    // below still has one.
    EXPECT_EQ(editor.addAction(8), nullptr);
    EXPECT_EQ(editor.addAction(9), nullptr);
    ASSERT_NE(editor.addAction(3), nullptr);
}

TEST(widgetSurveyConfig, AddVehicleOnEmptyConfiguration)
{
    widgetSurveyConfig editor(0xD8);
    editor.setSurveyConfig(SurveyConfiguration());
    // Starts from no vehicles, so numbering begins at 1. Computation settings are made along with
    // the vehicle and point to it by the same number.
    editor.addVehicle();
    const SurveyConfiguration &config = editor.getSurveyConfig();
    ASSERT_EQ(config.vehicles.size(), 1);
    EXPECT_EQ(config.vehicles[0].getId(), 1);
    EXPECT_EQ(config.vehicles[0].getName(), "New Vehicle");
    ASSERT_EQ(config.computationSettings.size(), 1u);
    EXPECT_EQ(config.computationSettings[0].VehicleID, 1);
    // The computation item stands above the vehicle.
    const QStringList top = topLevelTexts(treeOf(editor));
    // Stops here if the count is wrong, because the lines below read three entries by index.
    ASSERT_EQ(top.size(), 3);
    EXPECT_EQ(top[0].toStdString(), "Geodetic Settings");
    EXPECT_TRUE(top[1].startsWith("Computation")) << top[1].toStdString();
    EXPECT_EQ(top[2].toStdString(), "New Vehicle");

    auto *table = editor.findChild<QTableWidget *>(QStringLiteral("lstOffsets"));
    ASSERT_NE(table, nullptr);
    // A new vehicle comes with three locations. COG is required, and the other two are marked as
    // not in use, as no system refers to them yet.
    ASSERT_EQ(table->rowCount(), 3);
    const char *expected[3][5] = { { "COG", "0.000", "0.000", "0.000", "<Required>" },
        { "GPS", "-1.000", "-1.000", "2.000", "<Not In Use>" },
        { "Echosounder", "0.000", "3.000", "-1.000", "<Not In Use>" } };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(table->item(row, column)->text(), QLatin1String(expected[row][column]))
                << row << "," << column;
    }
}

TEST(widgetSurveyConfig, OnlyOneSoundVelocityProfile)
{
    SurveyConfiguration config = loadFixture();
    // Removes the profiles of the test data so that the first add below is allowed.
    config.svpProfiles = SvpProfileCollection();
    widgetSurveyConfig editor(0xF8);
    editor.setSurveyConfig(config);
    ASSERT_EQ(editor.getSurveyConfig().svpProfiles.count(), 0);
    editor.addSoundVelocityProfile();
    EXPECT_EQ(editor.getSurveyConfig().svpProfiles.count(), 1);
    // The profile takes the second place, directly after the geodetic settings.
    EXPECT_EQ(topLevelTexts(treeOf(editor)).at(1), "Sound Velocity Profile");
    MessageBoxCatcher catcher;
    // The second attempt only brings up the message; the count checked below stays at 1.
    editor.addSoundVelocityProfile();
    EXPECT_EQ(catcher.texts, QStringList({ "Currently only one Sound Velocity Profile is allowed." }));
    EXPECT_EQ(editor.getSurveyConfig().svpProfiles.count(), 1);
}

TEST(widgetSurveyConfig, CopiedVehicleGetsNextFreeNumber)
{
    SurveyConfiguration config;
    Vehicle boat;
    boat.setId(1);
    boat.setName(QStringLiteral("Boat"));
    boat.setType(eVehicleType::Vessel);
    // Gives the vehicle a COG location of its own, with no shift from the origin.
    boat.getOffsets().append(OffsetLocation(1, 1, QStringLiteral("COG"), {}));
    config.vehicles.append(boat);
    widgetSurveyConfig editor(0xD8);
    editor.setSurveyConfig(config);
    // An entry names its source by item type, number and name.
    const QList<ImportItemEntry> pick = { { ItemTypeVehicle, 1, QStringLiteral("Boat") } };
    // The editor is both source and target. The first copy becomes Boat1; for the second that name
    // is taken, so it becomes Boat2.
    editor.applyImport(editor.getSurveyConfig(), pick, true);
    editor.applyImport(editor.getSurveyConfig(), pick, true);
    const SurveyConfiguration &result = editor.getSurveyConfig();
    ASSERT_EQ(result.vehicles.size(), 3);
    EXPECT_EQ(result.vehicles[1].getName(), "Boat1");
    EXPECT_EQ(result.vehicles[2].getName(), "Boat2");
}

TEST(widgetSurveyConfig, RemoveNeedsASecondVehicle)
{
    SurveyConfiguration config = loadFixture();
    widgetSurveyConfig editor(0xD8);
    editor.setSurveyConfig(config);
    QTreeWidget *tree = treeOf(editor);
    auto *remove = editor.findChild<QPushButton *>(QStringLiteral("butRemove"));
    // value(0) returns null for an empty result, which the next line catches before the item is
    // used.
    QTreeWidgetItem *rov = tree->findItems(QStringLiteral("ROV"), Qt::MatchExactly).value(0);
    ASSERT_NE(rov, nullptr);
    tree->setCurrentItem(rov);
    EXPECT_TRUE(remove->isEnabled());
    // Yes confirms the question, and without that answer nothing would be removed.
    MessageBoxCatcher catcher(QMessageBox::Yes);
    editor.removeItem();
    EXPECT_EQ(catcher.texts, QStringList({ "Do you really want to remove vehicle 'ROV and all its systems?" }));
    EXPECT_EQ(editor.getSurveyConfig().getVehicleByName(QStringLiteral("ROV")), nullptr);
    // The item above the removed one takes over.
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_EQ(tree->currentItem()->text(0), "Cutter");

    // A configuration with a single vehicle. Its button has to be locked, since the last vehicle
    // cannot be removed.
    SurveyConfiguration single;
    single.vehicles.append(config.vehicles.first());
    editor.setSurveyConfig(single);
    tree->setCurrentItem(tree->findItems(QStringLiteral("Survey Vessel"), Qt::MatchExactly).value(0));
    EXPECT_FALSE(remove->isEnabled());
}

TEST(widgetSurveyConfig, VisitingEveryPageChangesNoByte)
{
    const SurveyConfiguration original = loadFixture();
    QByteArray before;
    // The reference is a save of the loaded configuration and not the file on disk. Differences in
    // how the file was written therefore do not count, only changes made by the editor.
    ASSERT_TRUE(original.saveToByteArray(before));
    widgetSurveyConfig editor(0xF8);
    editor.setSurveyConfig(original);
    QTreeWidget *tree = treeOf(editor);
    for (QTreeWidgetItem *item : allItems(tree))
        tree->setCurrentItem(item);
    // Moves away from the last item as well, so that its page is also left before saving.
    tree->setCurrentItem(tree->topLevelItem(0));
    QByteArray after;
    ASSERT_TRUE(editor.getSurveyConfig().saveToByteArray(after));
    // Compared as text, so that a failure shows readable XML.
    EXPECT_EQ(QString::fromUtf8(after), QString::fromUtf8(before));
}

TEST(widgetSurveyConfig, PageIndexAndState)
{
    widgetSurveyConfig editor(0xF8);
    EXPECT_EQ(editor.getCurrentPageIndex(), 0);
    editor.setSurveyConfig(loadFixture());
    editor.setCurrentPageIndex(3);
    EXPECT_EQ(editor.getCurrentPageIndex(), 3);
    // An index beyond the last page is ignored. It is not limited to the last one, so the page
    // stays at 3.
    editor.setCurrentPageIndex(100000);
    EXPECT_EQ(editor.getCurrentPageIndex(), 3);

    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("state.ini")), QSettings::IniFormat);
    // A splitter without an object name has no key to be saved under. It belongs to the editor,
    // which deletes it.
    auto *unnamed = new QSplitter(&editor);
    Q_UNUSED(unnamed);
    editor.saveState(settings, QStringLiteral("SurveyConfigDialog"));
    settings.beginGroup(QStringLiteral("SurveyConfigDialog"));
    EXPECT_EQ(settings.value(QStringLiteral("LastPage")).toInt(), 3);
    // No window geometry is saved here. This goes with restoreState() returning false below,
    // although the page index does come back.
    EXPECT_FALSE(settings.contains(QStringLiteral("Geometry")));
    EXPECT_TRUE(settings.contains(QStringLiteral("Splitter_splitterMain")));
    // The unnamed splitter is not kept; named ones of the pages made so far are.
    for (const QString &key : settings.childKeys())
        EXPECT_TRUE(key == QStringLiteral("LastPage")
            || (key.startsWith(QStringLiteral("Splitter_")) && key.size() > 9))
            << key.toStdString();
    // "Splitter_" has nine characters, so the longer keys accepted above do carry a name. The
    // limit of three leaves room for LastPage, splitterMain and one more splitter.
    EXPECT_LE(settings.childKeys().size(), 3) << settings.childKeys().join(QLatin1Char(',')).toStdString();
    // The group has to be closed first because restoreState() is given its name, which would
    // otherwise be looked up inside the group itself.
    settings.endGroup();

    widgetSurveyConfig other(0xF8);
    other.setSurveyConfig(loadFixture());
    EXPECT_FALSE(other.restoreState(settings, QStringLiteral("SurveyConfigDialog")));
    EXPECT_EQ(other.getCurrentPageIndex(), 3);
}

TEST(widgetSurveyConfig, RevertWithoutReferenceKeepsTheEdit)
{
    widgetSurveyConfig editor(0xD8);
    editor.setSurveyConfig(loadFixture());
    MessageBoxCatcher catcher(QMessageBox::Yes);
    // No reference was given, so there is nothing to return to. The command then neither asks nor
    // changes anything.
    editor.revertConfig();
    EXPECT_TRUE(catcher.texts.isEmpty());
    EXPECT_EQ(editor.getSurveyConfig().vehicles.size(), loadFixture().vehicles.size());

    // An empty reference makes the result easy to tell: after the revert no vehicle is left.
    SurveyConfiguration reference;
    editor.setSurveyConfig(loadFixture(), &reference);
    editor.revertConfig();
    EXPECT_EQ(catcher.texts, QStringList({ "Revert to original settings from raw data files?" }));
    EXPECT_TRUE(editor.getSurveyConfig().vehicles.isEmpty());
}

TEST(widgetSurveyConfig, VehicleNameFollowsTheTyping)
{
    widgetSurveyConfig editor(0xD8);
    editor.setSurveyConfig(loadFixture());
    QTreeWidget *tree = treeOf(editor);
    // An exact match is needed, as "Dredging - Cutter" also contains the name.
    QTreeWidgetItem *cutter = tree->findItems(QStringLiteral("Cutter"), Qt::MatchExactly).value(0);
    ASSERT_NE(cutter, nullptr);
    tree->setCurrentItem(cutter);
    // Other pages have a name field of their own.
    auto *page = editor.findChild<QWidget *>(QStringLiteral("widgetVessel"));
    ASSERT_NE(page, nullptr);
    auto *name = page->findChild<QLineEdit *>(QStringLiteral("edtName"));
    ASSERT_NE(name, nullptr);
    // One change has to reach four places: the tree item, the page header, the dredging item named
    // after the vehicle, and the configuration itself. No other item is selected in between, so
    // the page cannot wait until it is left.
    name->setText(QStringLiteral("Cutter 2"));
    EXPECT_EQ(cutter->text(0), "Cutter 2");
    EXPECT_EQ(editor.findChild<QLabel *>(QStringLiteral("lbPageHeader"))->text(), "Vehicle - Cutter 2");
    EXPECT_TRUE(tree->findItems(QStringLiteral("Dredging - Cutter 2"), Qt::MatchExactly).size() == 1);
    EXPECT_NE(editor.getSurveyConfig().getVehicleByName(QStringLiteral("Cutter 2")), nullptr);
}

} // namespace

namespace {

TEST(widgetSurveyConfig, DrawsTreeHeaderAndVehiclePage)
{
    widgetSurveyConfig editor(0xF8);
    editor.setSurveyConfig(loadFixture());
    // A fixed size keeps the pictures alike from run to run.
    editor.resize(835, 616);
    QTreeWidget *tree = treeOf(editor);
    tree->setCurrentItem(tree->findItems(QStringLiteral("Survey Vessel"), Qt::MatchExactly).value(0));
    // The picture itself is only checked for being there. The header texts and the icon are what
    // the test compares.
    const QImage image = Tvl::Testing::screenshot(editor, QStringLiteral("surveyconfig_editor"));
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(editor.findChild<QLabel *>(QStringLiteral("lbPageHeader"))->text().toStdString(),
        "Vehicle - Survey Vessel");
    EXPECT_FALSE(editor.findChild<QLabel *>(QStringLiteral("lbPageIcon"))->pixmap(Qt::ReturnByValue).isNull());
    tree->setCurrentItem(tree->findItems(QStringLiteral("Devices"), Qt::MatchExactly).value(0));
    Tvl::Testing::screenshot(editor, QStringLiteral("surveyconfig_devices"));
    EXPECT_EQ(editor.findChild<QLabel *>(QStringLiteral("lbPageHeader"))->text().toStdString(), "Devices");
    tree->setCurrentItem(
        tree->findItems(QStringLiteral("Computation - Survey Vessel"), Qt::MatchExactly | Qt::MatchRecursive).value(0));
    Tvl::Testing::screenshot(editor, QStringLiteral("surveyconfig_computation"));
    EXPECT_EQ(editor.findChild<QLabel *>(QStringLiteral("lbPageHeader"))->text().toStdString(),
        "Computation - Survey Vessel");
}

} // namespace

namespace {

TEST(widgetSurveyConfig, SharedPortIsAWarningTheUserMayAccept)
{
    SurveyConfiguration config = Creator().createConfiguration(QStringLiteral("Boat"));
    Devices::sPortProperties serial;
    // Only the port number is set. The 9600,0,8,1 in the expected message comes from the defaults
    // of the port properties.
    serial.connectionType = Devices::ConnectionSerial;
    serial.serialPortNumber = 3;
    // Both devices get the same serial port, which is the conflict the check has to find.
    for (int id : { 1, 2 }) {
        Devices::Device device;
        device.setId(id);
        device.setName(id == 1 ? QStringLiteral("A") : QStringLiteral("B"));
        device.setPortProperties(serial);
        config.devices.insertOrReplace(device);
    }
    widgetSurveyConfig editor(0xD8);
    editor.setSurveyConfig(config);
    // Called with false, the check passes and asks nothing, so no catcher is needed yet.
    EXPECT_TRUE(editor.checkValidity(false));
    {
        // The block ends this catcher before the one that answers Yes is made, so that only one is
        // at work at a time.
        MessageBoxCatcher catcher(QMessageBox::No);
        EXPECT_FALSE(editor.checkValidity(true));
        ASSERT_EQ(catcher.texts.size(), 1);
        // The check names the later device first.
        EXPECT_EQ(catcher.texts[0].toStdString(),
            "Configuration Warning: Devices B and A use the same I/O port: COM3:9600,0,8,1\nContinue Anyway?");
    }
    MessageBoxCatcher accept(QMessageBox::Yes);
    // The same conflict passes once the user accepts it, so it is a warning and not an error.
    EXPECT_TRUE(editor.checkValidity(true));
}

} // namespace

namespace {

// A device of the echo test driver, whose definitions are a position and an auxiliary system.
SurveyConfiguration configWithEchoDevice()
{
    SurveyConfiguration config = Creator().createConfiguration(QStringLiteral("Boat"));
    Devices::Device echo;
    // Systems refer to their device by this number, and the tests ask for 40 to find them.
    echo.setId(40);
    echo.setName(QStringLiteral("Echo"));
    echo.setDllName(QStringLiteral("OrvixDrv_TestEcho.dll"));
    config.devices.insertOrReplace(echo);
    return config;
}

TEST(widgetSurveyConfig, AddAllSystemsOfTheChosenDevice)
{
    widgetSurveyConfig editor(0xF8);
    editor.setSurveyConfig(configWithEchoDevice());
    QTreeWidget *tree = treeOf(editor);
    QList<QAction *> actions = editor.findChildren<QAction *>();
    // Finds an action by its visible text and gives null if there is none.
    const auto action = [&actions](const char *text) {
        for (QAction *a : actions) {
            if (a->text() == QLatin1String(text))
                return a;
        }
        // The cast gives both returns the same type, which a lambda without a declared return type
        // requires.
        return static_cast<QAction *>(nullptr);
    };
    ASSERT_NE(action("Add All Systems"), nullptr);
    // The first item is not a device, so there is nothing to add systems for and the action must
    // be locked.
    tree->setCurrentItem(tree->topLevelItem(0));
    EXPECT_FALSE(action("Add All Systems")->isEnabled());
    // The device sits below its kind and not at the top level, so the search has to go through all
    // levels.
    QTreeWidgetItem *device = tree->findItems(QStringLiteral("Echo"), Qt::MatchExactly | Qt::MatchRecursive).value(0);
    ASSERT_NE(device, nullptr);
    tree->setCurrentItem(device);
    EXPECT_TRUE(action("Add All Systems")->isEnabled());
    EXPECT_TRUE(action("Add System")->isEnabled());
    editor.addAllSystems();
    const SurveyConfiguration &result = editor.getSurveyConfig();
    std::vector<int32_t> kinds;
    for (const SystemBase_Ptr &system : result.getSystemsByDevice(40))
        kinds.push_back(system->getKind());
    // Sorted because the test fixes which kinds were made, not the order they were made in.
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<int32_t> { 1, 3 }));
    // Everything the driver offers is now there.
    MessageBoxCatcher catcher;
    // The item is looked up again, since a pointer from before the change need not be valid once
    // systems were added.
    tree->setCurrentItem(tree->findItems(QStringLiteral("Echo"), Qt::MatchExactly | Qt::MatchRecursive).value(0));
    editor.addAllSystems();
    EXPECT_EQ(catcher.texts, QStringList({ "The Device does not support any more systems." }));
}

// The vessel and then a towfish: what Add System and Add All Systems make goes to the towfish.
TEST(widgetSurveyConfig, NewSystemsGoToTheLastVehicle)
{
    Creator creator;
    SurveyConfiguration config = creator.createConfiguration(QStringLiteral("Boat"));
    // Appended after the boat, which makes the towfish the last vehicle.
    config.vehicles.append(creator.createBasicVehicle(QStringLiteral("Towfish")));
    Devices::Device echo;
    echo.setId(40);
    echo.setName(QStringLiteral("Echo"));
    echo.setDllName(QStringLiteral("OrvixDrv_TestEcho.dll"));
    config.devices.insertOrReplace(echo);
    widgetSurveyConfig editor(0xF8);
    editor.setSurveyConfig(config);
    QTreeWidget *tree = treeOf(editor);
    // Searches at each call, because adding a system may change the tree between the two uses.
    const auto selectEcho = [tree] {
        tree->setCurrentItem(
            tree->findItems(QStringLiteral("Echo"), Qt::MatchExactly | Qt::MatchRecursive).value(0));
    };
    selectEcho();
    bool answered = false;
    // addSystem() does not return until its dialog is closed, so the answer has to be arranged
    // beforehand. The timer fires while the dialog is open and accepts what it offers.
    QTimer::singleShot(50, [&answered] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            answered = true;
            dialog->accept();
        }
    });
    editor.addSystem();
    // Shows that a dialog really appeared; without it the counts below would say nothing about
    // that path.
    ASSERT_TRUE(answered);
    EXPECT_EQ(editor.getSurveyConfig().getSystemsByDevice(40).size(), 1u);
    selectEcho();
    // One of the driver's two systems is already there, so only the other is added and the total
    // becomes 2, not 3.
    editor.addAllSystems();

    const SurveyConfiguration &result = editor.getSurveyConfig();
    EXPECT_EQ(result.getSystemsByDevice(40).size(), 2u);
    // Counts a vehicle's systems by device number, so systems the vehicles may have from elsewhere
    // do not disturb the result.
    const auto fedByEcho = [](const Vehicle &vehicle) {
        return std::count_if(vehicle.getSystems().begin(), vehicle.getSystems().end(),
            [](const SystemBase_Ptr &system) { return system->getDeviceId() == 40; });
    };
    EXPECT_EQ(fedByEcho(result.vehicles.first()), 0);
    EXPECT_EQ(fedByEcho(result.vehicles.last()), 2);
}

} // namespace
