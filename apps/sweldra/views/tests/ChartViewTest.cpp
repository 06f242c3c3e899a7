/*
 * Checks the chart view as a whole: which layers it holds, how they are listed, saved and
 * restored, which add-ins take the mouse, what colours reach the screen and where zooming to all
 * data ends up. Each test builds a view on an empty project and an inspection area that outlive
 * it, changes it through its public methods and reads the state back. Tests that create GeoTIFF
 * layers finish by waiting for the thread pool, since those layers may still be reading in the
 * background.
 */
#include "views/ChartView.h"
#include "views/TrackLayer.h"

#include "grid/Grid.h"
#include "grid/updaters/GridUpdater.h"
#include "project/ProjectManagement.h"
#include "util/InspectionArea.h"
#include "view/TvlPlotAddIn.h"
#include "viewlayers/FeatureLayer.h"
#include "viewlayers/GridViewLayer.h"

#include <QApplication>
#include <QSettings>
#include <QThreadPool>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

Tvl::View::LayerSettings entryOf(int type, int id, bool visible)
{
    Tvl::View::LayerSettings entry;
    entry.Type = type;
    entry.ID = id;
    entry.Visible = visible;
    return entry;
}

} // namespace

TEST(ChartViewTest, FixedLayersAndBackgroundLayersFromAList)
{
    ProjectManagement project;
    Tvl::Util::InspectionArea area;
    ChartView view(&project, &area);
    ASSERT_EQ(view.layers().size(), 5);
    EXPECT_EQ(view.layers().first(), &view.gridLayer());
    // The state is -1 without a GeoTIFF layer, 0 when there is one but it is hidden, and 1 with
    // one hidden and one visible layer, as further down.
    EXPECT_EQ(view.geoTiffLayerState(), -1);

    Tvl::View::LayerSettingsList list = view.layerSettings();
    const int before = view.layers().size();
    // Applying the view's own list has to change nothing, neither dropping nor doubling a layer.
    view.applyLayerSettings(list, false);
    EXPECT_EQ(view.layers().size(), before);

    // Each entry of this kind makes a layer of its own, even with the same id. The two of them
    // bring the five fixed layers to seven.
    list.append(entryOf(2, 0, false));
    list.append(entryOf(2, 0, true));
    list.append(entryOf(5, 77, true)); // a second feature layer entry creates nothing new
    list.append(entryOf(42, 0, true)); // unknown kinds are skipped
    view.applyLayerSettings(list, false);
    EXPECT_EQ(view.layers().size(), 7);
    EXPECT_EQ(view.geoTiffLayerState(), 1);

    // Only the grid entry listed: the GeoTIFF layers go, the fixed ones stay behind it.
    Tvl::View::LayerSettingsList gridOnly;
    gridOnly.append(view.layerSettings().at(0));
    view.applyLayerSettings(gridOnly, false);
    EXPECT_EQ(view.layers().size(), 5);
    EXPECT_EQ(view.geoTiffLayerState(), -1);
    EXPECT_EQ(view.layers().first(), &view.gridLayer());
    // Raster reads of the dropped layers finish before GDAL goes at exit.
    QThreadPool::globalInstance()->waitForDone();
}

TEST(ChartViewTest, TracksVisibleFollowsTheTrackLayer)
{
    ProjectManagement project;
    Tvl::Util::InspectionArea area;
    ChartView view(&project, &area);
    EXPECT_TRUE(view.tracksVisible());
    view.setTracksVisible(false);
    EXPECT_FALSE(view.tracksVisible());
    EXPECT_EQ(view.updateGridView(false), 2); // no project
}

TEST(ChartViewTest, LegacyGeoTiffKeysBecomeAHiddenLayer)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("General/GeoTiffFilePath"), QStringLiteral("/data/a.tif"));
    settings.setValue(QStringLiteral("General/ShowGeoTiffFile"), true);
    // Showing is on but loading is off, and the layer comes out hidden, with state 0.
    settings.setValue(QStringLiteral("General/LoadGeoTiffFile"), false);
    settings.setValue(QStringLiteral("General/GeoTiffMaskColor"), QColor(Qt::white));
    ProjectManagement project;
    Tvl::Util::InspectionArea area;
    ChartView view(&project, &area);
    view.loadLayerSettings(settings);
    EXPECT_EQ(view.geoTiffLayerState(), 0);
    for (const char *key : { "GeoTiffFilePath", "ShowGeoTiffFile", "LoadGeoTiffFile",
             "GeoTiffMaskColor" })
        EXPECT_FALSE(settings.contains(QStringLiteral("General/") + QLatin1String(key))) << key;

    // Saving and loading into a second view must give one GeoTIFF layer, 5 + 1 = 6. The old keys
    // are gone by now, so the layer can come from nothing but the saved list.
    view.saveLayerSettings(settings);
    ChartView again(&project, &area);
    again.loadLayerSettings(settings);
    EXPECT_EQ(again.geoTiffLayerState(), 0);
    EXPECT_EQ(again.layers().size(), 6);
    QThreadPool::globalInstance()->waitForDone();
}

TEST(ChartViewTest, AddInsTakeTheMouseOnlyInSelectMode)
{
    ProjectManagement project;
    Tvl::Util::InspectionArea area;
    ChartView view(&project, &area);
    view.setInteractionMode(3, 3);
    for (Tvl::View::TvlPlotAddIn *addIn : view.addIns())
        EXPECT_FALSE(addIn->isActive());
    // The same view goes from mode 3 to mode 2, so the add-ins must follow a change and not just a
    // starting value.
    view.setInteractionMode(2, 3);
    for (Tvl::View::TvlPlotAddIn *addIn : view.addIns())
        EXPECT_TRUE(addIn->isActive());
}

// The default view colours: a light grey chart (#C0C0C0) whose grid lines take the contrast
// colour #3F3F3F.
TEST(ChartViewTest, BackgroundAndGridLineColours)
{
    ProjectManagement project;
    Tvl::Util::InspectionArea area;
    ChartView view(&project, &area);
    view.resize(500, 400);
    Tvl::Sweldra::GlobalColorProperties colors;
    Tvl::View::ColorMapCollection maps;
    maps.addBuiltInColorMaps();
    view.applyViewSettings(Tvl::Grid::ViewProperties(), colors, maps);
    view.show();
    view.xAxis->setRange(0, 50);
    view.yAxis->setRange(0, 40);
    view.refreshAll(false);
    // Lets pending paint and queued events run before the picture is taken.
    QApplication::processEvents();
    const QImage image = view.grab().toImage();
    int background = 0;
    int gridLine = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte: 0xFFC0C0C0 becomes 0xC0C0C0. The match is exact, so
            // pixels blended by smoothing count for neither colour.
            const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
            background += pixel == 0xC0C0C0;
            gridLine += pixel == 0x3F3F3F;
        }
    }
    EXPECT_GT(background, image.width() * image.height() / 2);
    EXPECT_GT(gridLine, 100);
    // Here the contrast colour equals the inverted background: 0xFF - 0xC0 = 0x3F.
    EXPECT_EQ(view.featureLayer().gridLinePen().color(), QColor(0x3F, 0x3F, 0x3F));
}

TEST(ChartViewTest, ZoomAllGoesToTheCellsWithDataOrWithRejections)
{
    ProjectManagement project;
    Tvl::Util::InspectionArea area;
    ChartView view(&project, &area);
    view.resize(400, 400);
    // A range far from the soundings added later, so that both an unchanged view and a real zoom
    // are easy to tell.
    view.xAxis->setRange(0.0, 1.0);
    view.yAxis->setRange(0.0, 1.0);
    // An empty grid: nothing to zoom on, the view stays.
    EXPECT_FALSE(view.zoomAll());
    EXPECT_DOUBLE_EQ(view.xAxis->range().lower, 0.0);

    project.getGrid().setOrigin(0.0, 0.0, 1.0, false);
    {
        // Only rejected soundings: the mean finds nothing, the reject count the two cells.
        Tvl::Grid::GridUpdater updater(project.getGrid(), 0);
        // The scope closes the updater before zoomAll reads the grid.
        updater.addPoint(100.5, 200.5, -5.0, false);
        updater.addPoint(140.5, 220.5, -5.0, false);
    }
    ASSERT_TRUE(view.zoomAll());
    // The cell centres' rectangle, widened to the view's aspect.
    EXPECT_LE(view.xAxis->range().lower, 100.5);
    EXPECT_GE(view.xAxis->range().upper, 140.5);
    EXPECT_LE(view.yAxis->range().lower, 200.5);
    EXPECT_GE(view.yAxis->range().upper, 220.5);
    // Widening keeps the centre: (100.5 + 140.5) / 2 = 120.5 and (200.5 + 220.5) / 2 = 210.5. The
    // cells span 40 by 20, so in a square view the y range has to grow the most.
    EXPECT_NEAR(view.xAxis->range().center(), 120.5, 1e-9);
    EXPECT_NEAR(view.yAxis->range().center(), 210.5, 1e-9);
}
