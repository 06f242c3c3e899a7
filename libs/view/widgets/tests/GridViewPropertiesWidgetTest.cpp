/*
 * Checks the grid settings page by filling its widgets or feeding it a property map, then
 * comparing the map it writes back. GridPage holds one live page and wraps each exchange in a
 * throwaway layer of type 1: read() pushes a map into the page and written() pulls a new one out.
 * Between the two, the tests reach the widgets by object name, so the names in the form are part
 * of what is tested. Tests that need named colour maps call setup() with a collection first, then
 * read. The page keeps its state from one call to the next, so the order of steps inside a test
 * matters.
 */
#include "view/widgets/GridViewPropertiesWidget.h"

#include "grid/view/ViewProperties.h"
#include "view/colorwidgets/ColorMapWidget.h"
#include "view/colorwidgets/WidgetColorMapSelector.h"
#include "widgets/combos/QColorComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>

#include <gtest/gtest.h>

using Tvl::View::ColorMapCollection;
using Tvl::View::LayerSettings;
using Tvl::ViewLayers::GridViewPropertiesWidget;

namespace {

struct GridPage
{
    GridViewPropertiesWidget page;
    // Finds a widget at any depth below the page by object name and type. EXPECT_NE is used
    // because the ASSERT macros return without a value and so cannot stand in a function that
    // returns a pointer; the streamed name tells which lookup failed.
    template <typename T>
    T *child(const char *name)
    {
        T *found = page.findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QDoubleSpinBox *spin(const char *name) { return child<QDoubleSpinBox>(name); }
    QComboBox *attributes() { return child<QComboBox>("cmbAttribute"); }
    QComboBox *cellSize() { return child<QComboBox>("cmbCellSize"); }
    QComboBox *mode() { return child<QComboBox>("cmbMode"); }
    bool isBold(const char *label) { return child<QLabel>(label)->font().weight() == QFont::Bold; }

    // Starts from a fresh layer on each call, so with the default argument every key in the result
    // was put there by the page and not left over from an earlier read.
    QVariantMap written(const QVariantMap &properties = {})
    {
        LayerSettings layer;
        layer.Type = 1;
        layer.properties = properties;
        page.writeTo(layer);
        return layer.properties;
    }
    // The layer carries just the given keys. Whatever is left out falls back to the page's
    // default, which is why read({}) serves as a reset in the tests below.
    void read(const QVariantMap &properties)
    {
        LayerSettings layer;
        layer.Type = 1;
        layer.properties = properties;
        page.readFrom(layer);
    }
};

ColorMapCollection builtIns()
{
    ColorMapCollection collection;
    collection.addBuiltInColorMaps();
    return collection;
}

} // namespace

// The bold label marks the attribute in use: with Mean, stored as 1, it is the bathymetry label,
// and the count label stays plain.
TEST(GridViewPropertiesWidget, EmptySettingsShowTheDefaults)
{
    GridPage p;
    EXPECT_EQ(p.page.layerKind(), 1);
    EXPECT_EQ(p.page.objectName(), "GridViewPropertiesWidget");
    p.read({});
    EXPECT_EQ(p.attributes()->currentText(), "Mean");
    EXPECT_DOUBLE_EQ(p.spin("spMinHeight")->value(), -30.0);
    EXPECT_DOUBLE_EQ(p.spin("spMaxSD")->value(), 0.2);
    EXPECT_DOUBLE_EQ(p.spin("spCountMax")->value(), 50.0);
    EXPECT_DOUBLE_EQ(p.spin("spShadeExaggeration")->value(), 3.5);
    EXPECT_DOUBLE_EQ(p.spin("spSunElevation")->value(), 30.0);
    EXPECT_TRUE(p.child<QGroupBox>("gbShading")->isChecked());
    EXPECT_EQ(p.child<QComboBox>("cmbShaderType")->currentText(), "Fast HillShade");
    EXPECT_EQ(p.cellSize()->currentText(), "1.00");
    EXPECT_EQ(p.cellSize()->itemText(0), "<Same As Project>");
    EXPECT_EQ(p.mode()->currentText(), "One map only");
    EXPECT_EQ(p.child<Tvl::Widgets::QColorComboBox>("cmbBasicOF")->currentColor(), QColor(Qt::red));
    EXPECT_EQ(p.child<Tvl::Widgets::QColorComboBox>("cmbBasicUF")->currentColor(), QColor(Qt::blue));
    EXPECT_TRUE(p.isBold("lbBathyMM"));
    EXPECT_FALSE(p.isBold("lbCountMM"));
    // Handed back as it came, the layer and reference IDs unchanged.
    const QVariantMap map = p.written();
    EXPECT_EQ(map.value("ActiveProperty").toInt(), 1);
    EXPECT_EQ(map.value("LayerID").toInt(), -1);
    EXPECT_EQ(map.value("RefLayerID").toInt(), -1);
    EXPECT_EQ(map.value("CellSize").toDouble(), 1.0);
}

// A reversed pair is exchanged on the way to the map. With -5 in the minimum box and -20 in the
// maximum box, HeightMin becomes -20 and HeightMax -5. The confidence pair follows another rule,
// checked at the end.
TEST(GridViewPropertiesWidget, MinimumAboveMaximumIsStoredSwappedButConfidenceIsNot)
{
    GridPage p;
    p.read({});
    struct Row
    {
        const char *minBox, *maxBox, *minKey, *maxKey;
        // Named for what is wrong with each bound: lowered goes into the minimum box but is the
        // larger number, and raised goes into the maximum box but is the smaller. They are
        // expected back under the opposite keys.
        double lowered, raised;
    };
    const Row rows[] = {
        { "spMinHeight", "spMaxHeight", "HeightMin", "HeightMax", -5, -20 },
        { "spMinSpan", "spMaxSpan", "HeightSpanMin", "HeightSpanMax", 4, 1 },
        { "spMinDiff", "spMaxDiff", "DifferenceMin", "DifferenceMax", 0.3, -0.2 },
        { "spIntensityMin", "spIntensityMax", "IntensityMin", "IntensityMax", 80, 10 },
        { "spCountMin", "spCountMax", "CountMin", "CountMax", 40, 7 },
    };
    // All pairs are reversed before the single write, so a mix-up between two pairs would show as
    // a wrong number under one of the keys.
    for (const Row &row : rows) {
        p.spin(row.minBox)->setValue(row.lowered);
        p.spin(row.maxBox)->setValue(row.raised);
    }
    p.spin("spMinSD")->setValue(0.5);
    p.spin("spMaxSD")->setValue(0.2);
    const QVariantMap map = p.written();
    for (const Row &row : rows) {
        EXPECT_DOUBLE_EQ(map.value(row.minKey).toDouble(), row.raised) << row.minKey;
        EXPECT_DOUBLE_EQ(map.value(row.maxKey).toDouble(), row.lowered) << row.maxKey;
    }
    // Here the minimum wins: 0.5 over 0.2 is stored as 0.5 and 0.5, so the maximum is lifted to
    // the minimum and 0.2 is dropped. The second key is spelt as the page writes it.
    EXPECT_DOUBLE_EQ(map.value("ConfLevelMin").toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(map.value("ColfLevelMax").toDouble(), 0.5);
}

// The count boxes accept fractions but the stored counts are whole. 12.99 gives 12, where rounding
// would give 13.
TEST(GridViewPropertiesWidget, CountsAreCutTowardsZero)
{
    GridPage p;
    p.spin("spCountMin")->setValue(3.5);
    p.spin("spCountMax")->setValue(12.99);
    const QVariantMap map = p.written();
    EXPECT_EQ(map.value("CountMin").toInt(), 3);
    EXPECT_EQ(map.value("CountMax").toInt(), 12);
}

TEST(GridViewPropertiesWidget, CellSizeShownWithTwoDecimalsAndTextThatIsNoNumberWritesZero)
{
    GridPage p;
    // The size is written from the text in the box, so a round trip keeps two decimals: 1.234 is
    // shown as 1.23 and comes back as 1.23.
    p.read({ { "ActiveProperty", 1 }, { "CellSize", 1.234 } });
    EXPECT_EQ(p.cellSize()->currentText(), "1.23");
    EXPECT_DOUBLE_EQ(p.written().value("CellSize").toDouble(), 1.23);
    // Zero is the stored form of the project's own cell size, which the box shows as its first
    // entry.
    p.read({ { "ActiveProperty", 1 }, { "CellSize", 0.0 } });
    EXPECT_EQ(p.cellSize()->currentText(), "<Same As Project>");
    EXPECT_EQ(p.written().value("CellSize").toDouble(), 0.0);
    // Text that cannot be read as a number gives the same zero, and so means the project's size to
    // whoever reads the map next.
    p.cellSize()->setEditText("fine");
    EXPECT_EQ(p.written().value("CellSize").toDouble(), 0.0);
    p.read({ { "ActiveProperty", 1 }, { "CellSize", 5.0 } });
    EXPECT_EQ(p.cellSize()->currentText(), "5.00");
    // Index 0 is the project entry, so a higher index shows that 5.00 is one of the listed sizes.
    EXPECT_GT(p.cellSize()->currentIndex(), 0);
}

// The option mask decides which attributes the box offers. With this mask 12 is missing, so
// reading it selects Maximum, and the next write stores 3: the 12 does not survive the round trip.
TEST(GridViewPropertiesWidget, AttributeTheBoxLacksSelectsMaximum)
{
    GridPage p;
    p.page.setup(nullptr, 0x01 | 0x100);
    EXPECT_EQ(p.attributes()->findData(12), -1);
    p.read({ { "ActiveProperty", 12 } });
    EXPECT_EQ(p.attributes()->currentText(), "Maximum");
    EXPECT_EQ(p.written().value("ActiveProperty").toInt(), 3);
}

// Hiding the row must not lose the attribute, since the box still holds the value that is written.
TEST(GridViewPropertiesWidget, HiddenAttributeRowStillStoresTheAttribute)
{
    GridPage p;
    p.page.setup(nullptr, 0);
    // isHidden() is asked because the page itself is not shown: isVisible() would be false for
    // every child, hidden by setup() or not.
    EXPECT_TRUE(p.attributes()->isHidden());
    EXPECT_EQ(p.child<QLabel>("lbBathyMM")->text(), "Value:");
    EXPECT_TRUE(p.cellSize()->isHidden());
    EXPECT_FALSE(p.cellSize()->isEnabled());
    EXPECT_TRUE(p.spin("spMinDiff")->isHidden());
    p.read({ { "ActiveProperty", 6 } });
    EXPECT_TRUE(p.isBold("lbCountMM"));
    EXPECT_FALSE(p.isBold("lbBathyMM"));
    EXPECT_EQ(p.written().value("ActiveProperty").toInt(), 6);
    // A second setup() changes the labels on the same page and must keep the attribute chosen
    // before it, here 6.
    p.page.setup(nullptr, 0x100);
    EXPECT_EQ(p.child<QLabel>("lbBathyMM")->text(), "Bathymetry:");
    EXPECT_EQ(p.child<QLabel>("lbBathySpanMM")->text(), "Bathy Span:");
    EXPECT_EQ(p.attributes()->currentData().toInt(), 6);
}

TEST(GridViewPropertiesWidget, SurveyAccuracyMakesNoLabelBold)
{
    GridPage p;
    p.read({ { "ActiveProperty", 8 } });
    for (const char *label : { "lbBathyMM", "lbBathySpanMM", "lbDifferenceMM", "lb95ConfMM", "lbCountMM",
             "lbIntensityMM" })
        EXPECT_FALSE(p.isBold(label)) << label;
}

// The stored mode is one higher than the index in the box: index 0 is written as 1. A stored 7
// matches no entry, so the page falls back to index 0 and writes 1 in its place. The stacked
// widget has to follow the box in both directions.
TEST(GridViewPropertiesWidget, UnknownModeShowsOneMapAndWritesOne)
{
    GridPage p;
    p.read({ { "ActiveProperty", 1 }, { "ColorMaps-Mode", 7 } });
    EXPECT_EQ(p.mode()->currentIndex(), 0);
    EXPECT_EQ(p.child<QStackedWidget>("stackedWidget")->currentIndex(), 0);
    EXPECT_EQ(p.written().value("ColorMaps-Mode").toInt(), 1);
    p.mode()->setCurrentIndex(1);
    EXPECT_EQ(p.child<QStackedWidget>("stackedWidget")->currentIndex(), 1);
    p.mode()->setCurrentIndex(0);
    EXPECT_EQ(p.child<QStackedWidget>("stackedWidget")->currentIndex(), 0);
}

TEST(GridViewPropertiesWidget, ModeRoundTripsAndOnlyTheCurrentModeDecidesEntryZero)
{
    GridPage p;
    const ColorMapCollection collection = builtIns();
    p.page.setup(&collection, GridViewPropertiesWidget::AllOptions);
    p.read({});
    auto *selector = p.child<Tvl::View::WidgetColorMapSelector>("widgetBasicColorMap");
    ASSERT_TRUE(selector->setCurrentName("Grayscale"));
    // The two modes get different maps, Grayscale for the single map and Thermal for bathymetry,
    // so the name read back tells which mode supplied it.
    p.child<Tvl::View::ColorMapWidget>("cgwBathy")->setColorMapByName("Thermal", Qt::green, Qt::yellow, true);

    p.mode()->setCurrentIndex(1);
    LayerSettings layer;
    layer.Type = 1;
    p.page.writeTo(layer);
    GridPage second;
    second.page.setup(&collection, GridViewPropertiesWidget::AllOptions);
    second.page.readFrom(layer);
    EXPECT_EQ(second.mode()->currentIndex(), 1);
    const Tvl::View::ColorMap value = second.child<Tvl::View::ColorMapWidget>("cgwBathy")->colorMap();
    EXPECT_EQ(value.name(), "Thermal");
    EXPECT_TRUE(value.isInverted());
    EXPECT_EQ(value.underflowColor(), QColor(Qt::green));

    p.mode()->setCurrentIndex(0);
    // The same layer is written again, so this write has to replace what the other mode left in
    // it.
    p.page.writeTo(layer);
    second.page.readFrom(layer);
    EXPECT_EQ(second.mode()->currentIndex(), 0);
    EXPECT_EQ(second.child<Tvl::View::WidgetColorMapSelector>("widgetBasicColorMap")->currentName(), "Grayscale");
}

TEST(GridViewPropertiesWidget, ActiveMapDefinitionIsAddedOnlyWhenTheCollectionHasIt)
{
    // Counts the keys of a map definition. The hyphen in the prefix matters: ColorMaps-Mode is
    // written without a collection too and must not be counted.
    const auto colorMapKeys = [](const QVariantMap &map) {
        int n = 0;
        for (const QString &key : map.keys())
            n += key.startsWith("ColorMap-") ? 1 : 0;
        return n;
    };
    GridPage p;
    p.read({});
    // Without a collection the page has a map name but no definition to look up, so it adds none.
    EXPECT_EQ(colorMapKeys(p.written()), 0);

    const ColorMapCollection collection = builtIns();
    p.page.setup(&collection, GridViewPropertiesWidget::AllOptions);
    p.read({});
    ASSERT_TRUE(p.child<Tvl::View::WidgetColorMapSelector>("widgetBasicColorMap")->setCurrentName("Grayscale"));
    const QVariantMap map = p.written();
    EXPECT_GT(colorMapKeys(map), 0);
    const QVariantMap expected = collection.findColorMap("Grayscale")->toVariantMap();
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        // The test looks for the words anywhere in the key, prefix included: a key with Color in
        // it is compared only if it also contains Stop.
        if (it.key().contains("Color") && !it.key().contains("Stop"))
            continue; // the out-of-range colours are the page's own
        EXPECT_EQ(map.value(it.key()), it.value()) << it.key().toStdString();
    }
}

// Renders both tabs in one run, the second with the mode at index 1. The pictures are saved only
// when the environment variable names a folder; otherwise the test just checks that the first one
// is not empty.
TEST(GridViewPropertiesWidget, Screenshot)
{
    GridPage p;
    const ColorMapCollection collection = builtIns();
    p.page.setup(&collection, GridViewPropertiesWidget::AllOptions);
    Tvl::Grid::ViewProperties shown;
    shown.activeAttribute = 6;
    p.read(shown.toVariantMap());
    p.page.resize(400, 700);
    p.page.show();
    const QImage image = p.page.grab().toImage();
    EXPECT_FALSE(image.isNull());
    p.mode()->setCurrentIndex(1);
    p.child<QTabWidget>("tabWidget")->setCurrentIndex(1);
    const QImage colors = p.page.grab().toImage();
    const QByteArray dir = qgetenv("TVL_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        image.save(QDir(QString::fromLocal8Bit(dir)).filePath("GridViewPropertiesWidget.png"));
        colors.save(QDir(QString::fromLocal8Bit(dir)).filePath("GridViewPropertiesWidgetColors.png"));
    }
}
