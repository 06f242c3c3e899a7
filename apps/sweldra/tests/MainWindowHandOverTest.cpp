// What the main window hands to its views and takes from the project: dropped files, the
// slice's grid cells, the thumbnail, the grid holes, project notices, the 3-D settings, the
// measuring cursor and the validation rectangle of the loaded area.

#include "SweldraProjectMaker.h"

#include "appwidgets/SliceViewPlot.h"
#include "editing/dialogs/DiaValidationRects.h"
#include "grid/holes/HoleList.h"
#include "gridtools/widgets/GridToolCommands.h"
#include "history/ValidationRectangleContainer.h"
#include "math/CRSDef.h"
#include "panel3d/Widget3DPanel.h"
#include "planning/geolocators/GLCollectionWrapper.h"
#include "planning/geolocators/GeoLocCollection.h"
#include "project/ProjectManagement.h"
#include "project/widgets/DiaProjectProperties.h"
#include "project/widgets/DiaRebuildGrid.h"
#include "project/widgets/DiaRecentProjects.h"
#include "project/widgets/wizard/AddFilesWizard.h"
#include "shell/GlobalSettings.h"
#include "shell/MainWindow.h"
#include "shell/StatusBar.h"
#include "sliceview/WidgetSliceView.h"
#include "statistics/DiaStatistics.h"
#include "testing/ModalAnswer.h"
#include "testing/WidgetScreenshot.h"
#include "testing/YesNoPrompt.h"
#include "util/ProgressDummy.h"
#include "view/QCPCurveEx.h"
#include "view3d/view/Widget3DView.h"
#include "views/ChartView.h"
#include "widgets/bars/QColorLabel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QSettings>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QUrl>

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

// Clicks Yes, else OK, else the first button of every message box that opens while it lives.
class BoxClicker
{
public:
    QStringList texts;

private:
    Tvl::Testing::ModalAnswer<QMessageBox> m_answer { [this](QMessageBox &box) {
        texts << box.text();
        QAbstractButton *chosen = box.button(QMessageBox::Yes);
        if (!chosen)
            chosen = box.button(QMessageBox::Ok);
        if (!chosen)
            chosen = box.buttons().first();
        chosen->click();
    } };
};

// A point file of 1 m cells over x and y 0 to 12, one ping per column, with no sounding in the
// cells given as (column, row).
QString surfaceWithGaps(const QString &path, const std::set<std::pair<int, int>> &gaps)
{
    std::vector<Tvl::Data::PingResult> pings;
    for (int i = 0; i < 12; ++i) {
        std::vector<std::pair<std::pair<double, double>, double>> beams;
        for (int j = 0; j < 12; ++j)
            if (!gaps.count({ i, j }))
                beams.push_back({ { i + 0.5, j + 0.5 }, -10.0 });
        pings.push_back(WriterFixtures::makePing(1.7e9 + i, i + 0.5, 6.0, beams));
    }
    EXPECT_TRUE(WriterFixtures::writeResultFile(path, pings));
    return path;
}

class MainWindowHandOverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraHandOverTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        index = makeHarbourLineProject(folder.path(), nullptr);
        ASSERT_FALSE(index.isEmpty());
    }

    // The Harbour line under an area of 10 by 4 m around it, loaded.
    static void loadAreaOverTheLine(MainWindow &window, bool wholeArea)
    {
        Tvl::Util::InspectionArea area = GlobalSettings::instance().getInspectionArea();
        area.setHeading(0.0);
        area.setArea(4.0, 1.0, 10.0, 4.0, false, true);
        area.setExpandFull(wholeArea);
        window.submitInspectionArea(area);
    }

    QTemporaryDir folder;
    QString index;
    std::shared_ptr<Tvl::Testing::YesNoPrompt> prompt
        = std::make_shared<Tvl::Testing::YesNoPrompt>();
    QStringList &messages = prompt->messages;
};

} // namespace

TEST_F(MainWindowHandOverTest, DroppedFilesOpenTheWizardWithThemAndAreImportedOnFinish)
{
    std::vector<Tvl::Data::PingResult> pings;
    for (int p = 0; p < 4; ++p)
        pings.push_back(
            WriterFixtures::makePing(1.8e9 + p, p + 0.5, 5.0, { { { p + 0.5, 5.5 }, -6.0 } }));
    const QString second = folder.filePath(QStringLiteral("second.tvlres"));
    ASSERT_TRUE(WriterFixtures::writeResultFile(second, pings));

    QStringList offered;
    bool newProject = true;
    Tvl::Testing::ModalAnswer<AddFilesWizard> wizard([&](AddFilesWizard &shown) {
        offered = shown.data().files;
        newProject = shown.data().newProject;
        shown.QDialog::done(QDialog::Accepted);
    });
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    window.setEnabled(true); // what the start action does
    window.show();
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(second) });

    // With the filter preview on the drag is refused.
    window.project().setFilterPreview(true);
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &refused);
    EXPECT_FALSE(refused.isAccepted());
    window.project().setFilterPreview(false);

    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    EXPECT_TRUE(QTest::qWaitFor([&] { return wizard.answered() == 1; }, 5000));
    EXPECT_EQ(offered, QStringList { second });
    EXPECT_FALSE(newProject);
    EXPECT_EQ(window.project().getIndex().fileCount(), 2u);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("Added 4 points from 1 files")))
        << messages.last().toStdString();
}

TEST_F(MainWindowHandOverTest, TheSliceViewDrawsTheSlicesGridMeanAndReference)
{
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    Tvl::AppWidgets::SliceViewSettings settings = GlobalSettings::instance().getSliceViewSettings();
    const Tvl::AppWidgets::SliceViewSettings before = settings;
    settings.ShowGridMean = true;
    settings.ShowGridRef = true;
    GlobalSettings::instance().setSliceViewSettings(settings);
    // The reference layer takes the mean: every cell of the line has one.
    ASSERT_TRUE(window.menuCommands().run("OnLoadGridReference", nullptr, 1));
    // A geo-locator on the line (the collection names it GL1), selected, and one beside the
    // area.
    Tvl::GL::GLCollectionWrapper &wrapper = window.project().geoLocators();
    Tvl::GL::GeoLocCollection *collection = wrapper.lockCollection(false);
    collection->add(Tvl::GL::GeoLocator(QString(), 0, Tvl::Math::Point3D(3.5, 1.0, -4.5)));
    collection->add(
        Tvl::GL::GeoLocator(QStringLiteral("Far"), 0, Tvl::Math::Point3D(30.0, 1.0, -4.5)));
    collection->selectAll();
    wrapper.unlockWithDataChange();
    window.resize(1280, 860);
    window.show();
    loadAreaOverTheLine(window, true);
    Tvl::AppWidgets::SliceViewPlot *plot = window.sliceView()->plot();
    int cellPoints = -1;
    int referencePoints = -1;
    for (int i = 0; i < plot->plottableCount(); ++i) {
        auto *curve = qobject_cast<QCPCurveEx *>(plot->plottable(i));
        if (curve && curve->name() == QLatin1String("GridMarkers") && curve->visible())
            cellPoints = curve->data().size();
        if (curve && curve->name() == QLatin1String("RefGridMarkers") && curve->visible())
            referencePoints = curve->data().size();
    }
    // Sixteen cells of 1 m hold the line's soundings, x 0 to 8 and y 0 to 2; the curve draws
    // each of the fourteen inner cells as a step of two points.
    EXPECT_EQ(cellPoints, 28);
    // The reference is sampled every half cell along the 4 m profile line.
    EXPECT_GT(referencePoints, 0);
    // The geo-locator in the slice is labelled, light blue as selected; the other is not.
    QStringList labels;
    for (int i = 0; i < plot->itemCount(); ++i)
        if (auto *text = qobject_cast<QCPItemText *>(plot->item(i)))
            labels << text->text() + QLatin1Char(' ') + text->brush().color().name();
    EXPECT_TRUE(labels.contains(QStringLiteral("GL1 #b2daff"))) << labels.join(',').toStdString();
    EXPECT_FALSE(labels.join(',').contains(QStringLiteral("Far")));
    QCoreApplication::processEvents();
    EXPECT_FALSE(Tvl::Testing::screenshot(window, QStringLiteral("SweldraSliceGridMean")).isNull());
    GlobalSettings::instance().setSliceViewSettings(before);
}

TEST_F(MainWindowHandOverTest, SavingWritesTheThumbnailThatRecentProjectsShows)
{
    MainWindow window(prompt);
    window.resize(1000, 700);
    ASSERT_TRUE(window.loadProject(index));
    ASSERT_TRUE(window.menuCommands().run("OnSaveProject"));
    const QString path = window.project().getThumbnailFilePath();
    QImage thumbnail(path);
    ASSERT_FALSE(thumbnail.isNull()) << path.toStdString();
    // Filled to 125 by 125 at least, keeping the chart's proportions.
    EXPECT_TRUE((thumbnail.width() == 125 && thumbnail.height() >= 125)
        || (thumbnail.height() == 125 && thumbnail.width() >= 125))
        << thumbnail.width() << " x " << thumbnail.height();

    QString shown;
    Tvl::Testing::ModalAnswer<DiaRecentProjects> recent([&](DiaRecentProjects &dialog) {
        auto *table = dialog.findChild<QTableWidget *>();
        auto *picture = table ? qobject_cast<QLabel *>(table->cellWidget(0, 0)) : nullptr;
        if (picture)
            shown = !picture->pixmap(Qt::ReturnByValue).isNull() ? QStringLiteral("picture")
                                                                 : picture->text();
        dialog.reject();
    });
    window.OnOpenRecentFileDialog();
    EXPECT_EQ(recent.answered(), 1);
    EXPECT_EQ(shown, QStringLiteral("picture"));
}

TEST_F(MainWindowHandOverTest, GridHolesFollowTheQualityRuleAndAreFoundAgainAfterARebuild)
{
    // A hole of five cells and one of two, both closed in by soundings.
    const QString source = surfaceWithGaps(folder.filePath(QStringLiteral("gaps.tvlres")),
        { { 3, 3 }, { 3, 4 }, { 4, 3 }, { 4, 4 }, { 5, 4 }, { 8, 8 }, { 8, 9 } });
    const QString holes = makeQuayProject(folder.filePath(QStringLiteral("holes")), { source });
    ASSERT_FALSE(holes.isEmpty());
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(holes));
    window.project().validationRules().HoleMinimumHitCount = 4;
    QAction *show = window.actionNamed(QStringLiteral("actionShow_Holes"));
    messages.clear();
    show->trigger();
    ASSERT_TRUE(show->isChecked());
    EXPECT_EQ(messages,
        QStringList { QStringLiteral("Found 1 holes in the grid of 4 adjacent cells or more") });
    const Tvl::Grid::HoleList &found = window.project().holes();
    ASSERT_EQ(found.holes.size(), 1u);
    EXPECT_EQ(found.holes[0].cells.size(), 5u);
    EXPECT_EQ(&window.gridTools().holes, &found);

    // The grid rebuilt in the project properties: the shown holes are found again.
    BoxClicker boxes;
    Tvl::Testing::ModalAnswer<DiaRebuildGrid> rebuild(
        [](DiaRebuildGrid &dialog) { dialog.accept(); });
    bool rebuilt = false;
    Tvl::Testing::ModalAnswer<DiaProjectProperties> properties([&](DiaProjectProperties &dialog) {
        dialog.OnRebuildGrid();
        rebuilt = dialog.gridRebuilt();
        dialog.reject();
    });
    messages.clear();
    window.project().holes().clear();
    ASSERT_TRUE(window.menuCommands().run("OnShowProjectProperties"));
    EXPECT_TRUE(rebuilt);
    EXPECT_EQ(messages,
        QStringList { QStringLiteral("Found 1 holes in the grid of 4 adjacent cells or more") });
    ASSERT_EQ(window.project().holes().holes.size(), 1u);
    EXPECT_EQ(window.project().holes().holes[0].cells.size(), 5u);

    // The holes the statistics find under the same rule become the shown ones.
    window.project().holes().clear();
    Tvl::Testing::ModalAnswer<DiaStatistics> statistics([](DiaStatistics &dialog) {
        auto *holes = dialog.findChild<QCheckBox *>(QStringLiteral("cbHoles"));
        if (!holes->isChecked())
            holes->click();
        // The dialog reads the grid a moment after it opens, holes included.
        EXPECT_TRUE(QTest::qWaitFor([&dialog] { return dialog.holes().time.isValid(); }, 10000));
        dialog.reject();
    });
    ASSERT_TRUE(window.menuCommands().run("OnShowStatistics"));
    EXPECT_EQ(statistics.answered(), 1);
    ASSERT_EQ(window.project().holes().holes.size(), 1u);
    EXPECT_EQ(window.project().holes().holes[0].cells.size(), 5u);
}

TEST_F(MainWindowHandOverTest,
    SelectingAGeoLocatorEnablesItsEntriesAndTheProjectsNoticesReachTheWindow)
{
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    Tvl::GL::GLCollectionWrapper &wrapper = window.project().geoLocators();
    Tvl::GL::GeoLocCollection *collection = wrapper.lockCollection(false);
    collection->add(
        Tvl::GL::GeoLocator(QStringLiteral("Rock"), 0, Tvl::Math::Point3D(3.0, 1.0, -4.0)));
    collection->clearSelection();
    wrapper.unlockWithDataChange();
    const char *const entries[] = { "actionEdit_Geo_Locator", "actionGL_Remove",
        "actionGL_Zoom_To_Selected", "actionGL_Load_Inspection_Area" };
    for (const char *name : entries)
        EXPECT_FALSE(window.actionNamed(QString::fromLatin1(name))->isEnabled()) << name;
    auto *table = window.findChild<QTableView *>(QStringLiteral("tableGeoLoc"));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->model()->rowCount(), 1);
    table->selectionModel()->select(table->model()->index(0, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    for (const char *name : entries)
        EXPECT_TRUE(window.actionNamed(QString::fromLatin1(name))->isEnabled()) << name;

    // An area made current by the project enables its entries; cleared, the status bar forgets it.
    Tvl::Util::GeometryEntry area;
    for (const auto &[x, y] : { std::pair { 0.0, 0.0 }, { 4.0, 0.0 }, { 4.0, 2.0 } })
        area.line.addPoint(Tvl::Math::Point3D(x, y));
    area.name = QStringLiteral("Grid Outline");
    const int32_t id = window.project().addSelectedArea(area);
    window.project().setCurrentSelectedArea(id);
    for (const char *name :
        { "actionClear_SelectedArea", "actionRemove_Current_Area", "actionFilter_Selection" })
        EXPECT_TRUE(window.actionNamed(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_TRUE(window.statusBarWidget()->selectedLineLabel()->text().startsWith(
        QStringLiteral("Grid Outline")))
        << window.statusBarWidget()->selectedLineLabel()->text().toStdString();
    window.project().clearCurrentSelectedArea();
    EXPECT_FALSE(window.actionNamed(QStringLiteral("actionRemove_Current_Area"))->isEnabled());
    EXPECT_EQ(
        window.statusBarWidget()->selectedLineLabel()->text(), QStringLiteral("<no selection>"));
}

TEST_F(MainWindowHandOverTest, TheStoredThreeDSettingsShowInThePanelAtStart)
{
    {
        QSettings settings;
        settings.setValue(QStringLiteral("view3D/PointSize"), 7);
        settings.setValue(QStringLiteral("view3D/VerticalScale"), 5.5);
    }
    {
        MainWindow window(prompt);
        const Tvl::VTKWidgets::View3DProperties shown
            = window.panel3D()->view()->GetViewProperties();
        EXPECT_EQ(shown.PointSize, 7);
        EXPECT_DOUBLE_EQ(shown.VerticalScale, 5.5);
        // A later change of the shared settings reaches the panel too.
        GlobalSettings::instance().setPointSize3D(4);
        EXPECT_EQ(window.panel3D()->view()->GetViewProperties().PointSize, 4);
    }
    GlobalSettings::instance().setView3DProperties(Tvl::VTKWidgets::View3DProperties());
}

TEST_F(MainWindowHandOverTest, MeasuringCursorPutsTheSliceViewInMeasuringMode)
{
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    QAction *measuring = window.actionNamed(QStringLiteral("actionMouseModeMeasuring_Tool"));
    measuring->trigger();
    ASSERT_EQ(window.mouseMode(), 3);
    EXPECT_EQ(
        window.sliceView()->plot()->GetCursorMode(), Tvl::AppWidgets::SliceViewPlot::CursorMeasure);
    const QPen pen = window.chartView()->primaryTool().pen();
    EXPECT_EQ(pen.color(), GlobalSettings::instance().getColorProperties().InspectionAreaColor);
    EXPECT_EQ(pen.width(), 2);
    EXPECT_EQ(pen.capStyle(), Qt::SquareCap);
    EXPECT_EQ(pen.joinStyle(), Qt::BevelJoin);

    window.actionNamed(QStringLiteral("actionMouseModeRejectArea"))->trigger();
    EXPECT_NE(
        window.sliceView()->plot()->GetCursorMode(), Tvl::AppWidgets::SliceViewPlot::CursorMeasure);
    EXPECT_EQ(window.chartView()->primaryTool().pen().color(), QColor(Qt::red));
    EXPECT_EQ(window.chartView()->cursor().shape(), Qt::BitmapCursor);
    window.setMouseMode(1);
    EXPECT_EQ(window.chartView()->cursor().shape(), Qt::SizeAllCursor);
    // A click with the grid-outline tool traces once and leaves the tool.
    emit window.chartView()->OnLeftMouseButtonUp(QPointF(50.0, 50.0));
    EXPECT_EQ(window.mouseMode(), 0);
    EXPECT_FALSE(window.actionNamed(QStringLiteral("actionDetect_Area"))->isChecked());
}

TEST_F(MainWindowHandOverTest, MovingTheAreaOffTheValidationRectangleClearsIt)
{
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    // 4 m tiles from one centred on (2, 1): [0, 0] over x 0 to 4, [1, 0] over x 4 to 8.
    ValidationRectangleContainer &tiles = window.project().validationRectangles();
    ValidationRectangleCreationOptions options;
    options.templateArea = Tvl::Math::OrientedBox2D(Tvl::Math::Point3D(2.0, 1.0), 4.0, 4.0, 0.0);
    options.projectName = QStringLiteral("Harbour");
    Tvl::Util::ProgressDummy progress;
    ASSERT_TRUE(tiles.createRectangles(options, window.project().getGrid(), progress));
    ASSERT_EQ(tiles.rectangles().size(), 2u);
    ASSERT_TRUE(tiles.select(tiles.rectangleAt(1.0, 1.0)));

    // Stepping onto the next tile keeps it current.
    ASSERT_TRUE(window.menuCommands().run("OnValRectsMove", nullptr, 3));
    ASSERT_NE(tiles.selected(), nullptr);
    EXPECT_EQ(tiles.selected(), tiles.rectangleAt(6.0, 1.0));

    // An area elsewhere leaves no tile current, so the next step starts from the area.
    Tvl::Util::InspectionArea area = window.inspectionArea();
    area.setArea(3.0, 1.0, 2.0, 2.0, false, true);
    window.submitInspectionArea(area);
    EXPECT_EQ(tiles.selected(), nullptr);
}

TEST_F(MainWindowHandOverTest, SetupDrawsTheRectanglesAndSelectsTheCurrentOne)
{
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    Tvl::Grid::ViewProperties properties = GlobalSettings::instance().getViewProperties();
    properties.drawValidationRectangles = false;
    GlobalSettings::instance().setViewProperties(properties, true);
    // The pattern: an area of 4 by 4 m on (2, 1).
    Tvl::Util::InspectionArea area = window.inspectionArea();
    area.setHeading(0.0);
    area.setArea(2.0, 1.0, 4.0, 4.0, false, true);
    window.submitInspectionArea(area);
    Tvl::Testing::ModalAnswer<DiaValidationRects> setup([](DiaValidationRects &dialog) {
        dialog.OnCreateRectangles();
        dialog.accept();
    });
    ASSERT_TRUE(window.menuCommands().run("OnValRectsSetup"));
    EXPECT_EQ(setup.answered(), 1);
    EXPECT_TRUE(GlobalSettings::instance().getViewProperties().drawValidationRectangles);
    EXPECT_TRUE(window.actionNamed(QStringLiteral("actionShow_ValidationRectangles"))->isChecked());
    const ValidationRectangle *current = window.project().validationRectangles().selected();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->label(), QStringLiteral(" [0, 0]"));
    EXPECT_EQ(window.inspectionArea().centre(), QPointF(2.0, 1.0));
    properties.drawValidationRectangles = false;
    GlobalSettings::instance().setViewProperties(properties, true);
}

TEST_F(MainWindowHandOverTest, OpeningAsksUnderItsTitleAndTheWizardTakesTheProjectsChoices)
{
    {
        ProjectManagement maker;
        ASSERT_EQ(maker.openProject(index, nullptr) & ProjectManagement::OpenIndexFailed, 0);
        maker.setProjectCrs(Tvl::Math::CRSDef(32631));
        ASSERT_TRUE(maker.closeProject());
    }
    // Held open elsewhere: the question comes under the loading's title.
    ProjectManagement elsewhere;
    ASSERT_EQ(elsewhere.openProject(index, nullptr) & ProjectManagement::OpenIndexFailed, 0);
    MainWindow window(prompt);
    window.addFilesChoices().useIntensity = true;
    ASSERT_TRUE(window.loadProject(index));
    ASSERT_EQ(prompt->questions.size(), 1);
    EXPECT_EQ(prompt->titles, QStringList { QStringLiteral("Loading Project") });
    EXPECT_TRUE(window.addFilesChoices().crs == Tvl::Math::CRSDef(32631));
    // The Harbour grid has no intensity layer.
    EXPECT_FALSE(window.addFilesChoices().useIntensity);

    // Every tool bar is named, so that the layout keeps its place.
    for (const QToolBar *bar : window.findChildren<QToolBar *>())
        EXPECT_FALSE(bar->objectName().isEmpty()) << bar->windowTitle().toStdString();
}
