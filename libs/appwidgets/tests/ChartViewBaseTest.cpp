/*
 * Checks how a chart view puts its layers in order and brings them into line with a list of layer
 * settings, including saving that list and reading it back. A small view subclass supplies a
 * shared grid layer, two layers of its own and a geolocator collection; with the geolocator and
 * feature layers, initView() makes that five. The tests mostly take the current list from
 * layerSettings(), change it, hand it to applyLayerSettings() and compare layers() by pointer,
 * which shows whether a layer was reused, created or deleted. Background layers are made from list
 * entries alone.
 */
#include "appwidgets/ChartViewBase.h"

#include "planning/geolocators/GLCollectionWrapper.h"
#include "view/TvlPlotLayer.h"
#include "viewlayers/FeatureLayer.h"
#include "viewlayers/GeoLocLayer.h"

#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::View::LayerSettings;
using Tvl::View::LayerSettingsList;
using Tvl::View::TvlPlotLayer;

namespace {

// A layer that remembers what it was handed.
class RecordingLayer : public TvlPlotLayer
{
public:
    // The read-only flag decides what happens when a list leaves the layer out: a read-only layer
    // stays, another one is deleted.
    RecordingLayer(int id, int kind, bool readOnly)
    {
        m_layerSettings.ID = id;
        m_layerSettings.Type = kind;
        m_layerSettings.ReadOnly = readOnly;
    }
    // Starts with a marker entry so that "never called" differs from "called with an empty map",
    // which is what a hidden layer receives.
    QVariantMap lastApplied { { "never", true } };
    bool updateViewPort(const Tvl::Util::ViewPortInfo &) override { return false; }
    void paint(QPainter *) override { }
    Tvl::Math::Rect2D boundingRect() const override { return {}; }
    void refresh() override { }
    void clear() override { }
    int32_t paintPass() const override { return 1; }
    void applySettings(const QVariantMap &settings) override { lastApplied = settings; }
};

// Gives the base class the answers it needs for initView() and keeps pointers to the layers for
// the tests to compare.
class TestChartView : public Tvl::AppWidgets::ChartViewBase
{
public:
    // The order of the addLayer() calls is the order in which the two layers later stand between
    // the grid and the geolocator layer.
    TestChartView()
    {
        // A plain pointer that the view may delete: after a list without this layer is applied, it
        // dangles and must not be used.
        own = new RecordingLayer(7, 50, false);
        fixedOwn = new RecordingLayer(8, 51, true);
        addLayer(own);
        addLayer(fixedOwn);
    }
    Tvl::Math::CRSDef layerCrs() const override { return Tvl::Math::CRSDef(32632); }
    std::shared_ptr<TvlPlotLayer> gridLayer() const override { return grid; }
    Tvl::GL::GLCollectionWrapper *geoLocatorCollection() const override
    {
        // The method is const but has to return a pointer to non-const, hence the cast. It returns
        // the member's own address, which a test compares with what the geolocator layer holds.
        return const_cast<Tvl::GL::GLCollectionWrapper *>(&collection);
    }

    // Owned by shared pointer although initView() also makes the view its parent. Another holder
    // may keep it past the view, so the view must not delete it as an ordinary child.
    std::shared_ptr<RecordingLayer> grid = std::make_shared<RecordingLayer>(1, 1, true);
    Tvl::GL::GLCollectionWrapper collection;
    RecordingLayer *own;
    RecordingLayer *fixedOwn;
};

// Leaves the other fields at their defaults, so an entry made here has no properties beyond what
// LayerSettings itself starts with.
LayerSettings entry(int id, int kind, bool visible = true)
{
    LayerSettings settings;
    settings.ID = id;
    settings.Type = kind;
    settings.Visible = visible;
    return settings;
}

// Appends an entry of type 2 to a copy, so the new layer is expected last and the caller's list
// stays as it was.
LayerSettingsList withGeoTiff(const LayerSettingsList &list, int id)
{
    LayerSettingsList copy = list;
    LayerSettings tiff = entry(id, 2);
    copy.append(tiff);
    return copy;
}

} // namespace

TEST(ChartViewBaseTest, InitViewOrdersGridOwnGeoLocatorsFeatures)
{
    TestChartView view;
    view.initView(nullptr);
    const QVector<TvlPlotLayer *> expected { view.grid.get(), view.own, view.fixedOwn,
        view.geoLocatorLayer(), view.featureLayer() };
    EXPECT_EQ(view.layers(), expected);
    EXPECT_EQ(view.geoLocatorLayer()->collectionWrapper(), &view.collection);
    EXPECT_EQ(view.grid->parent(), &view);
}

TEST(ChartViewBaseTest, ReapplyingTheCurrentListDoesNothing)
{
    TestChartView view;
    view.initView(nullptr);
    // False means that nothing had to change. The marker checked next shows that the layer was not
    // even handed its settings again.
    EXPECT_FALSE(view.applyLayerSettings(view.layerSettings()));
    EXPECT_EQ(view.own->lastApplied, QVariantMap({ { "never", true } }));
}

TEST(ChartViewBaseTest, UnlistedReadOnlyLayersStayAfterTheListedOnesOthersGo)
{
    TestChartView view;
    view.initView(nullptr);
    // A QPointer turns null when its object is deleted, so the deletion can be checked without
    // touching the dangling view.own.
    QPointer<TvlPlotLayer> own = view.own;
    LayerSettingsList list;
    list.append(view.featureLayer()->getLayerSettings());
    list.append(view.grid->getLayerSettings());
    EXPECT_TRUE(view.applyLayerSettings(list));
    EXPECT_TRUE(own.isNull());
    // Two listed layers come first in list order, then the unlisted read-only ones in their
    // earlier relative order. Of five layers, four remain.
    const QVector<TvlPlotLayer *> expected { view.featureLayer(), view.grid.get(), view.fixedOwn,
        view.geoLocatorLayer() };
    EXPECT_EQ(view.layers(), expected);
}

TEST(ChartViewBaseTest, AnUnmatchedGeoTiffEntryMakesALayerInTheViewsCrs)
{
    TestChartView view;
    view.initView(nullptr);
    // Minus one stands for no layer of that kind, which differs from 0 for present but hidden; the
    // same call gives 1 further down once the layer exists and is visible.
    EXPECT_EQ(view.geoTiffLayersVisible(), -1);
    EXPECT_EQ(view.cadLayersVisible(), -1);
    EXPECT_TRUE(view.applyLayerSettings(withGeoTiff(view.layerSettings(), 30)));
    // Five layers from initView() plus the new one. The assertion stops the test before last() is
    // read as the tiff.
    ASSERT_EQ(view.layers().size(), 6);
    TvlPlotLayer *tiff = view.layers().last();
    EXPECT_EQ(tiff->layerSettings().Type, 2);
    EXPECT_EQ(tiff->layerSettings().ID, 30);
    EXPECT_EQ(tiff->parent(), &view);
    EXPECT_TRUE(tiff->crs() == Tvl::Math::CRSDef(32632));
    EXPECT_EQ(view.geoTiffLayersVisible(), 1);

    // Hiding it keeps the same layer.
    view.setBackgroundLayersVisible(true, false);
    EXPECT_EQ(view.layers().last(), tiff);
    EXPECT_EQ(view.geoTiffLayersVisible(), 0);

    // Left out of the list, a background layer is deleted.
    QPointer<TvlPlotLayer> watched = tiff;
    LayerSettingsList without = view.layerSettings();
    ASSERT_TRUE(without.remove(&without.at(without.count() - 1)));
    EXPECT_TRUE(view.applyLayerSettings(without));
    EXPECT_TRUE(watched.isNull());
}

TEST(ChartViewBaseTest, TwoEqualEntriesGiveTwoLayersAndOtherKindsAreDropped)
{
    TestChartView view;
    view.initView(nullptr);
    // Nesting the call adds two identical entries, each of which must get its own layer instead of
    // both matching one.
    LayerSettingsList list = withGeoTiff(withGeoTiff(view.layerSettings(), 30), 30);
    list.append(entry(40, 4));
    list.append(entry(41, 99));
    EXPECT_TRUE(view.applyLayerSettings(list));
    // Nine entries go in: five existing layers, two of type 2, and types 4 and 99, which yield no
    // layer. That leaves seven.
    ASSERT_EQ(view.layers().size(), 7);
    EXPECT_NE(view.layers().at(5), view.layers().at(6));
    EXPECT_EQ(view.layers().at(6)->layerSettings().Type, 2);
}

TEST(ChartViewBaseTest, ChangingOnlyVisibleReusesTheLayerAndHidesWithAnEmptyMap)
{
    TestChartView view;
    view.initView(nullptr);
    LayerSettingsList list = view.layerSettings();
    // The edits below go by index, so this makes sure that entry 1 really is the view's own layer.
    ASSERT_EQ(list.at(1).Type, 50);
    list[1].Visible = false;
    EXPECT_TRUE(view.applyLayerSettings(list));
    EXPECT_EQ(view.layers().at(1), view.own);
    // Empty means that applySettings() was called with nothing in the map, since the marker entry
    // would otherwise still be there.
    EXPECT_TRUE(view.own->lastApplied.isEmpty());
    EXPECT_FALSE(view.own->isVisible());

    list[1].Visible = true;
    list[1].properties.insert(QStringLiteral("Colour"), QStringLiteral("#00ff00"));
    EXPECT_TRUE(view.applyLayerSettings(list));
    EXPECT_EQ(view.own->lastApplied.value(QStringLiteral("Colour")).toString(), "#00ff00");
    // The test inserted just the colour; the type in the map shows that the layer receives the
    // entry's own fields along with its properties.
    EXPECT_EQ(view.own->lastApplied.value(QStringLiteral("Type")).toInt(), 50);
}

TEST(ChartViewBaseTest, ASavedOrderComesBackWithTheFixedLayers)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("chart.ini"), QSettings::IniFormat);
    {
        // The first view lives in its own scope, so it is gone before the second is built and the
        // order can come only from the saved settings.
        TestChartView view;
        view.initView(nullptr);
        LayerSettingsList reversed = view.layerSettings();
        reversed.reverse();
        EXPECT_TRUE(view.applyLayerSettings(reversed));
        view.saveLayerSettings(&settings);
    }
    settings.sync();
    EXPECT_EQ(settings.value("ChartView-Layers/LayerCount").toInt(), 5);

    TestChartView restored;
    restored.initView(&settings);
    // The exact reverse of the initial order, with the read-only layers moved as well and none
    // lost or doubled.
    const QVector<TvlPlotLayer *> expected { restored.featureLayer(), restored.geoLocatorLayer(),
        restored.fixedOwn, restored.own, restored.grid.get() };
    EXPECT_EQ(restored.layers(), expected);
}

TEST(ChartViewBaseTest, AnEmptySavedGroupChangesNothing)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("empty.ini"), QSettings::IniFormat);
    TestChartView view;
    // Nothing was ever saved to this file. If that were taken as an empty list, the view's own
    // editable layer would be deleted, since it would be unlisted.
    view.initView(&settings);
    EXPECT_EQ(view.layers().size(), 5);
    EXPECT_EQ(view.layers().first(), view.grid.get());
}

TEST(ChartViewBaseTest, TheGridOutlivesTheViewWhenShared)
{
    std::shared_ptr<RecordingLayer> grid;
    {
        TestChartView view;
        view.initView(nullptr);
        // A second owner, so the grid's use count stays above zero when the view and its member
        // go.
        grid = view.grid;
    }
    ASSERT_TRUE(grid);
    // The parent has to be cleared, or the grid would still point to a destroyed view.
    EXPECT_EQ(grid->parent(), nullptr);
}
