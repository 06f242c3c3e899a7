/*
 * Checks the process-wide registry that gives each layer kind a name and default settings.
 * Registering a layer stores a copy of its settings under its kind, and later layers of that kind
 * leave the copy alone. Since entries are never taken out here, the tests depend on which kinds
 * were registered before them.
 */
#include "view/LayerKindRegistry.h"
#include "view/TvlPlotLayer.h"

#include <gtest/gtest.h>

using namespace Tvl::View;

namespace {

// settings() returns a map held apart from the properties in m_layerSettings, so a test can tell
// which of the two was registered.
class KindLayer : public TvlPlotLayer
{
public:
    KindLayer(int kind, bool visible, bool readOnly, QVariantMap props)
        : m_props(std::move(props))
    {
        m_layerSettings.Type = kind;
        m_layerSettings.Visible = visible;
        m_layerSettings.ReadOnly = readOnly;
        m_layerSettings.ID = 77;
    }
    bool updateViewPort(const Tvl::Util::ViewPortInfo &) override { return false; }
    void paint(QPainter *) override { }
    Tvl::Math::Rect2D boundingRect() const override { return {}; }
    void refresh() override { }
    void clear() override { }
    int32_t paintPass() const override { return 1; }
    QVariantMap settings() const override { return m_props; }

private:
    QVariantMap m_props;
};

} // namespace

TEST(LayerKindTest, KindTextNamesTheThirteenKinds)
{
    // Names exist for 0 to 12. A number on either side, such as -1 or 13, gives the question marks
    // and not "Unknown", which belongs to kind 0.
    const struct {
        int kind;
        const char *text;
    } cases[] = { { 13, "???" }, { -1, "???" }, { 0, "Unknown" }, { 1, "Grid" },
        { 2, "GeoTiff" }, { 3, "Cad" }, { 4, "Geo Locators" }, { 5, "Chart Features" },
        { 6, "Map Service" }, { 7, "Line Planning" }, { 8, "S-57 ENC" }, { 9, "Soundings" },
        { 10, "Contours" }, { 11, "Targets (AIS)" }, { 12, "Tracks" } };
    for (const auto &c : cases)
        EXPECT_EQ(kindText(c.kind), QString::fromLatin1(c.text)) << c.kind;
}

// The registry lives for the process: this test uses kind 11 only.
TEST(LayerKindTest, RegisteringKeepsTheFirstLayersDefaults)
{
    EXPECT_TRUE(layerKindName(11).isEmpty());
    // An unregistered kind yields a plain default entry, so its Type is 0 and not the 11 asked
    // for.
    const LayerSettings before = LayerSettings::defaultsFor(11);
    EXPECT_EQ(before.Type, 0);
    EXPECT_EQ(before.ID, 0);
    EXPECT_TRUE(before.Visible);
    EXPECT_FALSE(before.ReadOnly);
    EXPECT_TRUE(before.properties.isEmpty());

    KindLayer first(11, true, true, { { "Range", 5 } });
    registerLayerKind(first);
    // Differs from the first in ReadOnly and Range, so the checks below show which layer's values
    // were kept.
    KindLayer second(11, true, false, { { "Range", 9 } });
    registerLayerKind(second);

    EXPECT_EQ(layerKindName(11), "Targets (AIS)");
    const LayerSettings after = LayerSettings::defaultsFor(11);
    EXPECT_EQ(after.Type, 11);
    EXPECT_TRUE(after.Visible);
    EXPECT_TRUE(after.ReadOnly);
    EXPECT_EQ(after.properties.value("Range").toInt(), 5);
    // Holds as long as the test that registers kind 12 runs after this one, as it does in order of
    // definition.
    EXPECT_TRUE(layerKindName(12).isEmpty());
}

// A hidden layer's copy keeps its stored properties, not its settings().
TEST(LayerKindTest, HiddenLayerRegistersItsStoredProperties)
{
    KindLayer hidden(12, false, false, { { "Live", 1 } });
    registerLayerKind(hidden);
    const LayerSettings d = LayerSettings::defaultsFor(12);
    EXPECT_EQ(d.Type, 12);
    EXPECT_FALSE(d.Visible);
    EXPECT_FALSE(d.properties.contains("Live"));
    EXPECT_EQ(layerKindName(12), "Tracks");
}
