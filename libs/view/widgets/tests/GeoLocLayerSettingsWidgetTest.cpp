/*
 * Checks the four settings of the GeoLoc layer page: label count, label switch, text height and
 * icon height. The tests feed property maps with missing, zero, small and oversized values through
 * readFrom and look at the boxes, then use writeTo to see what a layer ends up with.
 */
#include "view/widgets/GeoLocLayerSettingsWidget.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

#include <gtest/gtest.h>

using Tvl::View::LayerSettings;
using Tvl::ViewLayers::GeoLocLayerSettingsWidget;

namespace {

struct GeoLocPage
{
    GeoLocLayerSettingsWidget page;
    // The page has to be declared before these pointers, as they are looked up in it during
    // construction. The first test asserts that none is null.
    QSpinBox *count = page.findChild<QSpinBox *>("spMaxShowCount");
    QCheckBox *labels = page.findChild<QCheckBox *>("cbDrawLabels");
    QDoubleSpinBox *text = page.findChild<QDoubleSpinBox *>("spTextHeight");
    QDoubleSpinBox *icon = page.findChild<QDoubleSpinBox *>("spIconHeight");
};

LayerSettings layerWith(const QVariantMap &properties)
{
    LayerSettings settings;
    settings.Type = 4;
    settings.properties = properties;
    return settings;
}

} // namespace

TEST(GeoLocLayerSettingsWidget, EmptySettingsKeepHeightsSwitchLabelsOffAndShowCountOne)
{
    GeoLocPage p;
    ASSERT_TRUE(p.count && p.labels && p.text && p.icon);
    EXPECT_EQ(p.page.layerKind(), 4);
    // Missing values are not all treated alike: labels go off and the count shows 1, but the
    // heights keep the 3.0 the boxes already had.
    p.page.readFrom(layerWith({}));
    EXPECT_FALSE(p.labels->isChecked());
    EXPECT_EQ(p.count->value(), 1);
    EXPECT_DOUBLE_EQ(p.text->value(), 3.0);
    EXPECT_DOUBLE_EQ(p.icon->value(), 3.0);
    EXPECT_EQ(p.text->suffix(), " mm");
}

TEST(GeoLocLayerSettingsWidget, ZeroHeightLeavesTheBoxAndSmallHeightShowsOne)
{
    GeoLocPage p;
    // The first read gives the boxes known values. In the second, a height of 0.0 counts as not
    // set and leaves 5.5 alone, while 0.4 is a real value and is raised to the minimum of 1.0.
    p.page.readFrom(layerWith({ { "TextHeight", 5.5 }, { "IconHeight", 4.0 } }));
    p.page.readFrom(layerWith({ { "TextHeight", 0.0 }, { "IconHeight", 0.4 } }));
    EXPECT_DOUBLE_EQ(p.text->value(), 5.5);
    EXPECT_DOUBLE_EQ(p.icon->value(), 1.0);
}

TEST(GeoLocLayerSettingsWidget, CountAboveTheMaximumShowsAndWritesTheMaximum)
{
    GeoLocPage p;
    // 12000000 is above the box's limit of 9999999, so the limit is shown and then written over
    // the stored number.
    LayerSettings layer = layerWith({ { "MaxShowCount", 12000000 }, { "ShowLabels", true } });
    p.page.readFrom(layer);
    EXPECT_EQ(p.count->value(), 9999999);
    EXPECT_TRUE(p.labels->isChecked());
    p.page.writeTo(layer);
    EXPECT_EQ(layer.properties.value("MaxShowCount").toInt(), 9999999);
}

TEST(GeoLocLayerSettingsWidget, WriteLeavesExactlyItsFourKeys)
{
    GeoLocPage p;
    LayerSettings layer = layerWith({ { "Other", 1 }, { "TextHeight", 2.5 } });
    p.page.readFrom(layer);
    p.page.writeTo(layer);
    // In the map's sorted order. The foreign key is dropped, while the layer's type stays as it
    // was.
    const QStringList keys { "IconHeight", "MaxShowCount", "ShowLabels", "TextHeight" };
    EXPECT_EQ(layer.properties.keys(), keys);
    EXPECT_DOUBLE_EQ(layer.properties.value("TextHeight").toDouble(), 2.5);
    EXPECT_EQ(layer.Type, 4);
}
