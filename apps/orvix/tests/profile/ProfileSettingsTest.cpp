#include "displays/profile/sProfileSettings.h"

#include <gtest/gtest.h>

using namespace Display;

TEST(ProfileSettingsTest, EmptyMapGivesTheDefaults)
{
    sProfileSettings s;
    s.viewPoint = 32;
    s.profiles.clear();
    EXPECT_FALSE(s.load({}));
    EXPECT_EQ(s, sProfileSettings());
    ASSERT_EQ(s.profiles.size(), 2u);
    EXPECT_EQ(s.profiles[0].type, 0);
    EXPECT_EQ(s.profiles[0].lineColor, QColor("#008000"));
    EXPECT_EQ(s.profiles[0].fillPattern, int(Qt::CrossPattern));
    EXPECT_EQ(s.profiles[1].type, 4);
    EXPECT_EQ(s.profiles[1].fillColor, QColor("#0000ff"));
    EXPECT_EQ(s.profiles[1].fillPattern, 0);
    EXPECT_EQ(s.viewPoint, 4);
    EXPECT_EQ(s.trackingTolerance, 25);
}

TEST(ProfileSettingsTest, ViewPointAloneReadsZeros)
{
    sProfileSettings s;
    EXPECT_TRUE(s.load({ { QStringLiteral("ViewPoint"), 2 } }));
    EXPECT_EQ(s.viewPoint, 2);
    EXPECT_FALSE(s.tracking);
    EXPECT_FALSE(s.orthoScale);
    EXPECT_FALSE(s.drawDredgeBlade);
    EXPECT_EQ(s.trackingTolerance, 0);
    EXPECT_EQ(s.dredgeShapeDrawMode, 0);
    EXPECT_TRUE(s.profiles.empty());
    EXPECT_TRUE(s.cables.empty());
    EXPECT_TRUE(s.measurements.empty());
}

TEST(ProfileSettingsTest, ReferenceFromOlderKey)
{
    struct Case
    {
        QVariantMap map;
        int expected;
    };
    const Case cases[] = {
        { { { "ViewPoint", 4 }, { "ReferenceOffsetLocation", 12 } }, 12 },
        { { { "ViewPoint", 4 }, { "ReferenceOffsetLocation", 12 }, { "ReferenceID", -3 } }, -3 },
        { { { "ViewPoint", 4 } }, 0 },
    };
    for (const Case &c : cases) {
        sProfileSettings s;
        s.load(c.map);
        EXPECT_EQ(s.referenceId, c.expected);
    }
    // Never written back under the old key.
    sProfileSettings s;
    s.referenceId = 12;
    QVariantMap map;
    s.save(map);
    EXPECT_FALSE(map.contains(QStringLiteral("ReferenceOffsetLocation")));
    EXPECT_EQ(map.value(QStringLiteral("ReferenceID")).toInt(), 12);
}

TEST(ProfileSettingsTest, HiddenVehiclesAreWrittenAscending)
{
    sProfileSettings s;
    s.hiddenVehicles = { 7, 3 };
    QVariantMap map;
    s.save(map);
    EXPECT_EQ(map.value(QStringLiteral("HiddenVehicleCount")).toInt(), 2);
    EXPECT_EQ(map.value(QStringLiteral("HiddenVehicle1")).toInt(), 3);
    EXPECT_EQ(map.value(QStringLiteral("HiddenVehicle2")).toInt(), 7);
    EXPECT_FALSE(s.isVehicleVisible(7));
    EXPECT_TRUE(s.isVehicleVisible(4));
}

TEST(ProfileSettingsTest, SaveAndLoadGiveTheSameRecord)
{
    sProfileSettings s;
    s.viewPoint = 32;
    s.refBearingId = 2;
    s.referenceId = -5;
    s.hiddenVehicles = { 9 };
    s.dredgeShapeDrawMode = 1;
    s.tracking = false;
    s.trackingTolerance = 40;
    s.drawDredgeBlade = true;
    sProfileLayer safety;
    safety.type = sProfileLayer::SafetyLine;
    safety.manualRef = -12.5;
    safety.lineColor = QColor(10, 20, 30, 64);
    s.profiles.push_back(safety);
    sProfileCable cable;
    cable.fromLocationId = 3;
    cable.toLocationId = 8;
    cable.lineWidth = 4;
    s.cables.push_back(cable);
    sProfileMeas meas;
    meas.offsetHor = 20;
    meas.offsetVer = 10;
    meas.fromType = 2;
    meas.fromId = 5;
    s.measurements.push_back(meas);
    QVariantMap map;
    map[QStringLiteral("Unrelated")] = 1;
    s.save(map);
    EXPECT_TRUE(map.contains(QStringLiteral("Unrelated")));
    EXPECT_TRUE(map.contains(QStringLiteral("Meas1-Offsetver")));
    EXPECT_EQ(map.value(QStringLiteral("Profile3-ManualRef")).toDouble(), -12.5);
    sProfileSettings read;
    EXPECT_TRUE(read.load(map));
    EXPECT_EQ(read, s);
    read.measurements[0].textColor = Qt::red;
    EXPECT_NE(read, s);
}

TEST(ProfileSettingsTest, OlderLayerTypeOneAndColourTexts)
{
    const QVariantMap map { { "ViewPoint", 4 }, { "ProfileCount", 2 }, { "Profile1-Type", 1 },
        { "Profile1-SourceIndex", 0 }, { "Profile1-LineColor", QStringLiteral("red") },
        { "Profile2-Type", 3 }, { "Profile2-SourceIndex", 2 } };
    sProfileSettings s;
    s.load(map);
    ASSERT_EQ(s.profiles.size(), 2u);
    EXPECT_EQ(s.profiles[0].type, 0);
    EXPECT_EQ(s.profiles[0].sourceIndex, 1);
    EXPECT_EQ(s.profiles[0].lineColor, QColor(Qt::red));
    EXPECT_FALSE(s.profiles[0].fillColor.isValid());
    EXPECT_EQ(s.profiles[1].type, 3);
    EXPECT_EQ(s.profiles[1].sourceIndex, 2);
}

TEST(ProfileSettingsTest, DamagedCountsReadNoMoreThanTheMapHolds)
{
    const QVariantMap map { { "ViewPoint", 4 }, { "ProfileCount", 2147483647 },
        { "CableCount", -4 }, { "MeasCount", 1 }, { "HiddenVehicleCount", 2147483647 } };
    sProfileSettings s;
    s.load(map);
    EXPECT_LE(s.profiles.size(), size_t(map.size()));
    EXPECT_TRUE(s.cables.empty());
    EXPECT_EQ(s.measurements.size(), 1u);
    EXPECT_LE(s.hiddenVehicles.size(), 1u);
}

TEST(ProfileSettingsTest, ViewPointRelation)
{
    struct Case
    {
        int viewPoint;
        int lineView;
        int expected;
    };
    const Case cases[] = { { 4, 4, 1 }, { 4, 32, -1 }, { 4, 1, 0 }, { 4, 2, 0 }, { 16, 16, 1 },
        { 16, 2, -1 }, { 16, 1, -2 }, { 2, 1, -2 }, { 32, 4, -1 } };
    for (const Case &c : cases) {
        sProfileSettings s;
        s.viewPoint = c.viewPoint;
        EXPECT_EQ(s.viewPointRelation(c.lineView), c.expected) << c.viewPoint << " " << c.lineView;
    }
}
