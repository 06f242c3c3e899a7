/*
 * Checks which kind numbers createLayer turns into a layer and what names and default settings the
 * registry reports after registration. The second test reads back through layerKindName and
 * LayerSettings::defaultsFor, so its order counts: the host's layer is registered first, then the
 * library's own kinds, then the lookups follow.
 */
#include "viewlayers/LayerFactory.h"

#include "view/LayerKindRegistry.h"
#include "view/TvlPlotLayer.h"

#include <gtest/gtest.h>

using namespace Tvl::View;
using namespace Tvl::ViewLayers;

namespace {

// The least a concrete layer needs to be registered. Its Host setting is a marker: finding it in
// the defaults later proves they came from this class.
class ChartViewLayer : public TvlPlotLayer
{
public:
    explicit ChartViewLayer(int kind)
    {
        m_layerSettings.Type = kind;
        m_layerSettings.ReadOnly = false;
    }
    bool updateViewPort(const Tvl::Util::ViewPortInfo &) override { return true; }
    void paint(QPainter *) override { }
    Tvl::Math::Rect2D boundingRect() const override { return {}; }
    void refresh() override { }
    void clear() override { }
    int32_t paintPass() const override { return 1; }
    QVariantMap settings() const override { return { { "Host", true } }; }
};

} // namespace

TEST(LayerFactoryTest, LayersOfOwnedKindsAreNotMade)
{
    // A null result does not mean the kind is unknown: kinds 1 and 9 give null here, yet both have
    // names after registration in the next test.
    for (const int kind : { 0, 1, 7, 9, 10, 11, 12, 13, -1 })
        EXPECT_EQ(createLayer(kind), nullptr) << kind;
    const auto geoTiff = createLayer(2);
    ASSERT_NE(geoTiff, nullptr);
    EXPECT_EQ(geoTiff->layerSettings().Type, 2);
    // Without a QObject parent no object tree deletes the layer, so its lifetime rests with
    // whoever holds the result.
    EXPECT_EQ(geoTiff->parent(), nullptr);
    const auto features = createLayer(5);
    ASSERT_NE(features, nullptr);
    EXPECT_EQ(features->layerSettings().Type, 5);
    const auto webMap = createLayer(6);
    ASSERT_NE(webMap, nullptr);
    EXPECT_EQ(webMap->layerSettings().Type, 6);
    const auto cad = createLayer(3);
    ASSERT_NE(cad, nullptr);
    EXPECT_EQ(cad->layerSettings().Type, 3);
    EXPECT_EQ(cad->parent(), nullptr);
    const auto geoLocators = createLayer(4);
    ASSERT_NE(geoLocators, nullptr);
    EXPECT_EQ(geoLocators->layerSettings().Type, 4);
    const auto chart = createLayer(8);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->layerSettings().Type, 8);
    EXPECT_EQ(chart->parent(), nullptr);
}

TEST(LayerFactoryTest, RegisteringGivesNamesAndDefaultsAndKeepsEarlierOnes)
{
    // A host registers its own layer of an ours-to-register kind first: it stays.
    registerLayerKind(ChartViewLayer(10));
    registerLayerKinds();
    // The repeat must leave the names and defaults as they are, including the host's entry for
    // kind 10.
    registerLayerKinds();
    EXPECT_EQ(layerKindName(2), "GeoTiff");
    EXPECT_EQ(layerKindName(1), "Grid");
    EXPECT_EQ(layerKindName(5), "Chart Features");
    EXPECT_EQ(layerKindName(9), "Soundings");
    EXPECT_EQ(layerKindName(6), "Map Service");
    EXPECT_EQ(layerKindName(8), "S-57 ENC");
    EXPECT_EQ(layerKindName(3), "Cad");
    const LayerSettings geoLocators = LayerSettings::defaultsFor(4);
    EXPECT_EQ(geoLocators.Type, 4);
    EXPECT_TRUE(geoLocators.Visible);
    EXPECT_TRUE(geoLocators.ReadOnly);
    EXPECT_EQ(LayerSettings::defaultsFor(3).properties.value("PenWidth").toInt(), 2);
    const LayerSettings chart = LayerSettings::defaultsFor(8);
    EXPECT_EQ(chart.Type, 8);
    EXPECT_TRUE(chart.Visible);
    EXPECT_FALSE(chart.ReadOnly);
    EXPECT_EQ(LayerSettings::defaultsFor(6).properties.value("MapSource").toInt(), 2);
    const LayerSettings features = LayerSettings::defaultsFor(5);
    EXPECT_EQ(features.Type, 5);
    EXPECT_TRUE(features.Visible);
    EXPECT_TRUE(features.ReadOnly);
    EXPECT_EQ(features.properties.size(), 8);
    const LayerSettings geoTiff = LayerSettings::defaultsFor(2);
    EXPECT_FALSE(geoTiff.ReadOnly);
    EXPECT_EQ(geoTiff.properties.value("Opacity").toInt(), 100);
    const LayerSettings grid = LayerSettings::defaultsFor(1);
    EXPECT_TRUE(grid.ReadOnly);
    // The host registered kind 10 with ReadOnly false and the Host marker. Both surviving shows
    // that registerLayerKinds does not overwrite a kind already present.
    const LayerSettings contours = LayerSettings::defaultsFor(10);
    EXPECT_FALSE(contours.ReadOnly);
    EXPECT_TRUE(contours.properties.value("Host").toBool());
    // Looking up a kind without a registration yields an empty name, not a failure.
    EXPECT_TRUE(layerKindName(12).isEmpty());
}
