#include "GrabDredgingSettings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Dredging::GrabDefinition grabNamed(const QString &name)
{
    Dredging::GrabDefinition grab;
    grab.resetToDefault();
    grab.setDescription(name);
    return grab;
}

} // namespace

TEST(GrabDredgingSettingsTest, EmptyMapReadsAsDefaults)
{
    GrabDredgingSettings settings;
    settings.frontWinchMode = 2;
    settings.grabDefinitions << grabNamed(QStringLiteral("X"));
    EXPECT_FALSE(settings.readFromMap({}));
    EXPECT_EQ(settings.frontWinchMode, 0);
    EXPECT_EQ(settings.backWinchMode, 0);
    EXPECT_DOUBLE_EQ(settings.frontSheaveDiameter, 0.75);
    EXPECT_DOUBLE_EQ(settings.backSheaveDiameter, 0.75);
    EXPECT_EQ(settings.correction.method, 1);
    EXPECT_TRUE(settings.correction.table.isEmpty());
    EXPECT_TRUE(settings.grabDefinitions.isEmpty());
    EXPECT_EQ(settings.visiblePanels(), (QSet<int> { 1, 2, 3, 4 }));
}

TEST(GrabDredgingSettingsTest, MissingKeysAfterTheModeReadAsZero)
{
    GrabDredgingSettings settings;
    ASSERT_TRUE(settings.readFromMap(
        { { QStringLiteral("WinchFrontMode"), 1 }, { QStringLiteral("ShowInfoGb"), false } }));
    EXPECT_DOUBLE_EQ(settings.frontSheaveDiameter, 0.0);
    EXPECT_TRUE(settings.showInfoGroup); // the flags need "ShowGrabSelection"
    EXPECT_EQ(settings.correction.method, 1);
}

TEST(GrabDredgingSettingsTest, ComputationCases)
{
    const struct
    {
        int front, back, expected;
    } cases[] = { { 0, 0, 0 }, { 1, 0, 1 }, { 0, 1, 2 }, { 1, 2, 3 }, { 2, 1, 4 }, { 1, 1, 5 },
        { 0, 2, 6 }, { 2, 0, 6 }, { 2, 2, 7 }, { 3, 1, 0 }, { 1, -1, 0 } };
    for (const auto &c : cases) {
        GrabDredgingSettings settings;
        settings.frontWinchMode = c.front;
        settings.backWinchMode = c.back;
        EXPECT_EQ(settings.computationCase(), c.expected) << c.front << "," << c.back;
    }
}

TEST(GrabDredgingSettingsTest, BrokenDefinitionIsDropped)
{
    GrabDredgingSettings settings;
    ASSERT_TRUE(settings.readFromMap(
        { { QStringLiteral("WinchFrontMode"), 1 }, { QStringLiteral("GrabDefCount"), 3 },
            { QStringLiteral("GrabDef1"), grabNamed(QStringLiteral("First")).toLine() },
            { QStringLiteral("GrabDef2"), QStringLiteral("Description Broken,A 1") },
            { QStringLiteral("GrabDef3"), grabNamed(QStringLiteral("Third")).toLine() } }));
    ASSERT_EQ(settings.grabDefinitions.size(), 2);
    EXPECT_EQ(settings.grabDefinitions[0].description(), QStringLiteral("First"));
    EXPECT_EQ(settings.grabDefinitions[1].description(), QStringLiteral("Third"));
}

TEST(GrabDredgingSettingsTest, WriteAndReadBack)
{
    GrabDredgingSettings settings;
    settings.frontWinchMode = 1;
    settings.frontWinchLocation = 11;
    settings.frontWireObservation = 12;
    settings.backWinchMode = 2;
    settings.backWinchLocation = 13;
    settings.backWireObservation = 14;
    settings.frontSheaveUsed = true;
    settings.frontSheaveLocation = 15;
    settings.frontSheaveDiameter = 1.25;
    settings.backSheaveUsed = true;
    settings.backSheaveLocation = 16;
    settings.backSheaveDiameter = 0.5;
    settings.grabShellVehicleId = 17;
    settings.calibrationLocation = 18;
    settings.setVisiblePanels({ 2, 4 });
    settings.correction.method = 2;
    settings.correction.table[30.0] = { 0.1, 0.2 };
    settings.correction.table[-5.0] = { 0.3, 0.4 };
    // A description as an older file or a paste might bring it.
    settings.grabDefinitions << grabNamed(QStringLiteral("Grab one")) << grabNamed("Two");

    const QVariantMap map = settings.writeToMap();
    EXPECT_EQ(map.value(QStringLiteral("WLCTableEntryAngle1")).toDouble(), -5.0);
    EXPECT_EQ(map.value(QStringLiteral("WLCTableEntryAngle2")).toDouble(), 30.0);
    EXPECT_EQ(map.value(QStringLiteral("GrabDefCount")).toInt(), 2);

    GrabDredgingSettings read;
    ASSERT_TRUE(read.readFromMap(map));
    EXPECT_EQ(read.writeToMap(), map);
    EXPECT_EQ(read.visiblePanels(), (QSet<int> { 2, 4 }));
    ASSERT_EQ(read.grabDefinitions.size(), 2);
    EXPECT_EQ(read.grabDefinitions[0].description(), QStringLiteral("Grab_one"));
    EXPECT_EQ(read.correction.table.value(-5.0), qMakePair(0.3, 0.4));
}

TEST(GrabDredgingSettingsTest, SameTableAngleLaterEntryWins)
{
    GrabDredgingSettings settings;
    ASSERT_TRUE(settings.readFromMap(
        { { QStringLiteral("WinchFrontMode"), 1 }, { QStringLiteral("WLCSetupMethod"), 2 },
            { QStringLiteral("WLCTableCount"), 3 }, { QStringLiteral("WLCTableEntryAngle1"), 10.0 },
            { QStringLiteral("WLCTableEntryCorFront1"), 0.05 },
            { QStringLiteral("WLCTableEntryAngle2"), 0.0 },
            { QStringLiteral("WLCTableEntryCorFront2"), 0.1 },
            { QStringLiteral("WLCTableEntryAngle3"), 10.0 },
            { QStringLiteral("WLCTableEntryCorFront3"), 0.07 } }));
    ASSERT_EQ(settings.correction.table.size(), 2);
    EXPECT_DOUBLE_EQ(settings.correction.table.value(10.0).first, 0.07);
    const QVariantMap map = settings.writeToMap();
    EXPECT_DOUBLE_EQ(map.value(QStringLiteral("WLCTableEntryAngle1")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(map.value(QStringLiteral("WLCTableEntryCorFront2")).toDouble(), 0.07);
}

TEST(GrabDredgingSettingsTest, SheaveCorrection)
{
    WireLengthCorrectionSettings correction;
    // Quarter turn of a 0.75 m sheave's circumference per 90 deg: 30 deg is pi x 0.75 / 12.
    const QPair<double, double> turned = correction.correctionFor(30.0, 60.0, 0.75);
    EXPECT_NEAR(turned.first, 0.19635, 5e-6);
    EXPECT_DOUBLE_EQ(turned.first, turned.second);
    EXPECT_EQ(correction.correctionFor(42.0, 42.0, 0.75), qMakePair(0.0, 0.0));
    correction.method = 0;
    EXPECT_EQ(correction.correctionFor(30.0, 60.0, 0.75), qMakePair(0.0, 0.0));
}

TEST(GrabDredgingSettingsTest, TableCorrection)
{
    WireLengthCorrectionSettings correction;
    correction.method = 2;
    EXPECT_EQ(correction.correctionFor(5.0, 0.0, 0.0), qMakePair(0.0, 0.0));
    correction.table[10.0] = { 0.05, 0.04 };
    EXPECT_EQ(correction.correctionFor(-50.0, 0.0, 0.0), qMakePair(0.05, 0.04));
    correction.table[0.0] = { 0.1, 0.0 };
    correction.table[20.0] = { 0.2, 0.0 };
    const struct
    {
        double angle, front, back;
    } cases[] = { { -5.0, 0.1, 0.0 }, { 0.0, 0.1, 0.0 }, { 5.0, 0.075, 0.02 }, { 10.0, 0.05, 0.04 },
        { 15.0, 0.125, 0.02 }, { 20.0, 0.2, 0.0 }, { 90.0, 0.2, 0.0 } };
    for (const auto &c : cases) {
        const QPair<double, double> got = correction.correctionFor(c.angle, 0.0, 0.0);
        EXPECT_NEAR(got.first, c.front, 1e-12) << c.angle;
        EXPECT_NEAR(got.second, c.back, 1e-12) << c.angle;
    }
}
