/*
 * Checks how the 3D display settings pass through a QVariantMap in both directions: which key a
 * map needs to be accepted, that a written map reads back equal, and what absent or unusable
 * values turn into. Each test builds its own record and map, so no state is shared.
 */
#include "display3d/D3DSettings.h"

#include <gtest/gtest.h>

TEST(D3DSettings, MapWithoutTrackingItemKeepsTheDefaults)
{
    D3DSettings settings;
    // Moved off the default of 60, so the checks can tell a record that was reset from one that
    // was merely left alone.
    settings.maxAge = 5;
    QVariantMap map;
    map.insert(QStringLiteral("MaxPointsInBuffer"), 7);
    EXPECT_FALSE(settings.fromVariantMap(map));
    EXPECT_EQ(settings, D3DSettings());
    EXPECT_EQ(settings.maxPointsInBuffer, 500000);
    EXPECT_EQ(settings.maxAge, 60);
    EXPECT_DOUBLE_EQ(settings.zScale, 1.0);
}

TEST(D3DSettings, RoundTripAndKeys)
{
    D3DSettings settings;
    // Unsorted on purpose: the numbered keys start at 1 and come out ascending, so 2 is under
    // HiddenVehicle1 and 7 under HiddenVehicle3.
    settings.hiddenVehicles = {7, 2, 5};
    settings.disabledSystems = {30, 10};
    settings.trackingItemId = -10;
    settings.zScale = 2.5;
    settings.colorMapInverted = true;
    settings.bathyRange = {-12.5, 3.0};
    settings.beamFanColor = QColor(10, 20, 30);
    const QVariantMap map = settings.toVariantMap();
    EXPECT_EQ(map.value("HiddenVehicleCount").toInt(), 3);
    EXPECT_EQ(map.value("HiddenVehicle1").toInt(), 2);
    EXPECT_EQ(map.value("HiddenVehicle3").toInt(), 7);
    EXPECT_EQ(map.value("DisabledESSystem1").toInt(), 10);
    // QVariantMap keys are case sensitive, so this spelling with a small i is part of the stored
    // format.
    EXPECT_TRUE(map.value("ColorMapinverted").toBool());
    EXPECT_DOUBLE_EQ(map.value("BathyMin").toDouble(), -12.5);
    EXPECT_TRUE(map.contains("QualityMax"));
    D3DSettings back;
    EXPECT_TRUE(back.fromVariantMap(map));
    EXPECT_EQ(back, settings);
}

TEST(D3DSettings, MissingKeysReadAsZeroButScaleAndIntervalStayUsable)
{
    QVariantMap map;
    map.insert(QStringLiteral("TrackingItemID"), 3);
    D3DSettings settings;
    ASSERT_TRUE(settings.fromVariantMap(map));
    EXPECT_EQ(settings.trackingItemId, 3);
    EXPECT_EQ(settings.maxPointsInBuffer, 0);
    EXPECT_FALSE(settings.trackingEnabled);
    EXPECT_FALSE(settings.underflowColor.isValid());
    // A zero scale would divide by zero, a zero interval be a modulo by zero.
    EXPECT_DOUBLE_EQ(settings.zScale, 1.0);
    EXPECT_EQ(settings.beamFanDrawInterval, 1);
    // A negative scale is replaced by 1.0 just like a missing one, while the interval of 4 is
    // taken over.
    map.insert(QStringLiteral("ZScale"), -2.0);
    map.insert(QStringLiteral("BeamFanDrawInterval"), 4);
    ASSERT_TRUE(settings.fromVariantMap(map));
    EXPECT_DOUBLE_EQ(settings.zScale, 1.0);
    EXPECT_EQ(settings.beamFanDrawInterval, 4);
}
