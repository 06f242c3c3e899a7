#include "shell/MainWindow.h"
#include "testing/YesNoPrompt.h"

#include "SweldraProjectMaker.h"

#include "appwidgets/SliceViewToolBar.h"
#include "filter/FilterBase.h"
#include "filter/FilterGroup.h"
#include "filterwidgets/setup/WidgetFilterSetup.h"
#include "panel3d/Widget3DPanel.h"
#include "history/ValidationRectangleContainer.h"
#include "project/InspectionAreaPoints.h"
#include "sliceview/WidgetSliceView.h"
#include "project/ProjectManagement.h"
#include "shell/GlobalSettings.h"
#include "util/InspectionArea.h"
#include "util/ProgressDummy.h"
#include "view3d/view/Widget3DView.h"
#include "view/LayerSettingsList.h"
#include "view/widgets/LayerSettingsManagerWidget.h"
#include "viewdialog/DiaViewProperties.h"
#include "views/ChartView.h"
#include "views/ChartViewDrawing.h"
#include "views/InspectionAreaAddIn.h"
#include "gridtools/widgets/GridToolCommands.h"
#include "viewsettings/GlobalColorProperties.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The window on the Harbour project: 8 x 2 m of 1 m cells, soundings at y 0.5 and 1.5.
class MainWindowViewToolsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraViewToolsTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        index = makeHarbourLineProject(folder.path(), &pointFile);
        ASSERT_FALSE(index.isEmpty());
    }

    static Tvl::Util::InspectionArea areaAt(MainWindow &window, double x, double y)
    {
        Tvl::Util::InspectionArea area = window.inspectionArea();
        area.setHeading(0.0);
        area.setArea(x, y, 4.0, 2.0, false, false);
        return area;
    }

    // The chart's curves of the hole kind, as a click on them tells them.
    static QVector<QCPCurve *> holeCurves(ChartView &chart)
    {
        QVector<QCPCurve *> found;
        for (int i = 0; i < chart.plottableCount(); ++i)
            if (auto *curve = qobject_cast<QCPCurve *>(chart.plottable(i)))
                if (curve->property("TVL_TYPE").toInt() == 4)
                    found << curve;
        return found;
    }

    QTemporaryDir folder;
    QString index;
    QString pointFile;
    std::shared_ptr<Tvl::Testing::YesNoPrompt> prompt
        = std::make_shared<Tvl::Testing::YesNoPrompt>();
};

} // namespace

// The reopened dialog shows the area where the chart moved it, and OK leaves it there.
TEST_F(MainWindowViewToolsTest, ViewPropertiesReopenOnTheAreaTheChartMoved)
{
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    window.submitInspectionArea(areaAt(window, 2.0, 1.0));
    ASSERT_DOUBLE_EQ(window.inspectionArea().centreX(), 2.0);
    ASSERT_TRUE(window.menuCommands().run("OnShowViewPropertiesDialog"));
    DiaViewProperties *dialog = window.viewPropertiesDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_DOUBLE_EQ(dialog->values().area.centreX(), 2.0);
    dialog->buttonBox()->button(QDialogButtonBox::Cancel)->click();
    ASSERT_FALSE(dialog->isVisible());

    // The chart's add-in reports the area dragged to x 6.
    emit window.chartView()->drawing().inspectionAreaAddIn()->OnInspectionAreaUpdated(
        areaAt(window, 6.0, 1.0));
    ASSERT_DOUBLE_EQ(window.inspectionArea().centreX(), 6.0);

    ASSERT_TRUE(window.menuCommands().run("OnShowViewPropertiesDialog"));
    ASSERT_EQ(window.viewPropertiesDialog(), dialog);
    EXPECT_DOUBLE_EQ(dialog->values().area.centreX(), 6.0);
    EXPECT_DOUBLE_EQ(dialog->values().area.centreY(), 1.0);
    // The 3-D panel's point-size slider, through the window, refills the open dialog too.
    const int size = dialog->values().view3d.PointSize == 4 ? 5 : 4;
    emit window.panel3D()->OnChangedPointSize(size);
    ASSERT_EQ(GlobalSettings::instance().getView3DProperties().PointSize, size);
    EXPECT_EQ(dialog->values().view3d.PointSize, size);
    dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(GlobalSettings::instance().getView3DProperties().PointSize, size);
    EXPECT_DOUBLE_EQ(window.inspectionArea().centreX(), 6.0);
    EXPECT_DOUBLE_EQ(GlobalSettings::instance().getInspectionArea().centreX(), 6.0);
}

// Switching the tracks refills an open dialog: its Chart View page lists the track layer's new
// state, and OK keeps it.
TEST_F(MainWindowViewToolsTest, ViewPropertiesFollowTheTrackSwitch)
{
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    ASSERT_TRUE(window.menuCommands().run("OnShowViewPropertiesDialog"));
    DiaViewProperties *dialog = window.viewPropertiesDialog();
    ASSERT_NE(dialog, nullptr);
    const auto trackShown = [dialog]() -> int {
        const Tvl::View::LayerSettingsList listed = dialog->layersWidget()->layers();
        for (int i = 0; i < listed.count(); ++i)
            if (listed.at(i).Type == 12)
                return listed.at(i).Visible ? 1 : 0;
        return -1;
    };
    QAction *tracks = window.findChild<QAction *>(QStringLiteral("actionShowTracks"));
    ASSERT_NE(tracks, nullptr);
    const bool shown = window.chartView()->tracksVisible();
    ASSERT_EQ(trackShown(), shown ? 1 : 0);
    tracks->setEnabled(true);
    tracks->setChecked(shown);
    tracks->trigger();
    ASSERT_EQ(window.chartView()->tracksVisible(), !shown);
    EXPECT_EQ(trackShown(), shown ? 0 : 1);
    dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(window.chartView()->tracksVisible(), !shown);
}

// A tile made the inspection area, from the chart's menu or by stepping to the next, gets its
// load time and, under the default rules, is accepted.
TEST_F(MainWindowViewToolsTest, ATileMadeTheInspectionAreaIsStampedAndAccepted)
{
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    ValidationRectangleContainer &tiles = window.project().validationRectangles();
    ASSERT_TRUE(tiles.acceptanceRules().acceptedOnLoad);
    ValidationRectangleCreationOptions options;
    options.templateArea = Tvl::Math::OrientedBox2D(Tvl::Math::Point3D(2.0, 1.0), 4.0, 2.0, 0.0);
    Tvl::Util::ProgressDummy progress;
    ASSERT_TRUE(tiles.createRectangles(options, window.project().getGrid(), progress));
    ASSERT_EQ(tiles.rectangles().size(), 2u);
    ASSERT_EQ(tiles.acceptedPercent(), 0);

    // Drawn as the set-up leaves them.
    Tvl::Grid::ViewProperties drawn = GlobalSettings::instance().getViewProperties();
    drawn.drawValidationRectangles = true;
    GlobalSettings::instance().setViewProperties(drawn, true);
    window.chartView()->refreshAll(false);

    QAction entry;
    entry.setProperty("pos", QPointF(2.0, 1.0));
    ASSERT_TRUE(window.menuCommands().run("OnValRectsSelect", &entry));
    const ValidationRectangle *first = tiles.rectangleAt(2.0, 1.0);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(tiles.selected(), first);
    EXPECT_FALSE(first->loadTime().isNull());
    EXPECT_TRUE(first->isAccepted());
    EXPECT_EQ(tiles.acceptedPercent(), 50);
    // The chart shows the accepted tile green, the other red.
    const QVector<QCPCurve *> &curves = window.chartView()->drawing().validationRectangleCurves();
    ASSERT_EQ(curves.size(), 2);
    const int firstIndex = tiles.selectedIndex();
    EXPECT_EQ(curves[firstIndex]->pen().color(), QColor(Qt::green));
    EXPECT_EQ(curves[1 - firstIndex]->pen().color(), QColor(Qt::red));

    ASSERT_TRUE(window.menuCommands().run("OnValRectsMove", nullptr, 3));
    const ValidationRectangle *second = tiles.rectangleAt(6.0, 1.0);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(tiles.selected(), second);
    EXPECT_FALSE(second->loadTime().isNull());
    EXPECT_TRUE(second->isAccepted());
    EXPECT_EQ(tiles.acceptedPercent(), 100);
}

// "Clear..." takes the tiles' file to the trash, where the desktop can restore it.
TEST_F(MainWindowViewToolsTest, ClearedTilesLeaveTheirFileInTheTrash)
{
    QStandardPaths::setTestModeEnabled(true);
    const QString trash
        = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash";
    QDir(trash).removeRecursively();
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    ValidationRectangleContainer &tiles = window.project().validationRectangles();
    ValidationRectangleCreationOptions options;
    options.templateArea = Tvl::Math::OrientedBox2D(Tvl::Math::Point3D(2.0, 1.0), 4.0, 2.0, 0.0);
    Tvl::Util::ProgressDummy progress;
    ASSERT_TRUE(tiles.createRectangles(options, window.project().getGrid(), progress));
    const QString file = window.project().getValidationRectanglesFilePath();
    tiles.save(file);
    ASSERT_TRUE(QFileInfo::exists(file));

    ASSERT_TRUE(window.menuCommands().run("OnValRectsClear"));
    EXPECT_TRUE(tiles.rectangles().empty());
    EXPECT_FALSE(QFileInfo::exists(file));
    // The trash's record of the file names where it came from.
    QStringList records;
    const QDir info(trash + "/info");
    for (const QFileInfo &entry : info.entryInfoList({ "*.trashinfo" }, QDir::Files)) {
        QFile record(entry.filePath());
        if (record.open(QIODevice::ReadOnly))
            records << QString::fromUtf8(record.readAll());
    }
    QStandardPaths::setTestModeEnabled(false);
    ASSERT_EQ(records.size(), 1);
    EXPECT_TRUE(records[0].contains(QFileInfo(file).fileName())) << records[0].toStdString();
}

// "Show Grid Holes" draws each hole as a curve of the hole colour through its cells' centres.
TEST_F(MainWindowViewToolsTest, ShownHolesAreCurvesOfTheHoleColour)
{
    // Five pings of three soundings over 5 x 3 cells of 1 m; the middle ping misses y 1.5, so
    // the cell [2, 3) x [1, 2) is empty and closed in: one hole of one cell, centre (2.5, 1.5).
    std::vector<Tvl::Data::PingResult> pings;
    for (int p = 0; p < 5; ++p) {
        std::vector<std::pair<std::pair<double, double>, double>> beams;
        for (int row = 0; row < 3; ++row)
            if (p != 2 || row != 1)
                beams.push_back({ { p + 0.5, row + 0.5 }, -6.0 });
        pings.push_back(WriterFixtures::makePing(1.7e9 + p, p + 0.5, 1.5, beams));
    }
    const QString source = folder.filePath(QStringLiteral("holed.tvlres"));
    ASSERT_TRUE(WriterFixtures::writeResultFile(source, pings));
    const QString quay = makeQuayProject(folder.filePath(QStringLiteral("q")), { source });
    ASSERT_FALSE(quay.isEmpty());

    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(quay));
    // A hole of one cell counts.
    window.project().validationRules().HoleMinimumHitCount = 1;
    QStringList said;
    window.gridTools().setMessageHook([&said](const QString &, const QString &text) { said << text; });
    const QColor holeColour = GlobalSettings::instance().getColorProperties().HoleColor;
    ASSERT_TRUE(holeColour.isValid());
    QAction *show = window.findChild<QAction *>(QStringLiteral("actionShow_Holes"));
    ASSERT_NE(show, nullptr);
    show->setEnabled(true);
    show->trigger();
    ASSERT_TRUE(show->isChecked());
    ASSERT_EQ(window.gridTools().holes.holes.size(), 1u) << said.join('\n').toStdString();

    const QVector<QCPCurve *> curves = holeCurves(*window.chartView());
    ASSERT_EQ(curves.size(), 1);
    const QCPCurve *curve = curves[0];
    ASSERT_EQ(curve->dataCount(), 1);
    EXPECT_DOUBLE_EQ(curve->data()->at(0)->key, 2.5);
    EXPECT_DOUBLE_EQ(curve->data()->at(0)->value, 1.5);
    EXPECT_EQ(curve->pen().color(), holeColour);
    EXPECT_EQ(curve->scatterStyle().shape(), QCPScatterStyle::ssDisc);
    EXPECT_EQ(curve->scatterStyle().pen().color(), holeColour);
    const int id = window.gridTools().holes.holes[0].id;
    EXPECT_EQ(curve->name(), QStringLiteral("Grid Hole %1 - 1 cells").arg(id));
    EXPECT_EQ(curve->property("TVL_ID").toInt(), id);
    EXPECT_EQ(curve->property("TVL_TYPE").toInt(), 4);

    const QByteArray shots = qgetenv("TVL_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        window.resize(1200, 800);
        ChartView &chart = *window.chartView();
        chart.xAxis->setRange(-1.0, 6.0);
        chart.yAxis->setRange(-2.0, 5.0);
        chart.replot();
        chart.grab().save(
            QDir(QString::fromLocal8Bit(shots)).filePath(QStringLiteral("ChartHoles.png")));
    }

    // Unchecked, the hole curves go.
    show->trigger();
    EXPECT_TRUE(holeCurves(*window.chartView()).isEmpty());
}

// A slice edit is written and kept in the slice's own undo list: the slice tool bar's undo
// takes it back, also in the point file.
TEST_F(MainWindowViewToolsTest, TheSliceToolBarUndoesASliceEdit)
{
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    Tvl::Util::InspectionArea area = areaAt(window, 4.0, 1.0);
    area.setArea(4.0, 1.0, 8.0, 2.0, false, false);
    window.submitInspectionArea(area);
    ASSERT_FALSE(window.project().inspection().sliceBeams().empty());
    const auto rejected = [&window] {
        int n = 0;
        for (const Tvl::Data::PingResult &ping : storedPings(window.project(), 1))
            for (const Tvl::Data::PingBeam &beam : ping.beams)
                n += (beam.flags & 0x01) ? 1 : 0;
        return n;
    };
    ASSERT_EQ(rejected(), 0);
    QAction *undo = window.sliceView()->viewToolBar()->undoAction();
    ASSERT_FALSE(undo->isEnabled());

    // The file's soundings in the slice rejected from the slice view.
    window.sliceView()->SetPointStatusForFile(false, 1);
    const int edited = rejected();
    ASSERT_GT(edited, 0);
    ASSERT_TRUE(undo->isEnabled());

    undo->trigger();
    EXPECT_EQ(rejected(), 0);
    EXPECT_FALSE(undo->isEnabled());
}

// The 3-D panel's show-rejected switch goes into the program-wide 3-D settings, announced as a
// change of the 3-D settings.
TEST_F(MainWindowViewToolsTest, TheShowRejectedSwitchOfThe3DPanelChangesTheSettingAndTheView)
{
    MainWindow window(prompt);
    GlobalSettings &settings = GlobalSettings::instance();
    QAction *toggle = window.panel3D()->showRejectedAction();
    const bool before = settings.getView3DProperties().ShowDisabledPoints;
    toggle->setChecked(before);
    const int shading = settings.getView3DProperties().UsePointShading;
    QSignalSpy changes(&settings, &GlobalSettings::SettingsChanged);
    toggle->trigger();
    ASSERT_EQ(toggle->isChecked(), !before);
    EXPECT_EQ(settings.getView3DProperties().ShowDisabledPoints, !before);
    EXPECT_EQ(settings.getView3DProperties().UsePointShading, shading);
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_TRUE(changes.first().at(0).toUInt() & GlobalSettings::Changed3D);
    // The stored setting is what the view draws with.
    EXPECT_EQ(window.panel3D()->view()->GetViewProperties().ShowDisabledPoints, !before);

    toggle->trigger();
    EXPECT_EQ(settings.getView3DProperties().ShowDisabledPoints, before);
    EXPECT_EQ(window.panel3D()->view()->GetViewProperties().ShowDisabledPoints, before);
}

// Renaming the previewed group or naming its creator keeps the shown preview; a changed filter
// computes it again.
TEST_F(MainWindowViewToolsTest, ADescriptionOnlyEditOfTheGroupRunsNoPreview)
{
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    Tvl::Util::InspectionArea area = areaAt(window, 4.0, 1.0);
    area.setArea(4.0, 1.0, 8.0, 2.0, false, false);
    window.submitInspectionArea(area);
    Tvl::Filter::WidgetFilterSetup *setup = window.filterSetup();
    Tvl::Filter::FilterGroup *group = setup->currentGroup();
    ASSERT_NE(group, nullptr);
    ASSERT_FALSE(group->filters.empty());
    emit setup->OnFilterPreviewChanged(Tvl::Filter::WidgetFilterSetup::PreviewOn);
    ASSERT_TRUE(window.project().isFilterPreviewActive());
    std::vector<Tvl::Data::PingResult> &preview = window.project().inspection().previewPings();
    ASSERT_FALSE(preview.empty());
    ASSERT_FALSE(preview[0].beams.empty());
    // A height no computation gives marks the preview as computed.
    const double marked = 123.0;
    preview[0].beams[0].height = marked;

    group->description += QStringLiteral(" renamed");
    emit setup->OnFilterPreviewChanged(Tvl::Filter::WidgetFilterSetup::PreviewRefresh);
    EXPECT_DOUBLE_EQ(window.project().inspection().previewPings()[0].beams[0].height, marked);
    group->creator = QStringLiteral("Someone else");
    emit setup->OnFilterPreviewChanged(Tvl::Filter::WidgetFilterSetup::PreviewRefresh);
    EXPECT_DOUBLE_EQ(window.project().inspection().previewPings()[0].beams[0].height, marked);
    EXPECT_TRUE(window.project().isFilterPreviewActive());

    group->filters[0]->enabled = !group->filters[0]->enabled;
    emit setup->OnFilterPreviewChanged(Tvl::Filter::WidgetFilterSetup::PreviewRefresh);
    ASSERT_FALSE(window.project().inspection().previewPings().empty());
    EXPECT_NE(window.project().inspection().previewPings()[0].beams[0].height, marked);
}
