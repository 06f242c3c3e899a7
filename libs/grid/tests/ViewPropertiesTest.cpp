/*
 * Pins down how view settings, colour map sets and cell attribute helpers behave, including the
 * exact keys and fallbacks of the stored form. Tests that touch storage share a fixture handing
 * out one ini-backed QSettings, into which they either write a whole record or plant single keys
 * before reading. Reads go into objects that often already hold other values, so a test also shows
 * whether old contents are replaced. The remaining tests work purely in memory, on value ranges,
 * comparison flags and the choice of colour map per attribute.
 */
#include "grid/GridLayerDefinition.h"
#include "grid/tools/CellAttributeNames.h"
#include "grid/tools/GridCellAttribute.h"
#include "grid/tools/StandardCellSizes.h"
#include "grid/view/ViewProperties.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include <cfloat>
#include <functional>
#include <cmath>
#include <limits>
#include <memory>

using namespace Tvl::Grid;

namespace {

// GoogleTest builds a new fixture object for each test, so each one starts with its own temporary
// directory and no stored keys.
class StoreTest : public ::testing::Test
{
protected:
    // The settings object is created on first use and then reused, so values set through one call
    // are seen by the next within the same test.
    QSettings &store()
    {
        if (!m_settings)
            m_settings = std::make_unique<QSettings>(m_dir.filePath("s.ini"), QSettings::IniFormat);
        return *m_settings;
    }

private:
    QTemporaryDir m_dir;
    // Declared after m_dir and therefore destroyed before it: QSettings writes pending changes in
    // its destructor, and the directory must still exist then.
    std::unique_ptr<QSettings> m_settings;
};

} // namespace

TEST(CellAttributeNamesTest, NamesAndGroups)
{
    EXPECT_EQ(attributeName(12, true), "Intens");
    EXPECT_EQ(attributeName(12, false), "Intensity");
    EXPECT_EQ(attributeName(11, false), "Corrected 95% Conf.");
    EXPECT_EQ(attributeName(7, true), "Rej. Count");
    // 0 and 15 lie directly outside the valid codes 1 to 14, so an off-by-one at either end of the
    // lookup would show here.
    for (int code : {0, 15, -1}) {
        EXPECT_EQ(attributeName(code, true), "???");
        EXPECT_EQ(attributeName(code, false), "???");
    }
    EXPECT_TRUE(isHeightAttribute(3));
    EXPECT_FALSE(isHeightAttribute(9));
    EXPECT_EQ(attributeImageId(14), 11);
    EXPECT_EQ(attributeImageId(3), 1);
    EXPECT_TRUE(hasStandardLayers(GridLayerDefinitionList::threeLayerList()));
    EXPECT_FALSE(hasStandardLayers(GridLayerDefinitionList()));
}

TEST(CellAttributeNamesTest, StandardCellSizes)
{
    const auto &sizes = standardCellSizes();
    // An ASSERT rather than an EXPECT, because the indexing below would run out of bounds on a
    // shorter list.
    ASSERT_EQ(sizes.size(), 16);
    EXPECT_EQ(sizes[0].first, "0.10");
    EXPECT_EQ(sizes[2].second, 0.25);
    EXPECT_EQ(sizes[15].first, "500.00");
}

TEST_F(StoreTest, NewRecordRoundTrips)
{
    const ViewProperties fresh;
    fresh.writeSettings(store());
    ViewProperties back;
    // A value differing from the default, so the comparison passes only if reading really
    // overwrites the field.
    back.heightMin = 4;
    back.readSettings(store());
    EXPECT_EQ(back, fresh);
    // The key spelling is part of the stored format. Changing it on one side only would break the
    // round trip, and changing it on both would lose values already saved.
    EXPECT_EQ(store().value("gridview/ColfLevelMax").toDouble(), 0.2);
    EXPECT_FALSE(store().contains("gridview/ConfLevelMax"));
    // The single overflow colour belongs to the older layout, which is still read but not written;
    // colours are now stored per map.
    EXPECT_FALSE(store().contains("gridview/OverflowColor"));
    EXPECT_EQ(store().value("gridview/ColorMaps-ColorMap1-MapName").toString(), "Default");

    ViewProperties other;
    other.fromVariantMap(fresh.toVariantMap());
    EXPECT_EQ(other, fresh);
}

TEST_F(StoreTest, VariantMapCarriesEveryField)
{
    ViewProperties p;
    p.activeAttribute = AttributeIntensity;
    p.layerId = 3;
    p.heightMin = -12.5;
    p.countMax = 7;
    p.drawPartBounds = true;
    p.shaderType = 4;
    // Filling entry 4 also moves the set from one shared map to maps per attribute, so the mode
    // has to survive the trip as well.
    p.colorMaps.setEntry(4, "Polar", true, Qt::green, Qt::yellow);
    const QVariantMap map = p.toVariantMap();
    EXPECT_EQ(map.value("ActiveProperty").toInt(), 12);
    EXPECT_TRUE(map.contains("ColorMaps-Mode"));
    EXPECT_TRUE(map.contains("ColorMaps-ColorMap1-Underflow"));
    ViewProperties back;
    back.fromVariantMap(map);
    EXPECT_EQ(back, p);

    ViewProperties defaults;
    // A map holding just HeightMax gives a plain default record: neither the 5.0 nor the earlier
    // cellSize of 9 remains.
    defaults.cellSize = 9;
    defaults.fromVariantMap({{"HeightMax", 5.0}});
    EXPECT_EQ(defaults, ViewProperties());
}

TEST_F(StoreTest, MissingKeysTakeTheirOwnFallbacks)
{
    // With no ActiveProperty stored, the HeightMax of 7 is ignored and the range is -30 to 0.
    store().setValue("gridview/HeightMax", 7.0);
    ViewProperties p;
    p.readSettings(store());
    EXPECT_EQ(p.heightMax, 0.0);
    EXPECT_EQ(p.heightMin, -30.0);

    // Once ActiveProperty exists, keys are read one by one. HeightMax becomes 7, while the absent
    // HeightMin falls back to 0, not to the -30 seen above.
    store().setValue("gridview/ActiveProperty", 1);
    p.readSettings(store());
    EXPECT_EQ(p.heightMin, 0.0);
    EXPECT_EQ(p.heightMax, 7.0);
    EXPECT_EQ(p.differenceMin, -0.5);
    EXPECT_EQ(p.countMax, 0);
    EXPECT_FALSE(p.drawOverflow);
    EXPECT_TRUE(p.drawValidationRectangles);

    // Stored codes below 1 are read as attribute 1.
    for (int stored : {0, -3}) {
        store().setValue("gridview/ActiveProperty", stored);
        p.readSettings(store());
        EXPECT_EQ(p.activeAttribute, 1);
    }
}

TEST_F(StoreTest, ShaderTypeNeedsTheShadingKey)
{
    store().setValue("gridview/ActiveProperty", 2);
    store().setValue("gridview/ShaderType", 4);
    store().setValue("gridview/ShadeAzimuth", 90.0);
    ViewProperties p;
    p.readSettings(store());
    EXPECT_EQ(p.shaderType, 1);
    EXPECT_EQ(p.shadeAzimuth, 0.0);
    // The presence of the Shading key is what counts, not its value: even false lets the stored
    // shader type 4 and azimuth 90 through, where before they read as 1 and 0.
    store().setValue("gridview/Shading", false);
    p.readSettings(store());
    EXPECT_EQ(p.shaderType, 4);
    EXPECT_EQ(p.shadeAzimuth, 90.0);
    EXPECT_EQ(p.shadeElevation, 0.0);
    EXPECT_FALSE(p.shading);
}

TEST_F(StoreTest, OlderColourLayout)
{
    store().setValue("gridview/ActiveProperty", 1);
    // One colour from the older layout is spread over all five entries, with blue for the missing
    // underflow colour and mode 1, the shared map.
    store().setValue("gridview/OverflowColor", QColor(Qt::green));
    ViewProperties p;
    p.readSettings(store());
    EXPECT_EQ(p.colorMaps.mode(), 1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(p.colorMaps.entryAt(i).overflowColor, QColor(Qt::green));
        EXPECT_EQ(p.colorMaps.entryAt(i).underflowColor, QColor(Qt::blue));
        EXPECT_EQ(p.colorMaps.entryAt(i).mapName, "Default");
    }
}

TEST(ViewPropertiesTest, SetValueRange)
{
    ViewProperties p;
    // Reversed limits are put in order, so 5 and 2 are stored as 2 and 5. The result tells whether
    // anything changed, hence false for the same range given again.
    EXPECT_TRUE(p.setValueRange(5.0, 2.0));
    EXPECT_EQ(p.heightMin, 2.0);
    EXPECT_EQ(p.heightMax, 5.0);
    EXPECT_FALSE(p.setValueRange(2.0, 5.0));

    p.activeAttribute = AttributeHitCount;
    // Counts are whole numbers and lose their fraction: 1.9 and 10.7 become 1 and 10. The later
    // 1.2 and 10.2 give the same pair and so report no change.
    EXPECT_TRUE(p.setValueRange(1.9, 10.7));
    EXPECT_EQ(p.countMin, 1);
    EXPECT_EQ(p.countMax, 10);
    EXPECT_FALSE(p.setValueRange(1.2, 10.2));

    // Survey accuracy has no range to set, and asking for one yields the widest limits a double
    // can hold.
    p.activeAttribute = AttributeSurveyAccuracy;
    EXPECT_FALSE(p.setValueRange(1, 2));
    double lo = 0, hi = 0;
    p.activeValueRange(lo, hi);
    EXPECT_EQ(lo, -DBL_MAX);
    EXPECT_EQ(hi, DBL_MAX);

    // An unknown code leaves the caller's variables untouched, which is why they are given
    // recognisable values first.
    p.activeAttribute = 15;
    lo = 3;
    hi = 4;
    p.activeValueRange(lo, hi);
    EXPECT_EQ(lo, 3);
    EXPECT_EQ(hi, 4);
    EXPECT_FALSE(p.setValueRange(1, 2));
}

TEST(ViewPropertiesTest, CompareWith)
{
    struct Case
    {
        const char *what;
        std::function<void(ViewProperties &)> change;
        bool full;
        bool range;
    };
    // Range edits count only for the attribute in use: a new span limit raises no flag while Mean
    // is active, whereas a height limit raises the range flag. The Span case raises both because
    // the attribute itself differs from the base.
    const Case cases[] = {
        {"colour maps", [](ViewProperties &p) { p.colorMaps.setInvertedAll(true); }, false, false},
        {"draw overflow", [](ViewProperties &p) { p.drawOverflow = false; }, true, false},
        {"span while Span", [](ViewProperties &p) {
             p.activeAttribute = AttributeSpan;
             p.heightSpanMax = 9;
         }, true, true},
        {"span while Mean", [](ViewProperties &p) { p.heightSpanMax = 9; }, false, false},
        {"height while Mean", [](ViewProperties &p) { p.heightMin = -9; }, false, true},
        {"shader", [](ViewProperties &p) { p.shaderType = 3; }, true, false},
    };
    for (const Case &c : cases) {
        const ViewProperties base;
        ViewProperties other;
        c.change(other);
        // Both flags start opposite to the expected result, so a flag that compareWith fails to
        // write makes the case fail.
        bool full = !c.full;
        bool range = !c.range;
        base.compareWith(other, full, range);
        EXPECT_EQ(full, c.full) << c.what;
        EXPECT_EQ(range, c.range) << c.what;
    }
    // Only the range flag when Span is the other record's attribute on both sides.
    ViewProperties a;
    a.activeAttribute = AttributeSpan;
    ViewProperties b = a;
    b.heightSpanMin = 1;
    bool full = true, range = false;
    a.compareWith(b, full, range);
    EXPECT_FALSE(full);
    EXPECT_TRUE(range);
}

TEST(ViewPropertiesTest, NaNIsNeverEqual)
{
    ViewProperties a;
    a.heightMax = std::numeric_limits<double>::quiet_NaN();
    // NaN compares unequal to itself, so even an exact copy differs. Code that uses equality to
    // detect changes will see one on each comparison of such a record.
    const ViewProperties b = a;
    EXPECT_NE(a, b);
}

TEST(ViewPropertiesTest, AttributeQuestions)
{
    ViewProperties p;
    EXPECT_TRUE(p.supportsShading());
    // A difference attribute needs the reference layer, and shading is still supported; the hit
    // count below supports no shading.
    p.activeAttribute = AttributeDiffDeepest;
    EXPECT_TRUE(p.isDifferenceAttribute());
    EXPECT_TRUE(p.needsReferenceLayer());
    EXPECT_TRUE(p.supportsShading());
    p.activeAttribute = AttributeHitCount;
    EXPECT_FALSE(p.supportsShading());
    p.activeAttribute = AttributeCorrectedConfidence95;
    EXPECT_TRUE(p.needsCorrectedConfidenceLayer());
    EXPECT_FALSE(p.needsReferenceLayer());
}

TEST_F(StoreTest, ColourMapSetsRoundTrip)
{
    AttributeColorMaps maps;
    maps.setEntry(2, "Polar", true, Qt::cyan, Qt::magenta);
    maps.writeSettings("x/Maps", store());
    AttributeColorMaps back;
    EXPECT_TRUE(back.readSettings("x/Maps", store()));
    EXPECT_EQ(back, maps);
    EXPECT_EQ(store().value("x/Maps-Count").toInt(), 5);
    // A prefix with nothing stored returns false and also resets the set to defaults, discarding
    // what the previous read loaded.
    EXPECT_FALSE(back.readSettings("y/Maps", store()));
    EXPECT_EQ(back, AttributeColorMaps());
}

TEST_F(StoreTest, ColourMapSetsReadTheirCount)
{
    // Stored names count from 1 and entryAt from 0, so ColorMap2 lands in entry 1. Inside the
    // stored count a missing key gives an invalid colour or an empty name; entries past the count
    // become default ones.
    store().setValue("p-Mode", 2);
    store().setValue("p-Count", 2);
    store().setValue("p-ColorMap1-Overflow", QColor(Qt::green));
    store().setValue("p-ColorMap2-MapName", "Geo");
    AttributeColorMaps maps;
    EXPECT_TRUE(maps.readSettings("p", store()));
    EXPECT_EQ(maps.mode(), 2);
    EXPECT_FALSE(maps.entryAt(0).underflowColor.isValid());
    EXPECT_EQ(maps.entryAt(0).overflowColor, QColor(Qt::green));
    EXPECT_TRUE(maps.entryAt(0).mapName.isEmpty());
    EXPECT_EQ(maps.entryAt(1).mapName, "Geo");
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(maps.entryAt(i), AttributeColorMap());

    // A count of 9 is held to the five entries that exist. Entry 4 now falls within the count, so
    // its missing name reads as empty instead of the default.
    store().setValue("p-Count", 9);
    EXPECT_TRUE(maps.readSettings("p", store()));
    EXPECT_EQ(maps.count(), 5);
    EXPECT_TRUE(maps.entryAt(4).mapName.isEmpty());
}

TEST(AttributeColorMapsTest, EntriesByAttribute)
{
    AttributeColorMaps maps;
    // In the initial shared mode each lookup ends at entry 0, even for Intensity, which has entry
    // 4 once setEntry switches to mode 2.
    EXPECT_EQ(maps.indexForAttribute(AttributeIntensity), 0);
    maps.setEntry(4, "Thermal", false, Qt::blue, Qt::red);
    EXPECT_EQ(maps.mode(), 2);
    EXPECT_EQ(maps.forAttribute(AttributeIntensity).mapName, "Thermal");
    EXPECT_EQ(maps.forAttribute(AttributeMean).mapName, "Default");
    EXPECT_EQ(maps.indexForAttribute(AttributeDiffShallowest), 1);
    EXPECT_EQ(maps.indexForAttribute(AttributeCorrectedConfidence95), 2);
    EXPECT_EQ(maps.indexForAttribute(AttributeRejectCount), 3);
    // An unknown code falls back to entry 0 in per-attribute mode too.
    EXPECT_EQ(maps.indexForAttribute(99), 0);
    // Inverting all entries keeps the mode, while setAll below returns the set to the shared map.
    maps.setInvertedAll(true);
    EXPECT_EQ(maps.mode(), 2);
    EXPECT_TRUE(maps.entryAt(3).inverted);
    maps.setAll("Geo", false, Qt::black, Qt::white);
    EXPECT_EQ(maps.mode(), 1);
    EXPECT_EQ(maps.forAttribute(AttributeIntensity).mapName, "Geo");
    AttributeColorMap e;
    e.mapName = "Polar";
    // Back in shared mode, a write through any one attribute lands in entry 0.
    maps.setForAttribute(AttributeHitCount, e);
    EXPECT_EQ(maps.entryAt(0).mapName, "Polar");
}
