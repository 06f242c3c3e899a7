#include "shell/MainWindow.h"
#include "testing/PopupAnswer.h"
#include "testing/YesNoPrompt.h"

#include "RejectEverythingGroup.h"
#include "SweldraProjectMaker.h"

#include "data/results/PingResult.h"
#include "decode/sp/PingResultIterator.h"
#include "editing/operations/ISpatialOperation.h"
#include "editing/operations/SopManualPingHeightShift.h"
#include "filter/FilterGroup.h"
#include "filter/filters/FilterAreaVerticalPlanes.h"
#include "filter/filters/FilterRejectAll.h"
#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "plugin/PluginCollection.h"
#include "plugin/PluginInterface.h"
#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"
#include "project/SpatialAccessor.h"
#include "shell/PluginAppInterface.h"
#include "shell/StatusBar.h"
#include "sliceview/SliceControlToolBar.h"
#include "store/Index.h"
#include "util/areas/TvlGeometryCollection.h"
#include "views/ChartView.h"
#include "views/ChartViewDrawing.h"
#include "views/InspectionAreaAddIn.h"
#include "views/SelectedAreaAddIn.h"
#include "views/TrackLayer.h"
#include "widgets/bars/QColorLabel.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// Notes whether undo and redo could be triggered while it runs.
class ProbeOperation : public ISpatialOperation
{
public:
    bool isCancellable() const override { return false; }
    int undoKind() const override { return 8; }
    bool showsProgress() const override { return false; }
    QString name() const override { return QStringLiteral("Probe"); }
    OperationResult execute(SpatialAccessor &, Tvl::Util::IProgress &) override
    {
        probe();
        return Done;
    }
    std::function<void()> probe;
};

class MainWindowEditingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraEditingTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());

        index = makeHarbourLineProject(folder.path(), &pointFile);
        ASSERT_FALSE(index.isEmpty());
    }

    QByteArray bytes(MainWindow &window) const
    {
        window.project().fileCache().flushAll();
        QFile file(pointFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static std::vector<Tvl::Data::PingResult> pingsOf(MainWindow &window)
    {
        return storedPings(window.project(), 1);
    }

    QTemporaryDir folder;
    QString index;
    QString pointFile;
    std::shared_ptr<Tvl::Testing::YesNoPrompt> prompt
        = std::make_shared<Tvl::Testing::YesNoPrompt>();
    QStringList &messages = prompt->messages;
};

} // namespace

TEST_F(MainWindowEditingTest, PluginEditsAreOneStepThatTheUndoActionsTakeBackAndRedo)
{
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    const QByteArray before = bytes(window);
    std::vector<Tvl::Data::PingResult> pings = pingsOf(window);
    ASSERT_EQ(pings.size(), 8u);
    pings[2].beams[1].flags |= 0x01 | 0x20;
    EXPECT_TRUE(window.pluginAppInterface()->applyPingEdits(
        QStringLiteral("Single Beam Edits"), pings, 1, 0));
    const QByteArray after = bytes(window);
    EXPECT_NE(after, before);
    ASSERT_TRUE(window.undoAction()->isEnabled());
    EXPECT_FALSE(window.redoAction()->isEnabled());

    window.undoAction()->trigger();
    EXPECT_EQ(bytes(window), before);
    EXPECT_TRUE(window.redoAction()->isEnabled());
    window.redoAction()->trigger();
    EXPECT_EQ(bytes(window), after);

    // A record the plug-in describes wrongly is not written, and the plug-in hears of it.
    pings = pingsOf(window);
    pings[3].beams[0].flags |= 0x21;
    pings[3].recordLength -= 1;
    messages.clear();
    EXPECT_FALSE(window.pluginAppInterface()->applyPingEdits(QStringLiteral("Bad"), pings, 0, 0));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("1 ping record(s)")));
}

// The raw-data plug-in has the host close the point files on every run; the undo steps taken
// before still reach their files.
TEST_F(MainWindowEditingTest, AShiftIsUndoneAfterThePluginHostClosedThePointFiles)
{
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    const QByteArray before = bytes(window);
    SopManualPingHeightShift shift(1, 0.25);
    window.executeSpatialOperation(shift);
    for (const Tvl::Data::PingResult &ping : pingsOf(window)) {
        ASSERT_TRUE(ping.flags & Tvl::Data::PingResult::FlagApplyCorrections) << ping.pingNumber;
        ASSERT_NEAR(Tvl::Data::getBeamZ(ping.beams[0]), -3.75, 1e-6) << ping.pingNumber;
    }
    ASSERT_NE(bytes(window), before);

    window.pluginAppInterface()->closePointFiles();
    messages.clear();
    ASSERT_TRUE(window.undoAction()->isEnabled());
    window.undoAction()->trigger();
    EXPECT_EQ(messages.join(QLatin1Char('\n')).toStdString(), "");
    const std::vector<Tvl::Data::PingResult> pings = pingsOf(window);
    ASSERT_EQ(pings.size(), 8u);
    for (const Tvl::Data::PingResult &ping : pings) {
        EXPECT_FALSE(ping.flags & Tvl::Data::PingResult::FlagApplyCorrections) << ping.pingNumber;
        EXPECT_NEAR(Tvl::Data::getBeamZ(ping.beams[0]), -4.0, 1e-6) << ping.pingNumber;
        EXPECT_NEAR(Tvl::Data::getBeamZ(ping.beams[1]), -5.0, 1e-6) << ping.pingNumber;
    }
    EXPECT_EQ(bytes(window).toHex().toStdString(), before.toHex().toStdString());
}

TEST_F(MainWindowEditingTest, UndoAndRedoAreDisabledWhileAnOperationRuns)
{
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    std::vector<Tvl::Data::PingResult> pings = pingsOf(window);
    pings[0].beams[0].flags |= 0x21;
    ASSERT_TRUE(window.pluginAppInterface()->applyPingEdits(QStringLiteral("E"), pings, 0, 0));
    ASSERT_TRUE(window.undoAction()->isEnabled());
    bool undoDuringRun = true;
    ProbeOperation probe;
    probe.probe = [&] { undoDuringRun = window.undoAction()->isEnabled(); };
    window.executeSpatialOperation(probe);
    EXPECT_FALSE(undoDuringRun);
    EXPECT_TRUE(window.undoAction()->isEnabled());
}

TEST_F(MainWindowEditingTest, AFilterGroupRunsAsOneStepAndInspectionAreaGroupsAreRefused)
{
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    const QByteArray before = bytes(window);
    Tvl::Math::PolyLine3D area;
    for (const auto &[x, y] : { std::pair { 0.0, 0.0 }, { 3.0, 0.0 }, { 3.0, 1.0 }, { 0.0, 1.0 } })
        area.addPoint(Tvl::Math::Point3D(x, y));
    Tvl::Filter::FilterRejectAll reject;
    reject.area.setPolygon(area, true);
    Tvl::Filter::FilterGroup group(QStringLiteral("Reject Inside Area"), QStringLiteral("t"));
    group.addFilter(&reject);
    EXPECT_TRUE(window.runFilterGroup(group, &area, nullptr));
    EXPECT_EQ(window.undoStack()->count(), 1);
    EXPECT_EQ(pingsOf(window)[1].beams[0].flags, 0x09);
    EXPECT_EQ(pingsOf(window)[1].beams[1].flags, 0x00);
    window.undoAction()->trigger();
    EXPECT_EQ(bytes(window), before);

    Tvl::Filter::FilterAreaVerticalPlanes planes;
    Tvl::Filter::FilterGroup walls(QStringLiteral("Walls"), QStringLiteral("t"));
    walls.addFilter(&planes);
    messages.clear();
    EXPECT_FALSE(window.runFilterGroup(walls, nullptr, nullptr));
    EXPECT_EQ(messages,
        QStringList({ QStringLiteral(
            "The selected filter group 'Walls' is only allowed to filter the Inspection Area.") }));

    // One file and no outline: the file's extent bounds the run.
    const std::set<int> one { 1 };
    Tvl::Filter::FilterRejectAll all;
    all.area.setPolygon(area, true);
    Tvl::Filter::FilterGroup byFile(QStringLiteral("By File"), QStringLiteral("t"));
    byFile.addFilter(&all);
    EXPECT_TRUE(window.runFilterGroup(byFile, nullptr, &one));
    EXPECT_EQ(pingsOf(window)[0].beams[0].flags, 0x09);
}

TEST_F(MainWindowEditingTest, CtrlZAndCtrlYOnTheWindowTakeAFilterRunBackAndRedoIt)
{
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    window.setEnabled(true); // what the start action does
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QByteArray before = bytes(window);
    Tvl::Math::PolyLine3D area;
    for (const auto &[x, y] : { std::pair { 4.0, 1.0 }, { 8.0, 1.0 }, { 8.0, 2.0 }, { 4.0, 2.0 } })
        area.addPoint(Tvl::Math::Point3D(x, y));
    Tvl::Filter::FilterRejectAll reject;
    reject.area.setPolygon(area, true);
    Tvl::Filter::FilterGroup group(QStringLiteral("Reject Inside Area"), QStringLiteral("t"));
    group.addFilter(&reject);
    ASSERT_TRUE(window.runFilterGroup(group, &area, nullptr));
    const QByteArray after = bytes(window);
    ASSERT_NE(after, before);

    // The run's progress dialog had the focus; the window gets it back as from the desktop.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(window.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(bytes(window), before);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(window.windowHandle(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(bytes(window), after);
    EXPECT_EQ(window.undoStack()->count(), 1);
}

TEST_F(MainWindowEditingTest, AGroupOverTheInspectionAreaIsOneStepOfItsOwnKind)
{
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    ProjectManagement &project = window.project();
    const QByteArray before = bytes(window);
    // The area holds the soundings at x 2.5 .. 4.5.
    const Tvl::Math::OrientedBox2D box(Tvl::Math::Point3D(3.5, 1.0, 0.0), 2.6, 3.0, 0.0);
    project.setInspectionArea(true, box, nullptr);
    ASSERT_FALSE(project.inspection().insideBeams().empty());

    EXPECT_FALSE(window.filterInspectionArea(rejectEverythingGroup(), nullptr, nullptr));
    ASSERT_EQ(window.undoStack()->count(), 1);
    EXPECT_EQ(window.undoStack()->undoText(),
        QStringLiteral("Filter (Inspection Area) - Reject Everything"));
    const std::vector<Tvl::Data::PingResult> stored = pingsOf(window);
    for (size_t p = 0; p < stored.size(); ++p) {
        const bool inside = p >= 2 && p <= 4;
        EXPECT_EQ(stored[p].beams[0].flags, inside ? 0x09 : 0x00) << p;
    }
    window.undoAction()->trigger();
    EXPECT_EQ(bytes(window), before);
}

namespace {

// Notes what the window tells the plug-ins of the selected line.
class LineListener : public Tvl::Plugin::PluginInterface
{
public:
    int initialize(Tvl::Plugin::ApplicationInterface *) override { return 1; }
    void onSelectedLineChanged(int fileId, const QString &filePath, int flags) override
    {
        calls.push_back({ fileId, filePath, flags });
    }
    void onProjectOpened(const QString &, const QString &, const QString &) override { }
    QString getDescription() override { return QString(); }
    QString getName() override { return QStringLiteral("Listener"); }
    QImage getImage() override { return QImage(); }
    QString getVersion() override { return QString(); }
    Tvl::AppWidgets::ShortcutList getShortcutActions() override { return {}; }
    Tvl::Plugin::ExecuteResult execute(
        const QVariantMap &, const QStringList &, Tvl::Util::IProgress *) override
    {
        return {};
    }
    bool isActive() override { return false; }

    struct Call
    {
        int fileId;
        QString filePath;
        int flags;
    };
    std::vector<Call> calls;
};

Tvl::Math::PolyLine3D polygon(std::initializer_list<std::pair<double, double>> corners)
{
    Tvl::Math::PolyLine3D line;
    for (const auto &[x, y] : corners)
        line.addPoint(Tvl::Math::Point3D(x, y));
    return line;
}

// Soundings of the project's default grid layer in the cell at (x, y); 0 for no cell.
unsigned cellCount(MainWindow &window, double x, double y)
{
    const auto cell = Tvl::Grid::ToolCellFinder(window.project().getGrid(), 0).valueAt(x, y);
    return cell ? unsigned(cell->count()) : 0u;
}

QAction *menuEntry(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace

TEST_F(MainWindowEditingTest, AClickedTrackShowsInTheStatusBarAndReachesThePlugins)
{
    LineListener listener;
    std::vector<Tvl::Plugin::PluginInterface *> &plugins
        = Tvl::Plugin::PluginCollection::instance()->plugins;
    plugins.push_back(&listener);
    {
        MainWindow window(prompt);
        ASSERT_TRUE(window.loadProject(index));
        window.setEnabled(true); // what the start action does
        window.resize(1200, 900);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ChartView *chart = window.chartView();
        chart->xAxis->setRange(-2.0, 10.0);
        chart->yAxis->setRange(-5.0, 7.0);
        chart->replot();
        chart->trackLayer().refresh();
        chart->replot();

        // The track runs east along y 1 from x 0.5 to 7.5: azimuth 90.
        const QPoint onTrack = chart->coordToPixel(4.0, 1.0);
        QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, onTrack);
        Tvl::Widgets::QColorLabel *label = window.statusBarWidget()->selectedLineLabel();
        EXPECT_EQ(label->text(),
            QStringLiteral("Track - line[ Az:90") + QChar(0x00B0) + QStringLiteral(", ID:1]"));
        EXPECT_TRUE(label->isSwatchVisible());
        ASSERT_FALSE(listener.calls.empty());
        // The one file has no other to step to.
        EXPECT_EQ(listener.calls.back().fileId, 1);
        EXPECT_EQ(QFileInfo(listener.calls.back().filePath), QFileInfo(pointFile));
        EXPECT_EQ(listener.calls.back().flags, 0);

        // Off the track nothing is selected.
        QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, chart->coordToPixel(4.0, 5.0));
        EXPECT_EQ(label->text(), QStringLiteral("<no selection>"));
        EXPECT_FALSE(label->isSwatchVisible());

        // A disabled file's track says so, without colour, and the plug-ins are not told.
        window.project().getIndex().setFileEnabled(1, false);
        const size_t told = listener.calls.size();
        window.OnNavViewSelectionChangedByUser(2, QStringLiteral("Track - line"), 1);
        EXPECT_EQ(label->text(),
            QStringLiteral("Track - line[ Az:90") + QChar(0x00B0)
                + QStringLiteral(", ID:1 DISABLED]"));
        EXPECT_FALSE(label->isSwatchVisible());
        EXPECT_EQ(listener.calls.size(), told);
    }
    plugins.pop_back();
}

TEST_F(MainWindowEditingTest, ASelectedAreaClickedInTheChartBecomesTheCurrentOne)
{
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    Tvl::Util::GeometryEntry entry;
    entry.line = polygon({ { 0.0, 0.0 }, { 3.0, 0.0 }, { 3.0, 2.0 } });
    const int32_t id = window.project().selectedAreas().addNew(entry);
    window.OnNavViewSelectionChangedByUser(3, QStringLiteral("Area"), id);
    EXPECT_EQ(window.project().currentSelectedAreaId(), id);
    EXPECT_TRUE(window.chartView()->drawing().selectedAreaAddIn()->hasArea());
    // Anything else takes the highlight and the current area away.
    window.OnNavViewSelectionChangedByUser(-1, QString(), -1);
    EXPECT_EQ(window.project().currentSelectedAreaId(), 0);
    EXPECT_FALSE(window.chartView()->drawing().selectedAreaAddIn()->hasArea());
}

TEST_F(MainWindowEditingTest, APolygonDrawnInTheSelectModeBecomesTheCurrentSelectedArea)
{
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    Tvl::Util::TvlGeometryCollection &areas = window.project().selectedAreas();
    const size_t before = areas.count();
    ChartView *chart = window.chartView();
    window.setMouseMode(2);
    // Two vertices make no area.
    emit chart->OnAreaSelectionChanged(polygon({ { 0.0, 0.0 }, { 3.0, 0.0 } }), false);
    EXPECT_EQ(areas.count(), before);
    EXPECT_EQ(window.mouseMode(), 2);

    const Tvl::Math::PolyLine3D drawn = polygon({ { 1.0, 0.0 }, { 5.0, 0.0 }, { 5.0, 2.0 } });
    emit chart->OnAreaSelectionChanged(drawn, false);
    ASSERT_EQ(areas.count(), before + 1);
    const Tvl::Util::GeometryEntry *made = areas.findById(window.project().currentSelectedAreaId());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->line.count(), 3);
    EXPECT_EQ(made->line.at(1).x, 5.0);
    EXPECT_EQ(made->color, QColor(Qt::white));
    EXPECT_FALSE(made->selected);
    EXPECT_EQ(window.mouseMode(), 0);
    EXPECT_FALSE(window.actionNamed(QStringLiteral("actionMouseModeSelectArea"))->isChecked());
}

TEST_F(MainWindowEditingTest, APolygonDrawnInTheRejectModeRejectsTheSoundingsInside)
{
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    window.setMouseMode(4);
    // x 2 to 5, y 0 to 1: the soundings at y 0.5 of pings 2, 3 and 4 (x 2.5, 3.5, 4.5).
    emit window.chartView()->OnAreaSelectionChanged(
        polygon({ { 2.0, 0.0 }, { 5.0, 0.0 }, { 5.0, 1.0 }, { 2.0, 1.0 } }), false);
    ASSERT_EQ(window.undoStack()->count(), 1);
    EXPECT_EQ(window.undoStack()->undoText(), QStringLiteral("Filtering - Reject Area"));
    const std::vector<Tvl::Data::PingResult> stored = pingsOf(window);
    ASSERT_EQ(stored.size(), 8u);
    int rejected = 0;
    for (size_t p = 0; p < stored.size(); ++p) {
        const bool inside = p >= 2 && p <= 4;
        EXPECT_EQ(stored[p].beams[0].flags, inside ? 0x09 : 0x00) << p;
        EXPECT_EQ(stored[p].beams[1].flags, 0x00) << p;
        rejected += (stored[p].beams[0].flags & 1) + (stored[p].beams[1].flags & 1);
    }
    EXPECT_EQ(rejected, 3);
    // The cells of x 2 to 5 at y 0.5 lost their one sounding.
    EXPECT_EQ(cellCount(window, 3.5, 0.5), 0u);
    EXPECT_EQ(cellCount(window, 1.5, 0.5), 1u);
}

TEST_F(MainWindowEditingTest, ARightDrawnRectangleTakesTheTrackAzimuthAndBecomesTheArea)
{
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    ChartView *chart = window.chartView();
    ASSERT_TRUE(window.inspectionArea().autoAzimuth());
    // No track at the start: the drawing keeps its turn and the slice controls wait.
    chart->secondaryTool().setRotation(33.0);
    emit chart->OnAreaSelectionStarted(Tvl::Math::Point3D(50.0, 50.0), true);
    EXPECT_EQ(chart->secondaryTool().rotation(), 33.0);
    for (QAction *control : window.sliceControl()->actions())
        EXPECT_FALSE(control->isEnabled());
    // On the track: its azimuth, 90.
    emit chart->OnAreaSelectionStarted(Tvl::Math::Point3D(4.0, 1.0), true);
    EXPECT_EQ(chart->secondaryTool().rotation(), 90.0);

    // The rectangle turned by 90 around (4, 1), 2 across and 6 along: corners as the tool
    // gives them, the first side across.
    emit chart->OnAreaSelectionChanged(
        polygon({ { 7.0, 2.0 }, { 7.0, 0.0 }, { 1.0, 0.0 }, { 1.0, 2.0 }, { 7.0, 2.0 } }), true);
    const Tvl::Util::InspectionArea &area = window.inspectionArea();
    EXPECT_TRUE(area.isShown());
    EXPECT_NEAR(area.centreX(), 4.0, 1e-9);
    EXPECT_NEAR(area.centreY(), 1.0, 1e-9);
    EXPECT_NEAR(area.width(), 2.0, 1e-9);
    EXPECT_NEAR(area.length(), 6.0, 1e-9);
    EXPECT_NEAR(area.heading(), 90.0, 1e-9);
    // Pings at x 1.5 to 6.5, two soundings each.
    EXPECT_EQ(window.project().inspection().insideBeams().size(), 12u);
    bool anyEnabled = false;
    for (QAction *control : window.sliceControl()->actions())
        anyEnabled = anyEnabled || control->isEnabled();
    EXPECT_TRUE(anyEnabled);
}

TEST_F(MainWindowEditingTest, DrawingOnlyTwoVerticesInTheRightButtonModeChangesNothing)
{
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    const Tvl::Util::InspectionArea before = window.inspectionArea();
    emit window.chartView()->OnAreaSelectionChanged(polygon({ { 1.0, 0.0 }, { 7.0, 2.0 } }), true);
    EXPECT_TRUE(window.inspectionArea() == before);
    EXPECT_FALSE(window.inspectionArea().isShown());
}

TEST_F(MainWindowEditingTest, TheSliceControlsWaitWhileTheChartMovesTheArea)
{
    MainWindow window(prompt);
    InspectionAreaAddIn *addIn = window.chartView()->drawing().inspectionAreaAddIn();
    emit addIn->OnInspectionAreaReposition(false);
    for (QAction *control : window.sliceControl()->actions())
        EXPECT_FALSE(control->isEnabled());
    emit addIn->OnInspectionAreaReposition(true);
    bool anyEnabled = false;
    for (QAction *control : window.sliceControl()->actions())
        anyEnabled = anyEnabled || control->isEnabled();
    EXPECT_TRUE(anyEnabled);
}

TEST_F(MainWindowEditingTest, TheCatenaryOfNoAcceptedPointIsAnEmptyFile)
{
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    messages.clear();
    window.Test123();
    const QString path = window.project().getExportFolder() + QStringLiteral("/Catenary.xyz");
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);
    EXPECT_EQ(messages, QStringList { QStringLiteral("Catenary spline save to ") + path });
}

namespace {

// Two point files of one ping per column over 30 rows of 1 m cells: x 0 to 4 and x 10 to 14.
class MainWindowLineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraLineTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    }
    // The chart's menu at (2, 2) with line 1 selected.
    QMenu *chartMenu(MainWindow &window)
    {
        window.OnContextMenuChartView(QPointF(2.0, 2.0), QPoint());
        return window.contextMenu();
    }

    QTemporaryDir folder;
    std::shared_ptr<Tvl::Testing::YesNoPrompt> prompt
        = std::make_shared<Tvl::Testing::YesNoPrompt>();
    // The menus are read, not run: each closes as it opens.
    Tvl::Testing::PopupAnswer<QMenu> closeMenus { [](QMenu &menu) { menu.close(); } };
};

} // namespace

TEST_F(MainWindowLineTest, DisableLineTakesTheFileOutAndRegridsItsArea)
{
    const QString index = makeQuayProject(folder.path(),
        { surface(folder.path() + QStringLiteral("/a.tvlres"), 0, 4),
            surface(folder.path() + QStringLiteral("/b.tvlres"), 10, 4) });
    ASSERT_FALSE(index.isEmpty());
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    ASSERT_EQ(cellCount(window, 0.5, 0.5), 1u);
    window.chartView()->selectLine(1, true, true);
    QAction *disable = menuEntry(chartMenu(window), QStringLiteral("Disable Line [ID:1]"));
    ASSERT_NE(disable, nullptr);
    ASSERT_TRUE(disable->isEnabled());
    disable->trigger();

    EXPECT_FALSE(window.project().getIndex().isFileEnabled(1));
    Tvl::Sp::Index saved;
    ASSERT_TRUE(saved.load(index));
    EXPECT_FALSE(saved.isFileEnabled(1));
    EXPECT_TRUE(saved.isFileEnabled(2));
    // The first file's cells are empty; the second file's keep their sounding.
    EXPECT_EQ(cellCount(window, 0.5, 0.5), 0u);
    EXPECT_EQ(cellCount(window, 3.5, 29.5), 0u);
    EXPECT_EQ(cellCount(window, 10.5, 0.5), 1u);
    EXPECT_EQ(cellCount(window, 13.5, 29.5), 1u);
    // Still selected, now as a disabled file.
    EXPECT_EQ(window.chartView()->selectedTrackId(true), 1);
    EXPECT_EQ(window.chartView()->selectedTrackId(false), -1);
    EXPECT_TRUE(window.statusBarWidget()->selectedLineLabel()->text().endsWith(
        QStringLiteral(", ID:1 DISABLED]")));

    QAction *enable = menuEntry(chartMenu(window), QStringLiteral("Enable Line [ID:1]"));
    ASSERT_NE(enable, nullptr);
    enable->trigger();
    EXPECT_TRUE(window.project().getIndex().isFileEnabled(1));
    EXPECT_EQ(cellCount(window, 0.5, 0.5), 1u);
    EXPECT_EQ(cellCount(window, 3.5, 29.5), 1u);
}

TEST_F(MainWindowLineTest, PlaceInspectionAreaAroundSelectedFilePutsTheAreaAroundItsTrack)
{
    // The track goes round a rectangle 2 wide and 6 tall: x 0.5 to 2.5, y 0.5 to 6.5.
    std::vector<Tvl::Data::PingResult> pings;
    const std::pair<double, double> corners[]
        = { { 0.5, 0.5 }, { 2.5, 0.5 }, { 2.5, 6.5 }, { 0.5, 6.5 }, { 0.5, 0.5 } };
    for (size_t p = 0; p < std::size(corners); ++p) {
        const auto [x, y] = corners[p];
        pings.push_back(WriterFixtures::makePing(1.7e9 + double(p), x, y, { { { x, y }, -4.0 } }));
    }
    const QString source = folder.path() + QStringLiteral("/round.tvlres");
    ASSERT_TRUE(WriterFixtures::writeResultFile(source, pings));
    const QString index = makeQuayProject(folder.path(), { source });
    ASSERT_FALSE(index.isEmpty());
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    window.chartView()->selectLine(1, true, true);
    QAction *place = menuEntry(
        chartMenu(window), QStringLiteral("Place Inspection Area Around Selected File [ID:1]"));
    ASSERT_NE(place, nullptr);
    ASSERT_TRUE(place->isEnabled());
    place->trigger();

    // Taller than wide: the area runs north, 6 long and 2 across, centred on the track.
    const Tvl::Util::InspectionArea &area = window.inspectionArea();
    EXPECT_TRUE(area.isShown());
    EXPECT_NEAR(area.centreX(), 1.5, 1e-9);
    EXPECT_NEAR(area.centreY(), 3.5, 1e-9);
    EXPECT_NEAR(area.length(), 6.0, 1e-9);
    EXPECT_NEAR(area.width(), 2.0, 1e-9);
    EXPECT_NEAR(std::fmod(area.heading(), 180.0), 0.0, 1e-9);
}
