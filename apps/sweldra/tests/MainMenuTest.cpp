#include "shell/MainWindow.h"

#include "SweldraProjectMaker.h"
#include "WriterFixtures.h"

#include "../../../testing/WidgetScreenshot.h"
#include "RecordingStarter.h"
#include "testing/ModalAnswer.h"
#include "testing/ReadOnlyFolder.h"
#include "testing/PopupAnswer.h"
#include "testing/ScriptedFileChooser.h"
#include "testing/YesNoPrompt.h"
#include "history/ProjectHistoryLog.h"
#include "history/ValidationRectangleContainer.h"
#include "filter/FilterFactory.h"
#include "filter/FilterGroup.h"
#include "filter/filters/FilterRejectAll.h"
#include "filter/FilterGroupCollection.h"
#include "filterwidgets/setup/FilterToolBar.h"
#include "util/ProgressDummy.h"
#include "filterwidgets/setup/WidgetFilterSetup.h"
#include "areas/ValidationRules.h"
#include "grid/Grid.h"
#include "math/ISurveyAccuracyCalculator.h"
#include "viewlayers/GridViewLayer.h"
#include "views/ChartView.h"
#include "grid/GridFile.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "gridtools/widgets/GridToolCommands.h"
#include "planning/geolocators/GLCollectionWrapper.h"
#include "planning/geolocators/GeoLocator.h"
#include "plugin/PluginCollection.h"
#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"
#include "project/widgets/wizard/AddFilesWizard.h"
#include "shell/DiaScreenShot.h"
#include "widgets/paths/PathWidget.h"
#include "shell/GlobalSettings.h"
#include "shell/MainMenuForm.h"
#include "shell/MainMenuState.h"
#include "shell/MainWindowSlots.h"
#include "shell/PluginAppInterface.h"
#include "shell/MenuItem.h"
#include "shell/StatusBar.h"
#include "store/Index.h"
#include "util/areas/TvlGeometryCollection.h"
#include "viewdialog/DiaViewProperties.h"
#include "views/ChartView.h"
#include "views/ChartViewDrawing.h"
#include "views/InspectionAreaAddIn.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QUndoStack>

#include <QClipboard>

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

// Holds the temporary folder and the scripted answers. The members are built in order: the message
// and question references need the prompt, and the dialog answer uses the list and the callback
// declared before it.
class MainMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraMenuTest"));
        // Both settings formats are sent to the temporary folder, so a window built by a test does
        // not read or write the user's own settings.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    }
    // A project of one point file: two soundings per ping in eight pings.
    QString makeProject()
    {
        // Ping p lies at x = p + 0.5, with soundings at y 0.5 (-4 m) and y 1.5 (-5 m). With cells
        // of 1 m this gives 16 soundings in 16 different cells, for example ping 2 at (2.5, 0.5)
        // and (2.5, 1.5); the tests below rely on these places.
        std::vector<Tvl::Data::PingResult> pings;
        for (int p = 0; p < 8; ++p)
            pings.push_back(WriterFixtures::makePing(1.7e9 + p, p + 0.5, 1.0,
                { { { p + 0.5, 0.5 }, -4.0 }, { { p + 0.5, 1.5 }, -5.0 } }));
        const QString source = folder.path() + QStringLiteral("/line.tvlres");
        EXPECT_TRUE(WriterFixtures::writeResultFile(source, pings));
        AddFilesSetup setup;
        setup.parentFolder = folder.path();
        setup.projectName = QStringLiteral("Harbour");
        setup.gridCellSize = 1.0;
        setup.files = QStringList { source };
        setup.newProject = true;
        // A project manager of its own makes the project and closes it again, so the window later
        // opens files that are complete on disk and held by nobody else.
        ProjectManagement maker;
        maker.addFiles(setup, nullptr);
        const QString index = maker.getIndexFilePath();
        EXPECT_TRUE(maker.closeProject());
        return index;
    }
    QTemporaryDir folder;
    // Shared with the window, which gets the same pointer: a test can still change the answers and
    // read the records after the window was built.
    std::shared_ptr<Tvl::Testing::YesNoPrompt> prompt
        = std::make_shared<Tvl::Testing::YesNoPrompt>();
    std::shared_ptr<Tvl::Testing::ScriptedFileChooser> chooser
        = std::make_shared<Tvl::Testing::ScriptedFileChooser>();
    // Short names for the prompt's own lists, not copies: clearing one of them clears the record
    // itself.
    QStringList &messages = prompt->messages;
    QStringList &questions = prompt->questions;
    // The object names of the modal dialogs run, in order.
    QStringList dialogs;
    // The answer to a modal dialog, true for accepted; none: cancelled.
    std::function<bool(QDialog *)> onDialog;
    // Stays in force as long as the fixture lives, so a modal dialog a test did not expect is
    // cancelled and noted instead of blocking the run.
    Tvl::Testing::ModalAnswer<QDialog> dialogAnswer { [this](QDialog &dialog) {
        // The progress display asks nothing.
        if (qobject_cast<QProgressDialog *>(&dialog))
            return;
        dialogs << dialog.objectName();
        // An empty onDialog gives false before it is called, which rejects the dialog. The
        // callback runs while the dialog is open, so it can still fill in its fields.
        const bool accepted = onDialog && onDialog(&dialog);
        // The answer stands, whatever the dialog's own checks (a wizard's page) would say.
        if (dialog.isVisible())
            dialog.QDialog::done(accepted ? QDialog::Accepted : QDialog::Rejected);
    } };
};

bool enabled(const MainWindow &window, const char *name)
{
    // A name that does not exist fails the test here. The false returned then cannot make an
    // EXPECT_FALSE on this function pass unnoticed.
    QAction *entry = window.actionNamed(QString::fromLatin1(name));
    EXPECT_NE(entry, nullptr) << name;
    return entry && entry->isEnabled();
}

} // namespace

TEST_F(MainMenuTest, TheMenusInTheirOrderWithShortcuts)
{
    MainWindow window(prompt, chooser);
    QStringList titles;
    // The menu bar's actions stand for its top-level menus, in the order shown.
    for (QAction *top : window.menuBar()->actions())
        titles << top->text();
    EXPECT_EQ(titles,
        (QStringList { QStringLiteral("File"), QStringLiteral("Edit"), QStringLiteral("View"),
            QStringLiteral("Quality"), QStringLiteral("Tools"), QStringLiteral("Help") }));
    // What a menu entry is expected to carry. An empty key text means no shortcut, since an empty
    // QKeySequence equals a missing one.
    struct Entry
    {
        const char *name;
        const char *text;
        const char *keys;
        Qt::ShortcutContext context;
    };
    // A sample that covers both shortcut contexts: ApplicationShortcut works from other windows of
    // the program too, WindowShortcut only while the entry's own window is active.
    const Entry entries[] = {
        { "actionNew_Project", "New Project", "Ctrl+N", Qt::ApplicationShortcut },
        { "actionFilter_All", "Filter Entire Survey", "F6", Qt::ApplicationShortcut },
        { "actionFilter_Selected_Line", "Filter Selected Line", "", Qt::WindowShortcut },
        { "actionShow_Corrected_95_Confidence", "Corrected 95% Conf.", "Ctrl+S",
            Qt::WindowShortcut },
        { "actionSelectNext_Right", "Select Next - Right", "Ctrl+Right", Qt::WindowShortcut },
        { "actionView_Properties", "View Properties...", "Alt+Return", Qt::ApplicationShortcut },
        { "actionHelpContents", "Contents...", "F1", Qt::ApplicationShortcut },
    };
    for (const Entry &e : entries) {
        QAction *entry = window.actionNamed(QString::fromLatin1(e.name));
        ASSERT_NE(entry, nullptr) << e.name;
        EXPECT_EQ(entry->text(), QString::fromLatin1(e.text));
        EXPECT_EQ(entry->shortcut(), QKeySequence(QString::fromLatin1(e.keys))) << e.name;
        EXPECT_EQ(entry->shortcutContext(), e.context) << e.name;
    }
    // The Edit menu starts with the stack's undo and redo.
    const QList<QAction *> edit = window.form().menu(QStringLiteral("menuEdit"))->actions();
    // The positions below are read with at(), which must not go past the end, so the size is
    // checked first and ends the test if it is too small.
    ASSERT_GE(edit.size(), 4);
    EXPECT_EQ(edit.at(1), window.undoAction());
    EXPECT_EQ(edit.at(2), window.redoAction());
    EXPECT_TRUE(window.actionNamed(QStringLiteral("actionShow_ValidationRectangles"))->isChecked());
    EXPECT_TRUE(window.actionNamed(QStringLiteral("actionLarge"))->isChecked());
    // Without a project the attribute combo offers no attribute of the extra layers.
    QComboBox *combo = window.form().attributeCombo();
    // findData returns -1 for a value the combo does not hold, so any index from 0 up means that
    // the attribute is offered.
    for (const int attribute : { 1, 2, 3, 4, 5, 6, 7, 8 })
        EXPECT_GE(combo->findData(attribute), 0) << attribute;
    for (const int attribute : { 9, 10, 11, 12, 13, 14 })
        EXPECT_EQ(combo->findData(attribute), -1) << attribute;
    EXPECT_EQ(window.form().gridToolBar()->windowTitle(), QStringLiteral("Grid"));
}

TEST_F(MainMenuTest, WithoutAProjectTheFileDependentEntriesAreDisabled)
{
    MainWindow window(prompt, chooser);
    // As the first action leaves it.
    window.setEnabled(true);
    for (const char *name : { "actionFilter_All", "actionFilter_Selection",
             "actionFilter_InspectionArea", "actionFilter_Selected_Line", "actionFilter_Advanced",
             "actionReset_Flags", "actionReject_Points", "actionMouseModeRejectArea",
             "actionShowTracks", "actionClear_SelectedArea", "actionShow_Reference" })
        EXPECT_FALSE(enabled(window, name)) << name;
    // The menus themselves stay enabled although entries inside them are not, so the user can
    // still open them.
    for (const char *name : { "menuFile", "menuQuality", "menuTools" })
        EXPECT_TRUE(window.form().menu(QString::fromLatin1(name))->isEnabled()) << name;
    for (const char *name : { "actionRecent_Projects", "actionProject_Properties",
             "actionOpen_Project", "actionExit", "actionView_Properties" })
        EXPECT_TRUE(enabled(window, name)) << name;
    EXPECT_FALSE(
        window.form().menu(QStringLiteral("actionHeightShift_Entire_Survey"))->isEnabled());
    EXPECT_FALSE(window.form().menu(QStringLiteral("actionHeightShift_File"))->isEnabled());
    // "Recent..." of the selected areas is always offered once it has its command.
    QAction *recent = window.actionNamed(QStringLiteral("actionLoad_Recent_Area"));
    // An entry marked unavailable stays disabled whatever the conditions say. The mark is cleared
    // first, so that apply decides by the conditions alone.
    recent->setProperty(MainMenuState::unavailableProperty(), false);
    // Default conditions describe a window without files, lines or areas; the entry must be
    // enabled even then.
    MainMenuState::apply(window.form(), MenuConditions());
    EXPECT_TRUE(recent->isEnabled());
}

TEST_F(MainMenuTest, TheSelectedLineNamesTheHeightShiftFileMenu)
{
    MainWindow window(prompt, chooser);
    const MainMenuForm &form = window.form();
    QMenu *shift = form.menu(QStringLiteral("actionHeightShift_File"));
    // The conditions are filled in by hand and applied directly, so no project with a seventh line
    // is needed.
    MenuConditions c;
    c.hasFiles = true;
    c.selectedLine = 7;
    MainMenuState::apply(form, c);
    EXPECT_EQ(shift->title(), QStringLiteral("Height Shift File [ID:7]"));
    EXPECT_TRUE(shift->isEnabled());
    c.selectedLine = 0;
    MainMenuState::apply(form, c);
    EXPECT_EQ(shift->title(), QStringLiteral("Height Shift File"));
    EXPECT_FALSE(shift->isEnabled());
}

TEST_F(MainMenuTest, AGridWithoutReferenceDisablesAndUnchecksTheReferenceAttributes)
{
    MainWindow window(prompt, chooser);
    const MainMenuForm &form = window.form();
    MenuConditions c;
    c.hasFiles = true;
    c.hasReference = true;
    // Attribute 10 is the one that Diff Mean shows, so its entry must come out checked as well as
    // enabled.
    c.activeAttribute = 10;
    MainMenuState::apply(form, c);
    EXPECT_TRUE(enabled(window, "actionShow_Diff_Mean"));
    EXPECT_TRUE(window.actionNamed(QStringLiteral("actionShow_Diff_Mean"))->isChecked());
    EXPECT_TRUE(window.actionNamed(QStringLiteral("actionDelete_Grid_Reference"))->isVisible());
    c.hasReference = false;
    // Applied once for each attribute that needs the reference: an entry must not stay checked
    // because its own attribute is still the active one. With 10 active and no reference, for
    // example, Diff Mean is unchecked all the same.
    for (const int attribute : { 9, 10, 13, 14 }) {
        c.activeAttribute = attribute;
        MainMenuState::apply(form, c);
        for (const char *name : { "actionShow_Reference", "actionShow_Diff_Mean",
                 "actionShow_Diff_Max", "actionShow_Diff_Min" }) {
            QAction *entry = window.actionNamed(QString::fromLatin1(name));
            EXPECT_FALSE(entry->isEnabled()) << name;
            EXPECT_FALSE(entry->isChecked()) << name << " " << attribute;
        }
        EXPECT_FALSE(
            window.actionNamed(QStringLiteral("actionDelete_Grid_Reference"))->isVisible());
    }
    // hasFiles is still true here, so it is the missing reference that disables the shift.
    EXPECT_FALSE(enabled(window, "actionShift_ByGridReference"));
}

TEST_F(MainMenuTest, ThePreviewDisablesFileQualityAndToolsButExit)
{
    MainWindow window(prompt, chooser);
    MenuConditions c;
    // With files present these menus would have enabled entries, so what is found disabled below
    // comes from the preview.
    c.hasFiles = true;
    c.previewOn = true;
    MainMenuState::apply(window.form(), c);
    // Walks the entries that are really in the menus instead of a list of names, so an entry added
    // later is covered too. Separators have no state worth checking.
    for (const char *menu : { "menuFile", "menuQuality", "menuTools" })
        for (QAction *entry : window.form().menu(QString::fromLatin1(menu))->actions())
            if (!entry->isSeparator() && entry->objectName() != QLatin1String("actionExit")) {
                EXPECT_FALSE(entry->isEnabled()) << entry->text().toStdString();
            }
    EXPECT_TRUE(enabled(window, "actionExit"));
    // Shown even with an empty inspection area, so that it can be switched off.
    EXPECT_TRUE(enabled(window, "actionShow_FilterPreview"));
    // The same conditions without the preview would enable this filter, as they do for an open
    // project.
    EXPECT_FALSE(enabled(window, "actionFilter_All"));
}

TEST_F(MainMenuTest, EveryMenuActionIsBuiltAndEnabledByItsConditions)
{
    MainWindow window(prompt, chooser);
    // An action that never got the property yields an invalid QVariant, which reads as false, so
    // only entries marked unavailable on purpose fail here.
    for (const MainMenuForm::Binding &binding : window.form().bindings())
        EXPECT_FALSE(binding.action->property(MainMenuState::unavailableProperty()).toBool())
            << binding.action->objectName().toStdString();
    // The conditions add up from here on: files first, then the reference, then the geo-locators.
    // Each step shows what the added condition enables.
    MenuConditions c;
    c.hasFiles = true;
    MainMenuState::apply(window.form(), c);
    // The point, profile and track exports and the point-cloud viewer's launch: files enable them.
    for (const char *name :
        { "actionExport_Points", "actionExport_Profiles", "actionExport_Tracks", "actionStart_Cloud_Compare" })
        EXPECT_TRUE(window.actionNamed(QString::fromLatin1(name))->isEnabled()) << name;
    // The shift by grid reference wants a filled reference layer.
    EXPECT_FALSE(enabled(window, "actionShift_ByGridReference"));
    c.hasReference = true;
    MainMenuState::apply(window.form(), c);
    EXPECT_TRUE(enabled(window, "actionShift_ByGridReference"));
    // The geo-locators' CAD export and heights from the grid: geo-locators enable them.
    c.hasGeoLocators = true;
    MainMenuState::apply(window.form(), c);
    for (const char *name :
        { "actionGeoLocExport_All_to_CAD_File", "actionGL_Load_Heights_From_Grid_Mean" })
        EXPECT_TRUE(window.actionNamed(QString::fromLatin1(name))->isEnabled()) << name;
}

namespace {

// What a user or a test sees of the window: the boxes, dialogs, file choices and program starts
// it asked for, the slots it noted, its modes, settings notices, the chart and the project's
// areas and geo-locators, and the visible windows. An action's own checked state is left out:
// a trigger toggles it without any slot.
QStringList observable(MainWindow &window, const Tvl::Testing::YesNoPrompt &prompt,
    const QStringList &dialogs, const Tvl::Testing::ScriptedFileChooser &chooser,
    const RecordingStarter &starter, int settingsChanges, int operations)
{
    // The state is read through the window's accessors and turned into labelled text, so two
    // snapshots can be compared as plain lists.
    const Tvl::Math::Rect2D chart = window.chartView()->visibleRect();
    const Tvl::Util::InspectionArea &area = window.inspectionArea();
    double low = 0.0;
    double high = 0.0;
    // The range belongs to the active attribute, so a command that switches the attribute can
    // change this entry as well.
    GlobalSettings::instance().getViewProperties().activeValueRange(low, high);
    // The recorders are compared by their sizes, so one more box or dialog makes a difference even
    // when its text repeats an earlier one. The undo entry holds both index and count: an undo
    // moves the index and leaves the count.
    QStringList seen { QStringLiteral("boxes %1").arg(prompt.shown.size()),
        QStringLiteral("dialogs %1").arg(dialogs.size()),
        QStringLiteral("files %1").arg(chooser.proposed.size()),
        QStringLiteral("starts %1").arg(starter.starts.size()),
        QStringLiteral("slots %1").arg(window.slotsRun().size()),
        QStringLiteral("mouse %1").arg(window.mouseMode()),
        QStringLiteral("settings %1").arg(settingsChanges),
        QStringLiteral("operations %1").arg(operations),
        QStringLiteral("attribute %1").arg(GlobalSettings::instance().getActiveAttribute()),
        QStringLiteral("range %1 %2").arg(low).arg(high),
        QStringLiteral("icons %1").arg(window.form().mainToolBar()->iconSize().width()),
        QStringLiteral("undo %1/%2")
            .arg(window.undoStack()->index())
            .arg(window.undoStack()->count()),
        QStringLiteral("project %1").arg(window.projectIsOpen()),
        QStringLiteral("chart %1 %2 %3 %4")
            .arg(chart.left)
            .arg(chart.top)
            .arg(chart.right)
            .arg(chart.bottom),
        QStringLiteral("tracks %1").arg(window.chartView()->tracksVisible()),
        QStringLiteral("problems %1").arg(window.chartView()->drawing().problemAreasShown),
        QStringLiteral("area %1 %2 %3 %4")
            .arg(area.isShown())
            .arg(area.centreX())
            .arg(area.centreY())
            .arg(area.width()),
        QStringLiteral("selected areas %1 current %2")
            .arg(window.project().selectedAreas().count())
            .arg(window.project().currentSelectedAreaId()),
        QStringLiteral("geo-locators %1").arg(window.project().geoLocators().copy().count()) };
    // The class name is enough to notice a window that opened or closed. Hidden top-level widgets
    // are passed over, since Qt keeps many of them alive.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible())
            seen << QStringLiteral("window ") + QString::fromLatin1(top->metaObject()->className());
    // Docks and tool bars are children of the window and not necessarily top-level widgets, so
    // they are looked up on their own.
    for (QDockWidget *dock : window.findChildren<QDockWidget *>())
        if (dock->isVisible())
            seen << QStringLiteral("dock ") + dock->objectName();
    for (QToolBar *bar : window.findChildren<QToolBar *>())
        if (bar->isVisible())
            seen << QStringLiteral("bar ") + bar->objectName();
    return seen;
}

} // namespace

// Each menu action, triggered over a small project with a line, an inspection area, a selected
// area and a geo-locator chosen, every question answered No and every dialog cancelled, runs
// its slot: something the user would see happens.
TEST_F(MainMenuTest, EveryMenuCommandReachesItsSlot)
{
    // The variable is not removed at the end, so it stays set for tests that run later in the same
    // process.
    qputenv("TVL_TEST_NO_DESKTOP", "1");
    prompt->yes = false;
    const QString index = makeProject();
    // Declared before the window: the connections below capture both counters by reference, so the
    // counters have to outlive the window that receives the signals.
    int settingsChanges = 0;
    int operations = 0;
    MainWindow window(prompt, chooser);
    auto starter = std::make_shared<RecordingStarter>();
    // Replaces the program starter before any command runs, so a start is recorded in this list
    // instead of launching a program.
    window.commandSlots().setProgramStarter(starter);
    window.resize(1280, 860);
    window.show();
    ASSERT_TRUE(window.loadProject(index));
    // The window is the context object of the connection, so Qt drops the connection when the
    // window goes. GlobalSettings lives on, and without the context it would go on calling a
    // lambda whose counter is gone.
    QObject::connect(&GlobalSettings::instance(), &GlobalSettings::SettingsChanged, &window,
        [&settingsChanges] { ++settingsChanges; });
    QObject::connect(&window.operationRunner(), &SpatialOperationRunner::runningChanged, &window,
        [&operations](bool running) { operations += running; });
    // What the commands work on, again before each one: the last may have taken it away.
    const auto prepare = [&window] {
        // The soundings as loaded: the filter runs before reject them.
        window.undoStack()->setIndex(0);
        ProjectManagement &project = window.project();
        // Added only when there is none, so that repeated calls do not pile up areas. A command
        // that cleared the areas gets a fresh one before the next command.
        if (project.selectedAreas().isEmpty()) {
            Tvl::Util::GeometryEntry berth;
            berth.name = QStringLiteral("Berth");
            berth.line.setRectXY(0, 0, 4, 2);
            project.selectedAreas().addNew(berth);
        }
        // Read from the list each time, because an area added again need not have the id of the
        // one removed.
        project.setCurrentSelectedAreaId(project.selectedAreas().entries().front().id);
        // The collection may be used only between this call and the unlock below, which also
        // announces the change.
        Tvl::GL::GeoLocCollection *locators = project.geoLocators().lockCollection(false);
        if (locators->isEmpty())
            locators->add(
                Tvl::GL::GeoLocator(QStringLiteral("Wreck"), 0, Tvl::Math::Point3D(3.5, 1.0, 0.0)));
        // Selects by position: index 0 is the locator just added or the one still there.
        locators->setSelection({ 0 });
        project.geoLocators().unlockWithDataChange();
        window.chartView()->selectLine(1, true, true);
        Tvl::Util::InspectionArea area = GlobalSettings::instance().getInspectionArea();
        // A rectangle of 2 by 2 m around (4, 1), in the middle of the line of soundings, so
        // commands on the inspection area find points.
        area.setArea(4.0, 1.0, 2.0, 2.0, false, true);
        // Submitted only when it differs from the window's area, so an unchanged area is not
        // submitted again before each command.
        if (!(window.inspectionArea() == area))
            window.submitInspectionArea(area);
        // Wide around the data, at a range the auto scales change.
        window.chartView()->zoomToRect(Tvl::Math::Rect2D(-40.0, -40.0, 50.0, 50.0));
        // The soundings lie at -4 and -5 m, so a range of -100 to 100 is one that an automatic
        // scale has to change.
        Tvl::Grid::ViewProperties properties = GlobalSettings::instance().getViewProperties();
        properties.setValueRange(-100.0, 100.0);
        GlobalSettings::instance().setViewProperties(properties, true);
        // Comes last: the enabled states are worked out from the areas, locators and selection set
        // above.
        window.EnableMainMenu();
    };
    // The entries whose slot changes nothing visible over this project.
    const std::set<QString> unobservable {
        // Redraws the chart as it is; the tool bars have this size already.
        QStringLiteral("actionRefresh"),
        QStringLiteral("actionMedium"),
        // Need a running filter preview, interpolated points, grid feature conditions.
        QStringLiteral("actionSave_FilterPreview"),
        QStringLiteral("actionRemove_Interpolation"),
        QStringLiteral("actionRefresh_Problem_Areas"),
        // Step between validation rectangles, of which the project has none.
        QStringLiteral("actionSelectNext_Up"),
        QStringLiteral("actionSelectNext_Down"),
        QStringLiteral("actionSelectNext_Left"),
        QStringLiteral("actionSelectNext_Right"),
        // The project's one track runs due east: its extent has no height to zoom to.
        QStringLiteral("actionZoom_Selected_Line"),
        // Show or hide background layers, of which the project has none.
        QStringLiteral("actionCad_Layer"),
        QStringLiteral("actionGeoTiff_Layer"),
        QStringLiteral("actionWebMapService_Layer"),
        QStringLiteral("actionENC_Layer"),
    };
    QStringList silent;
    for (const MainMenuForm::Binding &binding : window.form().bindings()) {
        QAction *entry = binding.action;
        // A binding without a slot has nothing to run and is left out along with the exceptions.
        if (!binding.item->slot || unobservable.count(entry->objectName()))
            continue;
        // Has to run before the snapshot is taken; otherwise the changes made by prepare would
        // count as the command's effect.
        prepare();
        const QStringList before
            = observable(window, *prompt, dialogs, *chooser, *starter, settingsChanges, operations);
        // The entry is forced on because a disabled QAction ignores trigger(), and here the
        // question is whether the slot is reached, not when it is offered.
        entry->setEnabled(true);
        entry->trigger();
        // Handles what the command posted to the event loop, such as windows that still have to
        // show or close, before the second snapshot.
        QCoreApplication::processEvents();
        // Identical lists mean that nothing observable happened. The name is collected and the
        // loop goes on, so one run reports the silent entries together.
        if (observable(window, *prompt, dialogs, *chooser, *starter, settingsChanges, operations)
            == before)
            silent << entry->objectName();
        // Windows the command left open close again.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top != &window && top->isVisible() && !qobject_cast<QMenu *>(top))
                top->close();
    }
    EXPECT_TRUE(silent.isEmpty()) << silent.join(QLatin1Char(' ')).toStdString();
}

TEST_F(MainMenuTest, AnOpenProjectEnablesItsCommandsAndTheActionsOpenTheirDialogs)
{
    const QString index = makeProject();
    MainWindow window(prompt, chooser);
    ASSERT_TRUE(window.loadProject(index));
    EXPECT_TRUE(enabled(window, "actionFilter_All"));
    EXPECT_TRUE(enabled(window, "actionMouseModeRejectArea"));
    EXPECT_TRUE(window.form().menu(QStringLiteral("actionHeightShift_Entire_Survey"))->isEnabled());
    EXPECT_FALSE(enabled(window, "actionFilter_InspectionArea")); // no pings loaded
    EXPECT_FALSE(enabled(window, "actionShow_Reference"));
    EXPECT_EQ(window.statusBarWidget()->cellSizeText(), QStringLiteral("Cell Size: 1.00"));

    // Both dialogs are modal, so the trigger returns after the fixture has noted and cancelled
    // them.
    window.actionNamed(QStringLiteral("actionProject_Properties"))->trigger();
    window.actionNamed(QStringLiteral("actionAbout"))->trigger();
    EXPECT_EQ(dialogs,
        (QStringList { QStringLiteral("DiaProjectProperties"), QStringLiteral("AboutBox") }));
    window.actionNamed(QStringLiteral("actionView_Properties"))->trigger();
    // View Properties does not appear in the list of modal dialogs: it stays open beside the
    // window and is reached through it.
    ASSERT_NE(window.viewPropertiesDialog(), nullptr);
    EXPECT_TRUE(window.viewPropertiesDialog()->isVisible());

    // The attribute actions and the combo box change the shown attribute.
    window.actionNamed(QStringLiteral("actionShow_Count"))->trigger();
    // Action, setting and combo have to agree whichever of them was used: first the action sets 6
    // and the combo follows, then the combo sets 3 and the action follows.
    EXPECT_EQ(GlobalSettings::instance().getActiveAttribute(), 6);
    EXPECT_TRUE(window.actionNamed(QStringLiteral("actionShow_Count"))->isChecked());
    EXPECT_EQ(window.form().attributeCombo()->currentData().toInt(), 6);
    QComboBox *combo = window.form().attributeCombo();
    // Changing the index in code emits the same signal as a choice by the user, so this goes
    // through the combo's own path.
    combo->setCurrentIndex(combo->findData(3));
    EXPECT_EQ(GlobalSettings::instance().getActiveAttribute(), 3);
    EXPECT_TRUE(window.actionNamed(QStringLiteral("actionShow_Max"))->isChecked());
    // Reference without reference data falls back to Mean.
    window.actionNamed(QStringLiteral("actionShow_Reference"))->setEnabled(true);
    window.actionNamed(QStringLiteral("actionShow_Reference"))->trigger();
    EXPECT_EQ(GlobalSettings::instance().getActiveAttribute(), 1);

    // Mean in a grid of -4 and -5 cells: the auto scale takes the range as found.
    EXPECT_TRUE(window.OnAutoGridScale());
    double low = 0.0;
    double high = 0.0;
    GlobalSettings::instance().getViewProperties().activeValueRange(low, high);
    EXPECT_DOUBLE_EQ(low, -5.0);
    EXPECT_DOUBLE_EQ(high, -4.0);
    EXPECT_FALSE(window.OnAutoGridScale());
}

TEST_F(MainMenuTest, AutoScaleOnEqualValuesWidensByOneCentimetre)
{
    // Four pings whose soundings all lie at -7.25, so lowest and highest mean are equal and the
    // range found has no width.
    std::vector<Tvl::Data::PingResult> pings;
    for (int p = 0; p < 4; ++p)
        pings.push_back(WriterFixtures::makePing(
            1.7e9 + p, p + 0.5, 1.0, { { { p + 0.5, 0.5 }, -7.25 }, { { p + 0.5, 1.5 }, -7.25 } }));
    const QString source = folder.path() + QStringLiteral("/flat.tvlres");
    ASSERT_TRUE(WriterFixtures::writeResultFile(source, pings));
    AddFilesSetup setup;
    setup.parentFolder = folder.path();
    setup.projectName = QStringLiteral("Flat");
    setup.gridCellSize = 1.0;
    setup.files = QStringList { source };
    setup.newProject = true;
    QString index;
    {
        // In a block of its own, so the project manager is gone before the window opens the same
        // files.
        ProjectManagement maker;
        maker.addFiles(setup, nullptr);
        index = maker.getIndexFilePath();
        ASSERT_TRUE(maker.closeProject());
    }
    MainWindow window(prompt, chooser);
    ASSERT_TRUE(window.loadProject(index));
    // The active attribute is a process-wide setting that an earlier test may have left elsewhere,
    // so the test picks Mean itself. run() returns true when it knows the slot's name.
    EXPECT_TRUE(window.menuCommands().run("OnGridShowMean"));
    ASSERT_TRUE(window.OnAutoGridScale());
    double low = 0.0;
    double high = 0.0;
    GlobalSettings::instance().getViewProperties().activeValueRange(low, high);
    EXPECT_DOUBLE_EQ(low, -7.25);
    // The lower end stays at the value found and the upper end moves: -7.25 to -7.24.
    EXPECT_DOUBLE_EQ(high, -7.25 + 0.01);
}

TEST_F(MainMenuTest, FirstStartRecordsTheLayoutAndWritesTheShortcutFile)
{
    // The suite's own settings folder, under this test process's home.
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
    QCoreApplication::setApplicationName(QStringLiteral("SweldraLayoutTest"));
    const QString shortcuts = MainWindow::shortcutFilePath();
    ASSERT_FALSE(shortcuts.isEmpty());
    // Files left by an earlier run would make this start an ordinary one, and a backup left behind
    // would spoil the check for a missing one below.
    QFile::remove(shortcuts);
    QFile::remove(MainWindow::layoutBackupPath());
    {
        MainWindow window(prompt, chooser);
        // The group is already in the settings once the constructor has returned; the window need
        // not be shown for it.
        EXPECT_TRUE(QSettings().childGroups().contains(QStringLiteral("DefaultLayout")));
        EXPECT_TRUE(QFile::exists(shortcuts));
        EXPECT_EQ(window.pos(), QPoint(0, 0));
        EXPECT_EQ(window.iconSize(), QSize(24, 24));
        EXPECT_EQ(window.form().mainToolBar()->iconSize(), QSize(24, 24));
        EXPECT_TRUE(window.actionNamed(QStringLiteral("actionLarge"))->isChecked());

        // A layout saved, a dock moved, the backup loaded: the dock is back.
        window.show();
        QDockWidget *slice = window.dock(QStringLiteral("Slice View"));
        ASSERT_EQ(window.dockWidgetArea(slice), Qt::LeftDockWidgetArea);
        // run() returns true although there is nothing to load: it tells that the slot exists, and
        // the outcome is in the message.
        EXPECT_TRUE(window.menuCommands().run("OnLayoutLoad"));
        EXPECT_EQ(messages.last(), QStringLiteral("No Layout backup file found."));
        EXPECT_TRUE(window.menuCommands().run("OnLayoutSave"));
        EXPECT_TRUE(
            messages.last().startsWith(QStringLiteral("The layout was saved to backup file:\n")));
        // Moves the dock away from its saved place, so that finding it on the left again can only
        // come from the backup.
        window.addDockWidget(Qt::BottomDockWidgetArea, slice);
        ASSERT_EQ(window.dockWidgetArea(slice), Qt::BottomDockWidgetArea);
        EXPECT_TRUE(window.menuCommands().run("OnLayoutLoad"));
        EXPECT_EQ(window.dockWidgetArea(slice), Qt::LeftDockWidgetArea);
    }
    // A shortcut changed in the file is taken at the next start, for this window only. The file
    // keeps every action by its object name, with its hot-key flag beside it.
    QSettings file(shortcuts, QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("actionFilter_All")).toString(), QStringLiteral("F6"));
    EXPECT_EQ(file.value(QStringLiteral("actionFilter_All-HotKey")).toBool(), false);
    file.setValue(QStringLiteral("actionFilter_All"), QStringLiteral("Ctrl+F6"));
    // QSettings may hold changes back; sync() writes them, so the window built next reads the new
    // key from the file.
    file.sync();
    MainWindow again(prompt, chooser);
    QAction *all = again.actionNamed(QStringLiteral("actionFilter_All"));
    EXPECT_EQ(all->shortcut(), QKeySequence(QStringLiteral("Ctrl+F6")));
    // Built in, the entry has an application-wide shortcut. Its flag in the file is false, so the
    // shortcut taken from the file holds for the window alone.
    EXPECT_EQ(all->shortcutContext(), Qt::WindowShortcut);
}

TEST_F(MainMenuTest, AMissingTrackFileReportsTheFlagsInDecimal)
{
    const QString index = makeProject();
    // The track file carries the base name of the point file, line, and lies beside the project's
    // index.
    ASSERT_TRUE(QFile::remove(QFileInfo(index).path() + QStringLiteral("/line.track")));
    MainWindow window(prompt, chooser);
    // Loading counts as a success although a part is missing: the project is open and the message
    // tells what failed.
    EXPECT_TRUE(window.loadProject(index));
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(
        messages, QStringList { QStringLiteral("Failed to load the complete project: Error = 8") });
    EXPECT_TRUE(window.projectIsOpen());
}

// A track file cut inside its points is no track: the open reports it as it does a missing one,
// and the file is left as it was.
TEST_F(MainMenuTest, ATrackFileCutInsideItsPointsIsReportedAndLeft)
{
    const QString index = makeProject();
    const QString track = QFileInfo(index).path() + QStringLiteral("/line.track");
    QFile file(track);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Only the last ten bytes are dropped, so the beginning of the file is intact and the damage
    // shows when the points are read.
    const QByteArray cut = file.readAll().chopped(10);
    file.close();
    ASSERT_GT(cut.size(), 65 + 45 + 24);
    // The same QFile is opened again after close(). Truncate makes the file end where the
    // shortened content ends.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(cut), cut.size());
    file.close();
    {
        MainWindow window(prompt, chooser);
        EXPECT_TRUE(window.loadProject(index));
        EXPECT_EQ(messages,
            QStringList { QStringLiteral("Failed to load the complete project: Error = 8") });
        EXPECT_TRUE(window.projectIsOpen());
        // Closed before the file is read back, so the comparison below also covers whatever
        // closing the project writes.
        window.project().closeProject();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Byte for byte the shortened content: the file was neither repaired nor removed.
    EXPECT_EQ(file.readAll(), cut);
}

TEST_F(MainMenuTest, AnUnreadableGridOfAnUnclosedSessionIsRebuiltWithoutTheQuestion)
{
    const QString index = makeProject();
    // The project's own folder. Within this test the name hides the fixture's member, which is the
    // parent folder.
    const QString folder = QFileInfo(index).path();
    QFile grid(folder + QStringLiteral("/Harbour.grid"));
    // The project was closed properly by makeProject, so its grid is replaced by text that cannot
    // be read as one.
    ASSERT_TRUE(grid.open(QIODevice::WriteOnly | QIODevice::Truncate));
    grid.write("not a grid");
    grid.close();
    // The session log's last line is no closing one.
    QFile log(ProjectHistoryLog::historyFilePath(folder));
    // Appended behind the closing entry written by makeProject, which makes the session look as if
    // it had ended without being closed.
    ASSERT_TRUE(log.open(QIODevice::Append));
    log.write("#EDITED,2026-01-02 09:00:00,Filter\r\n");
    log.close();
    MainWindow window(prompt, chooser);
    EXPECT_TRUE(window.loadProject(index));
    EXPECT_TRUE(questions.isEmpty()) << questions.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(messages,
        QStringList { QStringLiteral(
            "There was an error reading the grid file. Grid will be automatically rebuild.") });
    // Rebuilt from the point file and written.
    EXPECT_GT(window.project().getGrid().layerPartitionCount(0), 0);
    // Read from disk into a fresh grid, since a rebuilt grid in memory does not show that the file
    // was replaced as well.
    Tvl::Grid::Grid reread;
    EXPECT_TRUE(Tvl::Grid::GridFile(reread).read(grid.fileName(), nullptr));
}

TEST_F(MainMenuTest, TheScreenshotCommandWritesTheChartWithItsWorldFile)
{
    qputenv("TVL_TEST_NO_DESKTOP", "1");
    const QString index = makeProject();
    MainWindow window(prompt, chooser);
    window.show();
    ASSERT_TRUE(window.loadProject(index));
    QString written;
    // Reads the file name the dialog proposes while it is still open, and accepts it unchanged.
    // The local variable is captured by reference and is alive for the whole test.
    onDialog = [&written](QDialog *dialog) {
        written = static_cast<DiaScreenShot *>(dialog)->screenShotOptions().fileName;
        return true;
    };
    window.actionNamed(QStringLiteral("actionExport_ScreenShot"))->trigger();
    ASSERT_FALSE(written.isEmpty());
    // The proposal lies in the project's export folder, not in the working directory.
    EXPECT_TRUE(written.startsWith(window.project().getExportFolder())) << written.toStdString();
    EXPECT_TRUE(QFileInfo(written).size() > 0) << messages.join(QLatin1Char('|')).toStdString();
    // The world file beside the image.
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(written).path() + QLatin1Char('/')
        + QFileInfo(written).completeBaseName() + QStringLiteral(".tfw")));
    // The question offers to open the image. The prompt answers yes, so the open request is noted
    // among the slots run.
    EXPECT_EQ(questions.last(), QStringLiteral("Saved image successfully.\nPress Open to view image."));
    EXPECT_TRUE(window.slotsRun().contains(QStringLiteral("open(%1)").arg(written)));

    // Once more onto the same file: asked before it is overwritten.
    const QString again = written;
    // Names the file that now exists, so the command has to ask before writing. The path is
    // captured by value and does not change if written does.
    onDialog = [again](QDialog *dialog) {
        auto *screenShot = static_cast<DiaScreenShot *>(dialog);
        screenShot->fileNameChooser()->setPath(again);
        return true;
    };
    window.actionNamed(QStringLiteral("actionExport_ScreenShot"))->trigger();
    EXPECT_TRUE(questions.contains(
        QStringLiteral("Image File already exists. Do you want to overwrite?")));

    // The single-beam editor is not open: no picture to give.
    onDialog = [](QDialog *dialog) {
        static_cast<DiaScreenShot *>(dialog)->singleBeamRadio()->setChecked(true);
        return true;
    };
    window.actionNamed(QStringLiteral("actionExport_ScreenShot"))->trigger();
    EXPECT_EQ(messages.last(), QStringLiteral("Failed to create Image and/or TFW world file"));

    // The colour scale to the clipboard.
    onDialog = [](QDialog *dialog) {
        auto *screenShot = static_cast<DiaScreenShot *>(dialog);
        // Source and target are separate choices in the dialog; this picks the colour scale as the
        // source and the clipboard instead of a file.
        screenShot->colorScaleRadio()->setChecked(true);
        screenShot->clipboardRadio()->setChecked(true);
        return true;
    };
    window.actionNamed(QStringLiteral("actionExport_ScreenShot"))->trigger();
    EXPECT_EQ(messages.last(), QStringLiteral("Saved image to clipboard."));
    // The message alone would not prove it, so the clipboard is asked for its image.
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
}

namespace {

// The group rejecting every sounding inside the rectangle x0 .. x1, y0 .. y1.
Tvl::Filter::FilterGroup rejectInside(double x0, double y0, double x1, double y1)
{
    // The four corners in order around the rectangle. The braces after the first pair take their
    // type from it.
    Tvl::Math::PolyLine3D inside;
    for (const auto &[x, y] : { std::pair { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } })
        inside.addPoint(Tvl::Math::Point3D(x, y));
    Tvl::Filter::FilterRejectAll reject;
    // The filter rejects without looking at depth, so the polygon alone decides which soundings
    // are hit.
    reject.area.setPolygon(inside, true);
    Tvl::Filter::FilterGroup group(QStringLiteral("Reject"), QStringLiteral("t"));
    group.addFilter(&reject);
    return group;
}

// (accepted, rejected) soundings of the layer-0 cell at the point; (99, 99) without a cell.
std::pair<uint32_t, uint32_t> cellCounts(Tvl::Grid::Grid &grid, double x, double y)
{
    Tvl::Grid::ToolCellFinder finder(grid, 0);
    const std::shared_ptr<Tvl::Grid::Cell> cell = finder.valueAt(x, y);
    // No sounding count in these tests comes near 99, so a missing cell fails a comparison instead
    // of passing as an empty one.
    return cell ? std::pair { cell->count(), cell->rejectedCount() } : std::pair { 99u, 99u };
}

// Every sounding of the project's point file has its own cell of 1 m; the cell counts it as
// its flag says.
void expectGridAgreesWithThePoints(ProjectManagement &project, const std::set<int> &rejected)
{
    // Read back from file 1, the project's single point file, so the flags compared are the stored
    // ones and not a copy held by the view.
    const std::vector<Tvl::Data::PingResult> pings = storedPings(project, 1);
    ASSERT_EQ(pings.size(), 8u);
    for (size_t p = 0; p < pings.size(); ++p) {
        for (size_t b = 0; b < 2; ++b) {
            // The soundings are numbered ping by ping, two to a ping: ping 4's southern one is 4 *
            // 2 + 0 = 8, ping 6's northern one is 6 * 2 + 1 = 13.
            const bool off = rejected.count(int(p * 2 + b)) > 0;
            EXPECT_EQ(pings[p].beams[b].flags & 0x01, off ? 0x01 : 0x00) << p << " " << b;
            // The lowest flag bit marks a rejected sounding. Its cell must then hold no accepted
            // and one rejected sounding, otherwise one accepted and none rejected.
            EXPECT_EQ(cellCounts(project.getGrid(), p + 0.5, b + 0.5),
                (std::pair { off ? 0u : 1u, off ? 1u : 0u }))
                << p << " " << b;
        }
    }
}

} // namespace

// A filter changes the grid in memory: Save Project writes it beside the points, and closing
// the program writes the next one, so the project opens again with the grid its files give.
TEST_F(MainMenuTest, TheFilteredGridIsSavedWithTheProjectAndReopensAsThePointsSay)
{
    const QString index = makeProject();
    // The southern soundings of pings 2, 3 and 4; then the northern one of ping 6.
    const std::set<int> south { 4, 6, 8 };
    const std::set<int> both { 4, 6, 8, 13 };
    {
        MainWindow window(prompt, chooser);
        window.show();
        ASSERT_TRUE(window.loadProject(index));
        // Taken while the project is open and used below to read the saved file on its own.
        const QString gridPath = window.project().getGridFilePath();
        // Covers x 2 to 5 and y 0 to 1, which takes in the soundings at (2.5, 0.5), (3.5, 0.5) and
        // (4.5, 0.5): numbers 4, 6 and 8.
        ASSERT_TRUE(window.runFilterGroup(rejectInside(2.0, 0.0, 5.0, 1.0), nullptr, nullptr));
        expectGridAgreesWithThePoints(window.project(), south);
        window.actionNamed(QStringLiteral("actionSave_Project"))->trigger();
        EXPECT_EQ(messages.last(), QStringLiteral("Project Files were saved to disk."));
        // A second project manager that only lends its grid: the file is read into it while the
        // window still has the project open, so the check sees what was saved and not the window's
        // memory.
        ProjectManagement saved;
        Tvl::Grid::GridFile(saved.getGrid()).read(gridPath, nullptr);
        // The three rejected soundings and an accepted neighbour on either side. Half the number
        // is the ping: 10 / 2 + 0.5 gives x = 5.5, just outside the rectangle.
        for (const int sounding : { 2, 4, 6, 8, 10 })
            EXPECT_EQ(cellCounts(saved.getGrid(), sounding / 2 + 0.5, 0.5),
                (std::pair { south.count(sounding) ? 0u : 1u, south.count(sounding) ? 1u : 0u }))
                << sounding;

        // Done after the save, so the file on disk is out of date again and closing has to write
        // the grid once more.
        ASSERT_TRUE(window.runFilterGroup(rejectInside(6.0, 1.0, 7.0, 2.0), nullptr, nullptr));
        EXPECT_TRUE(window.close());
        EXPECT_FALSE(window.projectIsOpen());
    }
    ProjectManagement reopened;
    // The flag tells that the grid file could not be read; without it the comparison below is
    // about the file written at closing.
    ASSERT_EQ(reopened.openProject(index, nullptr) & ProjectManagement::OpenGridFailed, 0);
    expectGridAgreesWithThePoints(reopened, both);
}

// A plug-in that changed the points of files asks the host for their grid area again: the
// cells there are built from the files once more, for enabled files only.
TEST_F(MainMenuTest, APluginHasTheGridAreaOfItsFilesRebuilt)
{
    const QString index = makeProject();
    MainWindow window(prompt, chooser);
    ASSERT_TRUE(window.loadProject(index));
    PluginAppInterface &app = *window.pluginAppInterface();
    Tvl::Grid::Grid &grid = window.project().getGrid();
    // Empties a cell in memory while the point file keeps its sounding, so a full cell later can
    // only come from a rebuild. A failed ASSERT leaves this lambda and not the test around it.
    const auto forget = [&grid](double x, double y) {
        int32_t column = 0;
        int32_t row = 0;
        // Fails for a point outside the grid, in which case column and row would be of no use.
        ASSERT_TRUE(grid.cellIndexAt(x, y, column, row));
        Tvl::Grid::ToolCellFinder finder(grid, 0);
        ASSERT_NE(finder.cellAt(column, row), nullptr);
        finder.cellAt(column, row)->clear();
    };
    forget(2.5, 0.5);
    forget(6.5, 1.5);
    ASSERT_EQ(cellCounts(grid, 2.5, 0.5), (std::pair { 0u, 0u }));

    // False means that nothing was rebuilt: no files given, an unknown id, and then a known file
    // that is disabled.
    EXPECT_FALSE(app.updateGridForFiles({}));
    EXPECT_FALSE(app.updateGridForFiles({ 99 }));
    window.project().getIndex().setFileEnabled(1, false);
    EXPECT_FALSE(app.updateGridForFiles({ 1 }));
    // The refusal must also leave the cells as they were, so the emptied cell is still empty.
    EXPECT_EQ(cellCounts(grid, 2.5, 0.5), (std::pair { 0u, 0u }));

    window.project().getIndex().setFileEnabled(1, true);
    // One unknown id does not spoil the call; it succeeds because file 1 is known and enabled.
    EXPECT_TRUE(app.updateGridForFiles({ 99, 1 }));
    // The two emptied cells with their old depths. Count and mean together show that each sounding
    // was put in exactly once.
    for (const auto &[x, y, z] : { std::tuple { 2.5, 0.5, -4.0 }, { 6.5, 1.5, -5.0 } }) {
        EXPECT_EQ(cellCounts(grid, x, y), (std::pair { 1u, 0u })) << x << " " << y;
        Tvl::Grid::ToolCellFinder finder(grid, 0);
        ASSERT_TRUE(finder.valueAt(x, y));
        EXPECT_DOUBLE_EQ(finder.valueAt(x, y)->mean(), z);
    }
    // The rebuild changes the grid in memory, so the project has to know that it still needs
    // saving.
    EXPECT_TRUE(window.project().isGridDirty());
}

TEST_F(MainMenuTest, AddingFilesRunsTheWizardAndReportsFilesAlreadyThere)
{
    const QString index = makeProject();
    MainWindow window(prompt, chooser);
    ASSERT_TRUE(window.loadProject(index));
    // Cancelled: nothing runs.
    window.actionNamed(QStringLiteral("actionAdd_Files"))->trigger();
    EXPECT_EQ(dialogs, QStringList { QStringLiteral("AddFilesWizard") });
    // The slots run are joined into one text, because the noted entry carries the project's name
    // and only its beginning matters here.
    EXPECT_FALSE(window.slotsRun().join(QLatin1Char('|')).contains(QStringLiteral("runAddFiles")));

    // The file of the project once more.
    const QString again = folder.path() + QStringLiteral("/line.tvlres");
    onDialog = [again](QDialog *dialog) {
        auto *wizard = static_cast<AddFilesWizard *>(dialog);
        // Writes the file list straight into the wizard's data; its pages are not walked through.
        wizard->data().files = QStringList { again };
        return true;
    };
    messages.clear();
    window.actionNamed(QStringLiteral("actionAdd_Files"))->trigger();
    // The run itself is noted, so the duplicate is found while adding and not by the wizard.
    EXPECT_TRUE(window.slotsRun().contains(QStringLiteral("runAddFiles(Harbour)")));
    EXPECT_EQ(messages,
        QStringList {
            QStringLiteral("The file(s) you tried to add already exist in the project, so "
                           "remove these first, then re-add.") });
    // The file is counted once, as before.
    EXPECT_EQ(window.project().getIndex().fileCount(), 1u);
}

TEST_F(MainMenuTest, TheWholeWindowWithAProject)
{
    const QString index = makeProject();
    MainWindow window(prompt, chooser);
    window.setEnabled(true);
    window.resize(1280, 860);
    // Shown before loading, so the isVisible checks below can hold: a child widget is not visible
    // while its window is hidden.
    window.show();
    ASSERT_TRUE(window.loadProject(index));
    EXPECT_TRUE(window.menuCommands().run("OnZoomExtends"));
    // Lets the layout and painting caused by the resize and the zoom take place before the picture
    // is taken.
    QCoreApplication::processEvents();
    const QImage image = Tvl::Testing::screenshot(window, QStringLiteral("SweldraWindow"));
    EXPECT_FALSE(image.isNull());
    EXPECT_TRUE(window.form().mainToolBar()->isVisible());
    EXPECT_TRUE(window.form().gridToolBar()->isVisible());
    EXPECT_TRUE(window.statusBarWidget()->isVisible());
}

// A reject the point file refuses (made immutable) stays held by the project: Save Project
// Edits from the menu saves the state without it and warns, naming it and its file.
TEST_F(MainMenuTest, SaveProjectEditsNamesTheEditsHeldOutOfTheState)
{
    struct IconPrompt : Tvl::Testing::YesNoPrompt
    {
        // Still passes the call on to the base prompt, which records the text; the icon is what
        // sets a warning apart from plain information.
        void inform(QMessageBox::Icon icon, const QString &title, const QString &text) override
        {
            YesNoPrompt::inform(icon, title, text);
            icons << icon;
        }
        QList<QMessageBox::Icon> icons;
    };
    const auto shown = std::make_shared<IconPrompt>();
    const QString index = makeProject();
    MainWindow window(shown, chooser);
    ASSERT_TRUE(window.loadProject(index));
    ProjectManagement &project = window.project();
    const auto entry = project.getIndex().entries().begin();
    const QString pointFile = project.getIndex().getFilePath(entry);
    // The area is the extent of the whole point file, so its soundings are loaded and there is a
    // beam to reject.
    project.setInspectionArea(true, Tvl::Math::OrientedBox2D(entry->second.extent), nullptr);
    ASSERT_FALSE(project.inspection().insideBeams().empty());
    // A stream opened earlier for writing could go on taking writes after the flag is set, so the
    // file has to be opened anew.
    project.fileCache().closeStreams();
    // Setting the flag needs privileges and a file system that supports it; where either is
    // missing, the test is skipped and does not fail.
    if (!Tvl::Testing::setImmutableFlag(pointFile, true))
        GTEST_SKIP() << "chattr +i does not work here";
    project.setPointsRejected(true, { 0 });
    // Kept in a variable and asserted further down, once the flag is off again. A failing
    // assertion here would leave a file that the temporary folder cannot delete.
    const bool held = project.holdsRefusedEdits();
    shown->messages.clear();
    window.actionNamed(QStringLiteral("actionSaveProjectEdits"))->trigger();
    // Lifted before any check that may end the test early.
    ASSERT_TRUE(Tvl::Testing::setImmutableFlag(pointFile, false));
    ASSERT_TRUE(held);
    const QStringList saved = QDir(project.getEditStatesFolder())
                                  .entryList({ QStringLiteral("*.tvledt") }, QDir::Files);
    // One state file is written although the project still holds an edit.
    ASSERT_EQ(saved.size(), 1);
    const QString state = project.getEditStatesFolder() + QLatin1Char('/') + saved.first();
    const int at = shown->messages.indexOf(
        QStringLiteral("Saved 0  ping edits from 1 file(s) to:\n") + state
        + QStringLiteral("\nWarning: 1 point edit(s) the project holds are not in this state: "
                         "the project's point file ")
        + QDir::toNativeSeparators(pointFile) + QStringLiteral(" did not take them yet."));
    // indexOf gives -1 when no message matches, and that would not do as an index for the icon.
    ASSERT_GE(at, 0) << shown->messages.join(QStringLiteral("\n--\n")).toStdString();
    EXPECT_EQ(shown->icons.at(at), QMessageBox::Warning);
}

TEST_F(MainMenuTest, RejectEditsAndSliceAreaCommands)
{
    const QString index = makeProject();
    MainWindow window(prompt, chooser);
    ASSERT_TRUE(window.loadProject(index));
    // Neither a selected area nor points in the inspection area.
    EXPECT_TRUE(window.menuCommands().run("OnRejectPoints"));
    EXPECT_EQ(
        messages.last(), QStringLiteral("Please Select an Area or filled Inspection Area first."));
    EXPECT_FALSE(dialogs.contains(QStringLiteral("DiaReject")));

    // Edits saved without a question (no disabled files), then restored from the file.
    questions.clear();
    window.actionNamed(QStringLiteral("actionSaveProjectEdits"))->trigger();
    EXPECT_TRUE(questions.isEmpty());
    const QStringList saved = QDir(window.project().getEditStatesFolder())
                                  .entryList({ QStringLiteral("*.tvledt") }, QDir::Files);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("Saved ")))
        << messages.last().toStdString();
    const QString edits = window.project().getEditStatesFolder() + QLatin1Char('/') + saved.first();
    // Queued before the trigger: the file dialog takes its answer from this list.
    chooser->answers << edits;
    window.actionNamed(QStringLiteral("actionRestoreProjectEdits"))->trigger();
    // The state restored is the one just saved, so no ping differs from it.
    EXPECT_TRUE(messages.last().contains(QStringLiteral("No pings were modified.")))
        << messages.last().toStdString();

    // The inspection area steps by a whole rectangle; north along an area facing north.
    Tvl::Util::InspectionArea area;
    // A square of 2 by 2 m centred on (4, 1). A step north adds its length, from y 1 to 3, and a
    // step east its width, from x 4 to 6.
    area.setArea(4.0, 1.0, 2.0, 2.0, false, true);
    ASSERT_TRUE(GlobalSettings::instance().setInspectionArea(area));
    // The window has an area of its own beside the one in the settings; both are set, so the move
    // starts from the same place whichever is read.
    window.inspectionArea() = area;
    window.actionNamed(QStringLiteral("actionInspectionAreaMove_North"))->trigger();
    EXPECT_NEAR(window.inspectionArea().centreX(), 4.0, 1e-9);
    EXPECT_NEAR(window.inspectionArea().centreY(), 3.0, 1e-9);
    window.actionNamed(QStringLiteral("actionInspectionAreaMove_East"))->trigger();
    EXPECT_NEAR(window.inspectionArea().centreX(), 6.0, 1e-9);
    EXPECT_NEAR(window.inspectionArea().centreY(), 3.0, 1e-9);

    // The project folder is handed to the desktop.
    qputenv("TVL_TEST_NO_DESKTOP", "1");
    window.actionNamed(QStringLiteral("actionExplore_ProjectLocation"))->trigger();
    EXPECT_EQ(window.slotsRun().last(),
        QStringLiteral("explore(%1)").arg(window.project().getProjectFolder()));

    window.project().closeProject();
    // Run by name, since this does not depend on whether the entry is enabled without a project.
    EXPECT_TRUE(window.menuCommands().run("OnExploreProject"));
    EXPECT_EQ(messages.last(), QStringLiteral("There is no Project openened or created yet"));
}

TEST_F(MainMenuTest, HeightShiftCommandsNeedTheirTrack)
{
    const QString index = makeProject();
    MainWindow window(prompt, chooser);
    ASSERT_TRUE(window.loadProject(index));
    // The count to return to: none of the refused commands below may leave a step that undoes
    // nothing.
    const int steps = window.undoStack()->count();
    // No track is selected after loading, so both commands stop at their message.
    EXPECT_TRUE(window.menuCommands().run("OnShiftPingHeight"));
    EXPECT_EQ(messages.last(), QStringLiteral("Please Select a track that needs to be shifted."));
    EXPECT_TRUE(window.menuCommands().run("OnResetPingShifts"));
    EXPECT_EQ(messages.last(), QStringLiteral("Please Select a track that needs to be reset."));
    // Line 1 has no points in an inspection area that was never loaded.
    window.chartView()->selectLine(1, false, false);
    EXPECT_TRUE(window.menuCommands().run("OnShiftPingHeightInspectionArea"));
    EXPECT_EQ(messages.last(),
        QStringLiteral("The selected track has no points inside the Inspection Area."));
    EXPECT_TRUE(window.menuCommands().run("OnResetPingShiftsInspectionArea"));
    EXPECT_EQ(messages.last(),
        QStringLiteral("The selected track has no points inside the inspection area."));
    EXPECT_EQ(window.undoStack()->count(), steps);
    // Nothing was shifted: resetting everything leaves no undo step either.
    EXPECT_TRUE(window.menuCommands().run("OnResetPingShiftsAll"));
    // The question comes first and is answered yes; the reset then finds no shift to take back.
    EXPECT_EQ(questions.last(), QStringLiteral("Reset all ping height shifts in all files?"));
    EXPECT_EQ(window.undoStack()->count(), steps);
}

TEST_F(MainMenuTest, TheReferenceLayerFromTheMeanAndDeletedAgain)
{
    const QString index = makeProject();
    MainWindow window(prompt, chooser);
    ASSERT_TRUE(window.loadProject(index));
    EXPECT_FALSE(window.actionNamed(QStringLiteral("actionDelete_Grid_Reference"))->isVisible());
    window.actionNamed(QStringLiteral("actionLoad_Ref_from_Mean"))->trigger();
    EXPECT_EQ(questions.last(),
        QStringLiteral("Copy the Mean Grid Layer to the Reference Layer, are you sure?"));
    // The question was answered yes, so the means are now in the reference layer.
    EXPECT_TRUE(window.hasReferenceData());
    QString text;
    int count = 0;
    bool exists = false;
    // The source is told by a number: 1 after a copy of the mean, 2 after an import from files, 0
    // when there is no reference.
    EXPECT_EQ(window.project().getReferenceLayerSource(text, count, exists), 1);
    EXPECT_TRUE(enabled(window, "actionShow_Diff_Mean"));
    EXPECT_TRUE(window.actionNamed(QStringLiteral("actionDelete_Grid_Reference"))->isVisible());
    // Mean less reference: every difference 0; the auto scale gives [0, 0.01].
    window.actionNamed(QStringLiteral("actionShow_Diff_Mean"))->trigger();
    EXPECT_EQ(GlobalSettings::instance().getActiveAttribute(), 10);
    EXPECT_TRUE(window.OnAutoGridScale());
    // Start values that are not the expected result, so a call that leaves them alone cannot pass.
    double low = 1.0;
    double high = 0.0;
    GlobalSettings::instance().getViewProperties().activeValueRange(low, high);
    EXPECT_DOUBLE_EQ(low, 0.0);
    EXPECT_DOUBLE_EQ(high, 0.01);
    // The grid file holds the reference.
    Tvl::Grid::Grid written;
    // A separate read from disk: the reference has been written by the command itself, without a
    // Save Project.
    ASSERT_TRUE(Tvl::Grid::GridFile(written).read(window.project().getGridFilePath(), nullptr));
    EXPECT_GT(written.layerPartitionCount(1), 0);

    // Deletes while Diff Mean is still shown, so the command also has to leave an attribute whose
    // data is gone.
    window.actionNamed(QStringLiteral("actionDelete_Grid_Reference"))->trigger();
    EXPECT_FALSE(window.hasReferenceData());
    EXPECT_EQ(window.project().getReferenceLayerSource(text, count, exists), 0);
    // Diff Mean without a reference falls back to Mean.
    EXPECT_EQ(GlobalSettings::instance().getActiveAttribute(), 1);
    EXPECT_FALSE(enabled(window, "actionShow_Diff_Mean"));
}

TEST_F(MainMenuTest, TheReferenceLayerImportedFromTwoFiles)
{
    const QString index = makeProject();
    MainWindow window(prompt, chooser);
    ASSERT_TRUE(window.loadProject(index));
    // Two reference files of one ping each, at -6 over cell (0.5, 0.5) and -7 over (1.5, 0.5).
    QStringList files;
    // Two files that do not overlap, at different depths, so a cell of the result tells which file
    // it came from.
    for (int i = 0; i < 2; ++i) {
        const QString path = folder.path() + QStringLiteral("/design%1.tvlres").arg(i);
        ASSERT_TRUE(WriterFixtures::writeResultFile(path,
            { WriterFixtures::makePing(1.7e9, i + 0.5, 1.0, { { { i + 0.5, 0.5 }, -6.0 - i } }) }));
        files << path;
    }
    // Several files are handed over as one answer, joined by semicolons.
    chooser->answers << files.join(QLatin1Char(';'));
    QAction *import = window.actionNamed(QStringLiteral("actionImport_Grid_Reference"));
    ASSERT_TRUE(import->isEnabled());
    import->trigger();
    EXPECT_EQ(messages.last(), QStringLiteral("Imported 2 file(s) successfully."));
    QString text;
    int count = 0;
    bool exists = false;
    // One call gives the kind of source as its result, the first file's path as the text and the
    // number of files as the count.
    EXPECT_EQ(window.project().getReferenceLayerSource(text, count, exists), 2);
    EXPECT_EQ(text, files.first());
    EXPECT_EQ(count, 2);
    Tvl::Grid::Grid written;
    ASSERT_TRUE(Tvl::Grid::GridFile(written).read(window.project().getGridFilePath(), nullptr));
    // Layer 1 holds the reference. The cell at (1.5, 0.5) lies under the second file, so its -7
    // shows that more than the first file was imported.
    Tvl::Grid::ToolCellFinder finder(written, 1);
    ASSERT_TRUE(finder.valueAt(1.5, 0.5));
    EXPECT_DOUBLE_EQ(finder.valueAt(1.5, 0.5)->mean(), -7.0);

    // A geoid model needs the project's coordinate system, which this project lacks.
    files = QStringList { folder.path() + QStringLiteral("/geoid.gtx") };
    chooser->answers << files.join(QLatin1Char(';'));
    messages.clear();
    import->trigger();
    EXPECT_EQ(messages, QStringList { QStringLiteral("Import of GTX file is not possible when no "
                                                     "valid CRS is selected.\nPlease set a CRS "
                                                     "in the project properties.") });
    // The refused import leaves the earlier reference and its source in place.
    EXPECT_EQ(window.project().getReferenceLayerSource(text, count, exists), 2);
}

TEST_F(MainMenuTest, SurveyAccuracyColoursFollowTheRulesAndTheRulesAreKept)
{
    const QString index = makeProject();
    {
        MainWindow window(prompt, chooser);
        ASSERT_TRUE(window.loadProject(index));
        // A changed copy is assigned back as a whole, so the rules not named here keep their
        // values.
        ValidationRules rules = window.project().validationRules();
        rules.AccuracyMode = 2;
        rules.MaxConfLevelInterval = 0.25;
        window.project().validationRules() = rules;
        window.actionNamed(QStringLiteral("actionShow_SurveyAccuracy"))->trigger();
        // The chart's grid layer gets its accuracy check when the view is updated, so this comes
        // before the check is asked for.
        window.chartView()->updateGridView(false);
        const Tvl::Math::ISurveyAccuracyCalculator *check
            = window.chartView()->gridLayer().accuracyStandard();
        // Null when no check is set; the calls below need one.
        ASSERT_NE(check, nullptr);
        // A fixed 95% limit of 0.25: 0.25, 0.26 and 0.20 exceed it by 0, 0.01 and -0.05.
        EXPECT_DOUBLE_EQ(check->getSurveyAccuracy(0.0, -10.0, 0.25), 0.0);
        // The second argument, the depth, plays no part with a fixed limit: 0.26 - 0.25 = 0.01
        // whatever it is.
        EXPECT_DOUBLE_EQ(check->getSurveyAccuracy(0.0, -10.0, 0.26), 0.01);
        EXPECT_DOUBLE_EQ(check->getSurveyAccuracy(0.0, -10.0, 0.20), -0.05);
        window.resize(1000, 700);
        window.show();
        EXPECT_TRUE(window.menuCommands().run("OnZoomExtends"));
        QCoreApplication::processEvents();
        EXPECT_FALSE(Tvl::Testing::screenshot(*window.chartView(), QStringLiteral("SurveyAccuracyChart")).isNull());
        // Saving the project writes the rules with the program's settings.
        EXPECT_TRUE(window.menuCommands().run("OnSaveProject"));
    }
    // No project is loaded here, so the values can only come from the settings the first window
    // wrote.
    MainWindow next(prompt, chooser);
    EXPECT_EQ(next.project().validationRules().AccuracyMode, 2);
    EXPECT_DOUBLE_EQ(next.project().validationRules().MaxConfLevelInterval, 0.25);
}

TEST_F(MainMenuTest, ValidationRectanglesShownOrNot)
{
    MainWindow window(prompt, chooser);
    QAction *show = window.actionNamed(QStringLiteral("actionShow_ValidationRectangles"));
    ASSERT_TRUE(show->isChecked());
    // No rectangles: neither the switch nor the steps are offered.
    EXPECT_FALSE(show->isEnabled());
    EXPECT_FALSE(enabled(window, "actionSelectNext_Right"));
    // Forced on so that the trigger works; being checkable, the action flips its state each time,
    // first to off and then back on.
    show->setEnabled(true);
    show->trigger();
    EXPECT_FALSE(GlobalSettings::instance().getViewProperties().drawValidationRectangles);
    show->trigger();
    EXPECT_TRUE(GlobalSettings::instance().getViewProperties().drawValidationRectangles);
    // Stepping without a neighbour moves nothing.
    const Tvl::Util::InspectionArea before = window.inspectionArea();
    // The last argument is the direction of the step. With no rectangles there is no neighbour to
    // move to.
    EXPECT_TRUE(window.menuCommands().run("OnValRectsMove", nullptr, 3));
    EXPECT_EQ(window.inspectionArea(), before);
}

namespace {

// The history's lines without their times: "tag,text".
QStringList historyLines(const QString &projectFolder)
{
    QFile file(ProjectHistoryLog::historyFilePath(projectFolder));
    QStringList lines;
    // Without a history file the result is empty, so a check for a line in it fails in the test
    // that asked.
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    // Field 0 is the tag and field 1 the time, which is left out since it changes from run to run.
    // The last section runs from field 2 to the end, so commas inside the text are kept.
    for (const QString &line :
        QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        lines << line.section(QLatin1Char(','), 0, 0) + QLatin1Char(',')
                + line.section(QLatin1Char(','), 2);
    return lines;
}

// The entry of the chart's context menu at a point that starts with the text; null when none.
QAction *chartEntry(MainWindow &window, const QPointF &at, const QString &start)
{
    QAction *found = nullptr;
    // Set up before the signal is sent: the menu opens while the signal is being handled, and that
    // handling ends only when the menu closes.
    Tvl::Testing::PopupAnswer<QMenu> answer([&](QMenu &menu) {
        // The menu is closed without a choice, and callers trigger the entry afterwards, so the
        // entry has to outlive the closing. If several entries match, the last one is returned.
        for (QAction *entry : menu.actions())
            if (entry->text().startsWith(start))
                found = entry;
        menu.close();
    });
    // Stands in for the user's right click: the first point is in chart coordinates and decides
    // the tile, the second is where the menu opens.
    emit window.chartView()->OnRightMouseButtonUp(at, QPoint(5, 5));
    return found;
}

} // namespace

TEST_F(MainMenuTest, TheChartMenuSelectsAndAcceptsTheValidationRectangleUnderTheMouse)
{
    const QString index = makeProject();
    {
        MainWindow window(prompt, chooser);
        ASSERT_TRUE(window.loadProject(index));
        // 4 m tiles from one centred on (2, 1): [0, 0] over x 0 to 4, [1, 0] over x 4 to 8,
        // each holding four pings of the line.
        ValidationRectangleContainer &tiles = window.project().validationRectangles();
        // The template is a square of 4 m around (2, 1), so it spans x 0 to 4 and y -1 to 3. The
        // data ends at x = 8, which leaves room for one more tile to the east.
        ValidationRectangleCreationOptions options;
        options.templateArea
            = Tvl::Math::OrientedBox2D(Tvl::Math::Point3D(2.0, 1.0), 4.0, 4.0, 0.0);
        options.projectName = QStringLiteral("Harbour");
        Tvl::Util::ProgressDummy progress;
        ASSERT_TRUE(tiles.createRectangles(options, window.project().getGrid(), progress));
        ASSERT_EQ(tiles.rectangles().size(), 2u);
        // With acceptance on loading switched off, selecting a tile does not accept it, and [1, 0]
        // is still open at the end. Manual acceptance is what puts the accept entry into the menu.
        ValidationAcceptanceRules rules = tiles.acceptanceRules();
        rules.acceptedOnLoad = false;
        rules.manualAccept = true;
        tiles.setAcceptanceRules(rules);
        Tvl::Grid::ViewProperties properties = GlobalSettings::instance().getViewProperties();
        // Set here because the switch is a process-wide view setting that another test may have
        // turned off.
        properties.drawValidationRectangles = true;
        GlobalSettings::instance().setViewProperties(properties, true);

        // x = 6.5 lies between 4 and 8, so the tile under the mouse is [1, 0].
        QAction *select
            = chartEntry(window, QPointF(6.5, 0.5), QStringLiteral("Select Validation Rectangle"));
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->text(), QStringLiteral("Select Validation Rectangle  [1, 0]"));
        ASSERT_TRUE(select->isEnabled());
        select->trigger();
        // The inspection area lies on the tile.
        EXPECT_EQ(window.inspectionArea().centre(), QPointF(6.0, 1.0));
        EXPECT_DOUBLE_EQ(window.inspectionArea().area().width(), 4.0);
        EXPECT_DOUBLE_EQ(window.inspectionArea().area().length(), 4.0);
        ASSERT_NE(tiles.selected(), nullptr);
        // The label begins with a space, which is why the menu texts have two spaces before the
        // bracket.
        EXPECT_EQ(tiles.selected()->label(), QStringLiteral(" [1, 0]"));

        // The click is on the other tile than the selected one: acceptance follows the mouse and
        // not the selection.
        QAction *accept
            = chartEntry(window, QPointF(1.0, 1.0), QStringLiteral("Accept Validation Rectangle"));
        ASSERT_NE(accept, nullptr);
        EXPECT_EQ(accept->text(), QStringLiteral("Accept Validation Rectangle  [0, 0]"));
        ASSERT_TRUE(accept->isEnabled());
        accept->trigger();
        EXPECT_TRUE(tiles.rectangleAt(1.0, 1.0)->isAccepted());
        // The neighbour stays open, so exactly the tile clicked was accepted.
        EXPECT_FALSE(tiles.rectangleAt(6.0, 1.0)->isAccepted());
        EXPECT_TRUE(historyLines(window.project().getProjectFolder())
                        .contains(QStringLiteral("#GENERI,Validation Rectangles Changed. ")));
        // An accepted tile is not offered again.
        EXPECT_EQ(
            chartEntry(window, QPointF(1.0, 1.0), QStringLiteral("Accept Validation")), nullptr);
        // Closing writes the rectangles; the project is opened again below by a manager that
        // shares nothing with this one.
        EXPECT_TRUE(window.project().closeProject());
    }
    // The acceptance is kept with the project.
    ProjectManagement reopened;
    ASSERT_EQ(reopened.openProject(index, nullptr) & ProjectManagement::OpenIndexFailed, 0);
    ValidationRectangleContainer &tiles = reopened.validationRectangles();
    // Checked first, since rectangleAt gives null where there is no tile and the next lines use
    // its result.
    ASSERT_NE(tiles.rectangleAt(1.0, 1.0), nullptr);
    EXPECT_TRUE(tiles.rectangleAt(1.0, 1.0)->isAccepted());
    EXPECT_FALSE(tiles.rectangleAt(6.0, 1.0)->isAccepted());
}

namespace {

// A folder the test fills, gone before and after it (the filter folder is the process's).
class ScopedFolder
{
public:
    explicit ScopedFolder(const QString &path)
        : m_path(path)
    {
        // Cleared at the start too, because a run that was cut short may have left files behind.
        QDir(m_path).removeRecursively();
    }
    ~ScopedFolder() { QDir(m_path).removeRecursively(); }
    // A copy would remove the folder when it ends, while the first object still counts on it.
    ScopedFolder(const ScopedFolder &) = delete;
    ScopedFolder &operator=(const ScopedFolder &) = delete;

private:
    QString m_path;
};

QStringList comboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

TEST_F(MainMenuTest, FilterGroupsSavedInTheSetupAreKeptAndTheToolBarChoiceIsTheOneRun)
{
    const QString filters = Tvl::Filter::FilterGroupCollection::filterFolder();
    // Declared before the windows, so the folder is removed only after they are gone.
    const ScopedFolder cleared(filters);
    ASSERT_TRUE(QDir().mkpath(filters));
    Tvl::Filter::FilterGroup coarse(QStringLiteral("Coarse"), QStringLiteral("me"));
    // One group with a filter and one without: the sizes checked at the end tell the two apart.
    coarse.filters.push_back(Tvl::Filter::createFilter(12));
    ASSERT_TRUE(coarse.writeXml(filters + QStringLiteral("/Coarse.xml")));
    Tvl::Filter::FilterGroup empty(QStringLiteral("Empty"), QStringLiteral("me"));
    // Written before the window is built, because the groups offered come from the files in this
    // folder.
    ASSERT_TRUE(empty.writeXml(filters + QStringLiteral("/Empty.xml")));
    const QString index = makeProject();
    {
        MainWindow window(prompt, chooser);
        ASSERT_TRUE(window.loadProject(index));
        // As the first action leaves it: the set-up takes keys and clicks.
        window.setEnabled(true);
        Tvl::Filter::WidgetFilterSetup &setup = *window.filterSetup();
        Tvl::Filter::FilterToolBar &bar = *window.filterToolBar();
        ASSERT_EQ(comboTexts(bar.combo()), QStringList({ "Coarse", "Empty" }));

        // The tool bar's choice is the set-up's and the one the filter command runs.
        bar.combo()->setCurrentIndex(bar.combo()->findText(QStringLiteral("Empty")));
        EXPECT_EQ(window.project().currentFilterGroupName(), QStringLiteral("Empty"));
        ASSERT_NE(setup.currentGroup(), nullptr);
        EXPECT_EQ(setup.currentGroup()->description, QStringLiteral("Empty"));
        messages.clear();
        window.actionNamed(QStringLiteral("actionFilter_All"))->trigger();
        // The message names the group, which proves that the tool bar's choice is the one being
        // run. A group with no filters is refused before any point is touched.
        EXPECT_EQ(messages,
            QStringList {
                QStringLiteral("The selected filter group 'Empty' has no (enabled) filters.") });

        // A group renamed in the set-up and saved stays the chosen one.
        QTest::keyClicks(setup.descriptionEdit(), QStringLiteral(" Set"));
        ASSERT_TRUE(setup.buttonBox()->button(QDialogButtonBox::Save)->isEnabled());
        setup.buttonBox()->button(QDialogButtonBox::Save)->click();
        EXPECT_EQ(window.project().currentFilterGroupName(), QStringLiteral("Empty Set"));
        EXPECT_EQ(comboTexts(bar.combo()), QStringList({ "Coarse", "Empty Set" }));
        EXPECT_EQ(bar.currentGroupName(), QStringLiteral("Empty Set"));
        // The old file is gone: a rename replaces Empty.xml and does not leave it beside the new
        // one.
        EXPECT_EQ(QDir(filters).entryList(QDir::Files, QDir::Name),
            QStringList({ "Coarse.xml", "Empty Set.xml" }));
        EXPECT_TRUE(historyLines(window.project().getProjectFolder())
                        .contains(QStringLiteral("#GENERI,Filters Changed. ")));

        // The set-up's choice reaches the tool bar through the project.
        setup.groupCombo()->setCurrentIndex(setup.groupCombo()->findText(QStringLiteral("Coarse")));
        EXPECT_EQ(window.project().currentFilterGroupName(), QStringLiteral("Coarse"));
        EXPECT_EQ(bar.currentGroupName(), QStringLiteral("Coarse"));
        EXPECT_TRUE(window.project().closeProject());
    }
    // A second window with no project loaded reads the groups from the folder, so it shows what
    // was saved.
    MainWindow next(prompt, chooser);
    EXPECT_EQ(comboTexts(next.filterToolBar()->combo()), QStringList({ "Coarse", "Empty Set" }));
    EXPECT_EQ(comboTexts(next.filterSetup()->groupCombo()), QStringList({ "Coarse", "Empty Set" }));
    const Tvl::Filter::FilterGroup *kept = next.project().filterGroups().groups.data();
    ASSERT_EQ(next.project().filterGroups().groups.size(), 2u);
    // The groups come in the order of the lists above: Coarse with its one filter, then Empty Set
    // with none.
    EXPECT_EQ(kept[0].filters.size(), 1u);
    EXPECT_TRUE(kept[1].filters.empty());
}

TEST_F(MainMenuTest, HelpAndPlugInToolsSayWhatIsMissing)
{
    MainWindow window(prompt, chooser);
    // The help document is not installed beside the tests.
    window.actionNamed(QStringLiteral("actionHelpContents"))->trigger();
    // Only the end of the message is compared, because the path before it depends on where the
    // program runs.
    EXPECT_TRUE(messages.last().endsWith(
        QStringLiteral(" not Found. The PDF file should be part of the installation.")))
        << messages.last().toStdString();
    // A negative index means that the plug-in was not found. Where it is installed the message
    // would not come, so the check is left out.
    if (Tvl::Plugin::PluginCollection::instance()->drelmIndex < 0) {
        // Enabled by hand, as a disabled entry would not reach the slot that gives the message.
        window.actionNamed(QStringLiteral("actionSingle_Beam_Editor"))->setEnabled(true);
        window.actionNamed(QStringLiteral("actionSingle_Beam_Editor"))->trigger();
        EXPECT_EQ(messages.last(), QStringLiteral("SBE Editor plugin not found, contact Tarvelin"));
    }
    if (Tvl::Plugin::PluginCollection::instance()->backscatterIndex < 0) {
        EXPECT_TRUE(window.menuCommands().run("OnBackscatterProcessor"));
        EXPECT_EQ(messages.last(),
            QStringLiteral("Backscatter Processing plugin not found, contact Tarvelin"));
    }
}

TEST_F(MainMenuTest, PointEditsAndAreaImportNeedTheirInput)
{
    const QString index = makeProject();
    MainWindow window(prompt, chooser);
    ASSERT_TRUE(window.loadProject(index));
    // The project is open, but no inspection area was loaded, so the command declines before it
    // creates its dialog.
    window.actionNamed(QStringLiteral("actionEdit_FootPrintsInspectionArea"))->trigger();
    EXPECT_EQ(messages.last(),
        QStringLiteral("No footprints loaded in inspection area, select area first."));
    EXPECT_FALSE(dialogs.contains(QStringLiteral("DiaEditFootPrints")));
    // A cancelled import adds no area.
    window.actionNamed(QStringLiteral("actionImportArea"))->trigger();
    // The dialog was opened and cancelled by the fixture, since no onDialog is set here.
    EXPECT_TRUE(dialogs.contains(QStringLiteral("DiaImportCad")));
    EXPECT_TRUE(window.project().selectedAreas().isEmpty());
    EXPECT_FALSE(enabled(window, "actionClear_SelectedArea"));
}

TEST_F(MainMenuTest, AnInspectionAreaOverTheMaximumPointCountIsRefusedWithItsWarning)
{
    const QString index = makeProject();
    MainWindow window(prompt, chooser);
    ASSERT_TRUE(window.loadProject(index));
    // The project's 16 soundings lie in x 0..8, y 0..2.
    Tvl::Util::InspectionArea area = GlobalSettings::instance().getInspectionArea();
    area.setMaxPointCount(16);
    // 10 by 4 m around (4, 1) spans x -1 to 9 and y -1 to 3, which holds all 16 soundings.
    area.setArea(4.0, 1.0, 10.0, 4.0, false, true);
    unsigned counted = 0;
    // The maximum itself is already too much: 16 points with a maximum of 16 are refused, and 17
    // lets them through below.
    EXPECT_FALSE(window.evaluateInspectionArea(area, &counted));
    EXPECT_EQ(counted, 16u);
    // Sends the signal the chart sends after the user has drawn an area, so the window's own
    // handler is tested with its message.
    emit window.chartView()->drawing().inspectionAreaAddIn()->OnInspectionAreaUpdated(area);
    // The number in brackets is the maximum in the settings and not the 16 set on this area, so
    // the expected text takes it from there.
    EXPECT_EQ(messages.last(),
        QStringLiteral("The selected area contains 16 points. This is more than the defined "
                       "maximum (4000000).\n[See also View Properties|Inspection Area|Maximum "
                       "Point Count to increase.]")
            .replace(QStringLiteral("4000000"),
                QString::number(GlobalSettings::instance().getInspectionArea().maxPointCount())));
    // A refused area is not taken over, not even without its points.
    EXPECT_FALSE(window.inspectionArea().isShown());
    // One more allowed: taken, and its points loaded.
    area.setMaxPointCount(17);
    emit window.chartView()->drawing().inspectionAreaAddIn()->OnInspectionAreaUpdated(area);
    EXPECT_TRUE(window.inspectionArea().isShown());
    EXPECT_FALSE(window.project().inspection().pings().empty());
    // Enabled by the handler itself once points are loaded; with none loaded the entry is
    // disabled.
    EXPECT_TRUE(enabled(window, "actionFilter_InspectionArea"));
}

TEST_F(MainMenuTest, RefreshingTheHolesShowsThem)
{
    const QString index = makeProject();
    MainWindow window(prompt, chooser);
    ASSERT_TRUE(window.loadProject(index));
    // Sends the tool's messages to the list the test reads; set before the trigger, which already
    // reports its result.
    window.gridTools().setMessageHook(
        [this](const QString &, const QString &text) { messages << text; });
    window.actionNamed(QStringLiteral("actionRefresh_Holes"))->trigger();
    // The refresh switches the display on by itself, so the trigger further down switches it off
    // again.
    EXPECT_TRUE(window.actionNamed(QStringLiteral("actionShow_Holes"))->isChecked());
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("Found ")))
        << messages.last().toStdString();
    window.actionNamed(QStringLiteral("actionShow_Holes"))->trigger();
    EXPECT_FALSE(window.actionNamed(QStringLiteral("actionShow_Holes"))->isChecked());
}

TEST_F(MainMenuTest, TheSelectedGeoLocatorLoadsTheInspectionAreaAndGoes)
{
    const QString index = makeProject();
    MainWindow window(prompt, chooser);
    ASSERT_TRUE(window.loadProject(index));
    EXPECT_FALSE(enabled(window, "actionGL_Remove"));
    {
        // Pairs with the unlock below, and the block keeps the pointer from being used after it.
        Tvl::GL::GeoLocCollection *locators = window.project().geoLocators().lockCollection(false);
        locators->add(
            Tvl::GL::GeoLocator(QStringLiteral("Wreck"), 0, Tvl::Math::Point3D(3.5, 1.0, 0.0)));
        locators->setSelection({ 0 });
        window.project().geoLocators().unlockWithDataChange();
    }
    // The locator was added behind the window's back, so the menu has to be worked out again by
    // hand.
    window.EnableMainMenu();
    EXPECT_TRUE(enabled(window, "actionGL_Remove"));
    EXPECT_TRUE(window.menuCommands().run("onGLLoadInspectionArea"));
    EXPECT_TRUE(window.inspectionArea().isShown());
    // The area is centred on the locator's position, (3.5, 1).
    EXPECT_NEAR(window.inspectionArea().centreX(), 3.5, 1e-9);
    EXPECT_NEAR(window.inspectionArea().centreY(), 1.0, 1e-9);
    EXPECT_TRUE(window.menuCommands().run("onGLZoom"));
    // Only that the locator is in view is checked, since the scale chosen is the command's own
    // affair.
    EXPECT_TRUE(window.chartView()->visibleRect().containsXY(3.5, 1.0));
    EXPECT_TRUE(window.menuCommands().run("onGLRemoveSelected"));
    EXPECT_TRUE(window.project().geoLocators().copy().isEmpty());
    // No call to EnableMainMenu comes before this: the removal itself brings the menu up to date.
    EXPECT_FALSE(enabled(window, "actionGL_Remove"));
}
