/*
 * Checks the page for the north arrow, grid lines and colour scale of a feature layer. Stored
 * properties are read into the boxes, a few boxes are clicked, and the map written back is
 * compared key by key. Two rules run through the tests: a layer without a grid line pen counts as
 * having no settings, and values the page cannot show are replaced by ones it can.
 */
#include "view/widgets/FeatureLayerSettingsWidget.h"

#include "util/widgets/PenText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QRadioButton>

#include <gtest/gtest.h>

using Tvl::View::LayerSettings;
using Tvl::ViewLayers::FeatureLayerSettingsWidget;

namespace {

struct FeaturePage
{
    FeatureLayerSettingsWidget page;
    template <typename T>
    T *child(const char *name) { return page.findChild<T *>(name); }
    // These pointers are initialised from the page, so it must stay declared above them. The
    // lookup returns null silently for a missing child; the first test asserts that all eight were
    // found.
    QCheckBox *arrow = child<QCheckBox>("cbNorthArrow");
    QCheckBox *grid = child<QCheckBox>("cbGridLines");
    QCheckBox *scale = child<QCheckBox>("cbColorScale");
    QRadioButton *left = child<QRadioButton>("rbLeft");
    QRadioButton *right = child<QRadioButton>("rbRight");
    QCheckBox *fixed = child<QCheckBox>("cbFixedInterval");
    QDoubleSpinBox *interval = child<QDoubleSpinBox>("spFixedInterval");
    QComboBox *height = child<QComboBox>("cmbColorScaleHeight");
};

LayerSettings featureLayer(const QVariantMap &properties)
{
    LayerSettings settings;
    settings.Type = 5;
    settings.properties = properties;
    return settings;
}

// Apart from the visible north arrow, the switches and the interval differ from the page's
// defaults, so a read that did nothing would be noticed. The pen text must not be empty, or the
// page would show its defaults instead of these values.
QVariantMap storedFeatures(double sizeFactor)
{
    return { { "GridLinePen", "1;0;0;0;255" }, { "ColorScaleVisible", false },
        { "GridLinesVisible", false }, { "NorthArrowVisible", true }, { "ColorScaleRight", false },
        { "ColorScaleFixedIntervalUsed", true }, { "ColorScaleFixedInterval", 2.5 },
        { "ColorScaleSizeFactor", sizeFactor } };
}

} // namespace

TEST(FeatureLayerSettingsWidget, HeightItemsInOrderWithTheirFactors)
{
    FeaturePage p;
    ASSERT_TRUE(p.arrow && p.grid && p.scale && p.left && p.right && p.fixed && p.interval && p.height);
    EXPECT_EQ(p.page.layerKind(), 5);
    const QStringList texts { "Full Height", "4/5 Height", "2/3 Height", "1/2 Height", "1/3 Height" };
    const QList<double> factors { 0.95, 0.8, 0.666, 0.5, 0.333 };
    ASSERT_EQ(p.height->count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(p.height->itemText(i), texts[i]);
        // The comparison is exact, so the factors are the short decimals 0.666 and 0.333 and not
        // true thirds.
        EXPECT_EQ(p.height->itemData(i).toDouble(), factors[i]);
    }
}

TEST(FeatureLayerSettingsWidget, LayerWithoutPropertiesShowsTheDefaults)
{
    // An empty map and a map with an empty pen text are treated alike: both bring the defaults.
    for (const QVariantMap &properties : { QVariantMap {}, QVariantMap { { "GridLinePen", "" } } }) {
        FeaturePage p;
        // These boxes are moved away from their defaults first, so readFrom has to set them and
        // cannot pass by leaving them alone.
        p.arrow->setChecked(false);
        p.left->setChecked(true);
        p.fixed->setChecked(true);
        p.page.readFrom(featureLayer(properties));
        EXPECT_TRUE(p.arrow->isChecked());
        EXPECT_TRUE(p.grid->isChecked());
        EXPECT_TRUE(p.scale->isChecked());
        EXPECT_TRUE(p.right->isChecked());
        EXPECT_FALSE(p.fixed->isChecked());
        EXPECT_EQ(p.interval->text(), "1.00");
        EXPECT_EQ(p.height->currentText(), "1/2 Height");
        EXPECT_FALSE(p.interval->isEnabled());
    }
}

TEST(FeatureLayerSettingsWidget, UnknownSizeFactorShowsFourFifthsAndIsStoredAsSuch)
{
    FeaturePage p;
    // 0.75 is not among the five factors. The page shows 4/5 for it, and writing stores 0.8, so
    // reading and writing a layer is enough to change the number.
    LayerSettings layer = featureLayer(storedFeatures(0.75));
    p.page.readFrom(layer);
    EXPECT_EQ(p.height->currentText(), "4/5 Height");
    EXPECT_TRUE(p.left->isChecked());
    EXPECT_TRUE(p.fixed->isChecked());
    EXPECT_DOUBLE_EQ(p.interval->value(), 2.5);
    p.page.writeTo(layer);
    EXPECT_EQ(layer.properties.value("ColorScaleSizeFactor").toDouble(), 0.8);
}

TEST(FeatureLayerSettingsWidget, ColorScaleOffDisablesOnlyTheSideButtons)
{
    FeaturePage p;
    p.page.show();
    // The stored layer has the colour scale off and the fixed interval on. Only the left and right
    // buttons depend on the scale being visible; the interval follows its own check box.
    p.page.readFrom(featureLayer(storedFeatures(0.5)));
    EXPECT_FALSE(p.left->isEnabled());
    EXPECT_FALSE(p.right->isEnabled());
    EXPECT_TRUE(p.fixed->isEnabled());
    EXPECT_TRUE(p.interval->isEnabled());
    EXPECT_TRUE(p.height->isEnabled());
    p.scale->click();
    EXPECT_TRUE(p.left->isEnabled());
    // The box was checked by the stored value, so this click clears it and disables the interval.
    p.fixed->click();
    EXPECT_FALSE(p.interval->isEnabled());
}

TEST(FeatureLayerSettingsWidget, WriteLeavesTheEightKeysWithTheDefaultPen)
{
    FeaturePage p;
    LayerSettings layer = featureLayer(storedFeatures(0.333));
    layer.properties.insert("Stray", 1);
    // The red pen, 4 wide, is not carried over: what comes out is the default black pen of width
    // 1.
    layer.properties.insert("GridLinePen", Tvl::Util::penToText(QPen(Qt::red, 4)));
    p.page.readFrom(layer);
    p.page.writeTo(layer);
    QStringList keys { "ColorScaleFixedInterval", "ColorScaleFixedIntervalUsed", "ColorScaleRight",
        "ColorScaleSizeFactor", "ColorScaleVisible", "GridLinePen", "GridLinesVisible",
        "NorthArrowVisible" };
    EXPECT_EQ(layer.properties.keys(), keys);
    // Reading the text back into a pen checks its colour and width without depending on how the
    // text is laid out.
    const QPen pen = Tvl::Util::textToPen(layer.properties.value("GridLinePen").toString());
    EXPECT_EQ(pen.color(), QColor(Qt::black));
    EXPECT_DOUBLE_EQ(pen.widthF(), 1.0);
    EXPECT_FALSE(layer.properties.value("ColorScaleRight").toBool());
    EXPECT_FALSE(layer.properties.value("GridLinesVisible").toBool());
    EXPECT_EQ(layer.properties.value("ColorScaleSizeFactor").toDouble(), 0.333);
}
