#include "chartview/TargetLayerSettingsWidget.h"

#include "testing/WidgetScreenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using Tvl::View::LayerSettings;

namespace {

LayerSettings withProperties(const QVariantMap &properties)
{
    LayerSettings settings;
    settings.ID = 4;
    settings.Type = 11;
    settings.ReadOnly = true;
    settings.properties = properties;
    return settings;
}

template <typename T> T *child(QWidget &page, const char *name)
{
    T *found = page.findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace

TEST(TargetLayerSettingsWidgetTest, AgesShowInWholeMinutesAndComeBackInSeconds)
{
    struct Case
    {
        int markIn, hideIn, markShown, hideShown, markOut, hideOut;
    };
    const Case cases[] = {
        { 360, 480, 6, 8, 360, 480 },
        { 90, 480, 1, 8, 60, 480 },
        // Mark after hide: stored the other way round.
        { 600, 300, 10, 5, 300, 600 },
    };
    for (const Case &c : cases) {
        TargetLayerSettingsWidget page;
        page.readFrom(withProperties({ { "MarkLostTargetAge", c.markIn },
            { "HideLostTargetAge", c.hideIn }, { "Opacity", 200 } }));
        EXPECT_EQ(child<QSpinBox>(page, "spMarkLost")->value(), c.markShown);
        EXPECT_EQ(child<QSpinBox>(page, "spHideLost")->value(), c.hideShown);
        LayerSettings out = withProperties({ { "Stale", 1 } });
        page.writeTo(out);
        EXPECT_EQ(out.properties.value("MarkLostTargetAge").toInt(), c.markOut);
        EXPECT_EQ(out.properties.value("HideLostTargetAge").toInt(), c.hideOut);
        EXPECT_FALSE(out.properties.contains("Stale"));
        EXPECT_EQ(out.properties.size(), 5);
        EXPECT_EQ(out.ID, 4);
        EXPECT_EQ(out.Type, 11);
        EXPECT_TRUE(out.ReadOnly);
    }
}

TEST(TargetLayerSettingsWidgetTest, OpacityWithoutAnEntryFallsBackToNotUsed)
{
    TargetLayerSettingsWidget page;
    auto *combo = child<QComboBox>(page, "cmbTargetOpacity");
    page.readFrom(withProperties({ { "MarkLostTargetAge", 360 }, { "Opacity", 200 } }));
    EXPECT_EQ(combo->currentText(), "25% Transparent (default)");
    page.readFrom(withProperties({ { "MarkLostTargetAge", 360 }, { "Opacity", 100 } }));
    EXPECT_EQ(combo->currentText(), "<Not Used>");
    LayerSettings out;
    page.writeTo(out);
    EXPECT_EQ(out.properties.value("Opacity").toInt(), 255);
}

TEST(TargetLayerSettingsWidgetTest, SettingsWithoutTheMarkAgeLeaveTheControls)
{
    TargetLayerSettingsWidget page;
    page.readFrom(withProperties(
        { { "MarkLostTargetAge", 1200 }, { "HideLostTargetAge", 1800 }, { "OverruleSOG", 2.5 } }));
    // Missing keys: the status is overruled, the opacity entry is the first.
    EXPECT_TRUE(child<QCheckBox>(page, "cbOverruleStatus")->isChecked());
    page.readFrom(withProperties({}));
    page.readFrom(withProperties({ { "HideLostTargetAge", 60 }, { "Opacity", 64 } }));
    LayerSettings out;
    page.writeTo(out);
    EXPECT_EQ(out.properties.value("MarkLostTargetAge").toInt(), 1200);
    EXPECT_EQ(out.properties.value("HideLostTargetAge").toInt(), 1800);
    EXPECT_TRUE(out.properties.value("OverruleStatusOnSOG").toBool());
    EXPECT_DOUBLE_EQ(out.properties.value("OverruleSOG").toDouble(), 2.5);
    EXPECT_EQ(out.properties.value("Opacity").toInt(), 255);
}

TEST(TargetLayerSettingsWidgetTest, UncheckingOverruleDisablesTheSpeedButKeepsItsValue)
{
    TargetLayerSettingsWidget page;
    auto *check = child<QCheckBox>(page, "cbOverruleStatus");
    auto *speed = child<QDoubleSpinBox>(page, "spSOG");
    auto *label = child<QLabel>(page, "lbSOG");
    EXPECT_FALSE(speed->isEnabled());
    EXPECT_DOUBLE_EQ(speed->value(), 0.1);
    page.show();
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_TRUE(speed->isEnabled());
    EXPECT_TRUE(label->isEnabled());
    speed->setValue(3.4);
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_FALSE(speed->isEnabled());
    EXPECT_FALSE(label->isEnabled());
    LayerSettings out;
    page.writeTo(out);
    EXPECT_FALSE(out.properties.value("OverruleStatusOnSOG").toBool());
    EXPECT_DOUBLE_EQ(out.properties.value("OverruleSOG").toDouble(), 3.4);
    EXPECT_EQ(page.layerKind(), 11);
    EXPECT_FALSE(Tvl::Testing::screenshot(page, "target_layer_settings").isNull());
}
