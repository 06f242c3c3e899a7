#include "PolarisControlSettings.h"
#include "PolarisSetup.h"
#include "PolarisSetupWidget.h"

#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

TEST(PolarisSetupTest, MapsWithDefaultsForMissingKeys)
{
    PolarisSetup setup;
    EXPECT_TRUE(setup.usePps);
    EXPECT_TRUE(setup.removeSurveyFromMemory);
    EXPECT_DOUBLE_EQ(setup.threadUsage, 0.75);
    setup.threadUsage = 0.3;
    EXPECT_FALSE(setup.fromMap({ { QStringLiteral("ThreadUsage"), 0.9 } }));
    EXPECT_DOUBLE_EQ(setup.threadUsage, 0.3);
    ASSERT_TRUE(setup.fromMap({ { QStringLiteral("UsePPS"), true } }));
    EXPECT_TRUE(setup.usePps);
    EXPECT_FALSE(setup.removeSurveyFromMemory);
    EXPECT_DOUBLE_EQ(setup.threadUsage, 0.0);
    const QVariantMap map = PolarisSetup().toMap();
    EXPECT_EQ(map.size(), 3);
    EXPECT_EQ(map.value(QStringLiteral("RemoveSurveyFromMemory")).type(), QVariant::Bool);
    EXPECT_EQ(map.value(QStringLiteral("ThreadUsage")).type(), QVariant::Double);
}

TEST(PolarisControlSettingsTest, MapsWithZeroForMissingKeys)
{
    PolarisControlSettings settings;
    settings.pulseRate = 50;
    EXPECT_FALSE(settings.fromMap({}));
    EXPECT_EQ(settings.pulseRate, 50);
    ASSERT_TRUE(settings.fromMap({ { QStringLiteral("PulseRate"), 200 } }));
    EXPECT_EQ(settings.pulseRate, 200);
    EXPECT_EQ(settings.scanResolution, 0);
    EXPECT_EQ(settings.scanMode, 0);
    EXPECT_EQ(settings.returnMode, 0);
    EXPECT_EQ(settings.horSpeed, 0.0);
    EXPECT_EQ(settings.verStartAngle, 0.0);
    EXPECT_EQ(settings.verStopAngle, 0.0);
    EXPECT_EQ(settings.attenuator, 0);

    const QVariantMap map = PolarisControlSettings().toMap();
    EXPECT_EQ(map.size(), 10);
    EXPECT_EQ(map.value(QStringLiteral("PulseRate")).type(), QVariant::Int);
    EXPECT_EQ(map.value(QStringLiteral("ScanResolution")).toInt(), 60);
    EXPECT_EQ(map.value(QStringLiteral("VerStartAngle")).type(), QVariant::Double);
    EXPECT_EQ(map.value(QStringLiteral("VerStartAngle")).toDouble(), -45.0);
    EXPECT_EQ(map.value(QStringLiteral("VerStopAngle")).toDouble(), 75.0);
    PolarisControlSettings back;
    back.fromMap(map);
    EXPECT_EQ(back.toMap(), map);
}

TEST(PolarisControlSettingsTest, GalvoSpeedFromTheVerticalWidthAndDensity)
{
    // Defaults: half width 60, base 860 / 60 = 14.33 -> 14, 60 % -> 8.
    struct Case
    {
        double start;
        double stop;
        int density;
        int speed;
    };
    const std::vector<Case> cases = {
        { -45, 75, 60, 8 },
        { -45, 75, 100, 14 },
        { -45, 75, 20, 2 },
        // Half width 10: base 86, 40 % -> 34.4 -> 34.
        { -10, 10, 40, 34 },
        { 10, 10, 60, 0 },
    };
    for (const Case &c : cases) {
        PolarisControlSettings settings;
        settings.verStartAngle = c.start;
        settings.verStopAngle = c.stop;
        settings.scanResolution = c.density;
        EXPECT_EQ(settings.computeGalvoSpeed(), c.speed) << c.start << " " << c.density;
        EXPECT_EQ(settings.hasVerticalExtent(), c.start != c.stop);
    }
}

TEST(PolarisControlSettingsTest, PresetsMatchExactly)
{
    struct Case
    {
        double start;
        double stop;
        int horizontal;
        int vertical;
    };
    const std::vector<Case> cases = {
        { 0, 360, 1, 6 },
        { 0, 0, 2, 6 },
        { 90, 90, 3, 6 },
        { 180, 180, 4, 6 },
        { 270, 270, 5, 6 },
        { 10, 200, 6, 6 },
        { -45, 75, 6, 1 },
        { 0, 75, 6, 2 },
        { -10, 10, 6, 3 },
        { -45, 0, 6, 4 },
        { -20, 45, 6, 5 },
        { -20, 40, 6, 6 },
    };
    for (const Case &c : cases) {
        PolarisControlSettings settings;
        settings.horStartAngle = settings.verStartAngle = c.start;
        settings.horStopAngle = settings.verStopAngle = c.stop;
        EXPECT_EQ(settings.horizontalPreset(), c.horizontal) << c.start << ".." << c.stop;
        EXPECT_EQ(settings.verticalPreset(), c.vertical) << c.start << ".." << c.stop;
    }

    const std::vector<std::tuple<int, double, double>> applied = { { 1, -45, 75 }, { 2, 0, 75 },
        { 3, -10, 10 }, { 4, -45, 0 }, { 5, -20, 45 }, { 6, -45, 75 }, { 0, -45, 75 },
        { 99, -45, 75 } };
    for (const auto &[preset, start, stop] : applied) {
        PolarisControlSettings settings;
        settings.verStartAngle = 3;
        settings.verStopAngle = 4;
        settings.applyVerticalPreset(preset);
        EXPECT_EQ(settings.verStartAngle, start) << preset;
        EXPECT_EQ(settings.verStopAngle, stop) << preset;
    }
}

class ScriptedPolarisSetupWidget : public PolarisSetupWidget
{
public:
    bool answer = false;
    int asked = 0;

protected:
    bool askLoadDefaults() override
    {
        ++asked;
        return answer;
    }
};

TEST(PolarisSetupWidgetTest, LoadsRoundsAndStoresTheWholeMap)
{
    ScriptedPolarisSetupWidget widget;
    EXPECT_EQ(widget.windowTitle(), QStringLiteral("Polaris Device"));
    EXPECT_FALSE(widget.windowIcon().isNull());
    EXPECT_EQ(widget.threadUsageSlider()->minimum(), 20);
    EXPECT_EQ(widget.threadUsageSlider()->maximum(), 100);

    struct Case
    {
        QVariantMap stored;
        bool pps;
        bool remove;
        int slider;
    };
    const std::vector<Case> cases = {
        // Another driver's map: the defaults.
        { { { QStringLiteral("Other"), 1 } }, true, true, 75 },
        { { { QStringLiteral("UsePPS"), false }, { QStringLiteral("ThreadUsage"), 0.755 } }, false,
            false, 76 },
        { { { QStringLiteral("UsePPS"), true }, { QStringLiteral("RemoveSurveyFromMemory"), true },
              { QStringLiteral("ThreadUsage"), 0.1 } },
            true, true, 20 },
    };
    for (const Case &c : cases) {
        sDriverSettings settings;
        settings.detailedSettings = c.stored;
        widget.load(1, &settings, SurveyConfiguration());
        EXPECT_EQ(widget.usePpsBox()->isChecked(), c.pps);
        EXPECT_EQ(widget.removeSurveyBox()->isChecked(), c.remove);
        EXPECT_EQ(widget.threadUsageSlider()->value(), c.slider);
    }

    widget.threadUsageSlider()->setValue(20);
    sDriverSettings settings;
    settings.detailedSettings = { { QStringLiteral("Other"), 1 } };
    widget.store(&settings);
    EXPECT_EQ(settings.detailedSettings.size(), 3);
    EXPECT_FALSE(settings.detailedSettings.contains(QStringLiteral("Other")));
    EXPECT_DOUBLE_EQ(settings.detailedSettings.value(QStringLiteral("ThreadUsage")).toDouble(), 0.2);
    EXPECT_TRUE(settings.detailedSettings.value(QStringLiteral("UsePPS")).toBool());
    bool ok = false;
    widget.validate(ok);
    EXPECT_TRUE(ok);
}

TEST(PolarisSetupWidgetTest, DefaultShowsTheDefaultsOnlyOnYes)
{
    ScriptedPolarisSetupWidget widget;
    widget.usePpsBox()->setChecked(false);
    widget.removeSurveyBox()->setChecked(false);
    widget.threadUsageSlider()->setValue(30);
    widget.defaultButton()->click();
    EXPECT_EQ(widget.asked, 1);
    EXPECT_FALSE(widget.usePpsBox()->isChecked());
    EXPECT_EQ(widget.threadUsageSlider()->value(), 30);
    widget.answer = true;
    widget.defaultButton()->click();
    EXPECT_TRUE(widget.usePpsBox()->isChecked());
    EXPECT_TRUE(widget.removeSurveyBox()->isChecked());
    EXPECT_EQ(widget.threadUsageSlider()->value(), 75);
}

} // namespace
