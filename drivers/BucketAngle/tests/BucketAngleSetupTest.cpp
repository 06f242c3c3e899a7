/*
 * Checks how the driver settings and the online state are read from and written to variant maps.
 * Two kinds of missing data are kept apart: a map without its deciding key makes fromMap return
 * false and loads the defaults, while a map that has the key is accepted and its absent entries
 * are filled by rules of their own. Round trips then confirm that what toMap writes, fromMap
 * restores.
 */
#include "BucketAngleSetup.h"
#include "BucketAngleOnlineState.h"

#include <gtest/gtest.h>

TEST(BucketAngleSetupTest, EmptyMapLoadsTheDefaults)
{
    BucketAngleSetup setup;
    // Set away from the defaults first, so the test proves that a failed load also resets the old
    // type and drops the extra shape.
    setup.Type = 3;
    setup.shapes.append(ShapeParameters());
    EXPECT_FALSE(setup.fromMap({}));
    EXPECT_EQ(setup.Type, 0);
    EXPECT_EQ(setup.InputID, 0);
    EXPECT_EQ(setup.ShapeSelObsID, 0);
    EXPECT_EQ(setup.StickObjectID, 0);
    ASSERT_EQ(setup.shapeCount(), 1);
    EXPECT_EQ(setup.shapes[0], ShapeParameters());
    EXPECT_DOUBLE_EQ(setup.shapes[0].DGMin, 2.608);
    EXPECT_TRUE(setup.FlowCalMinActive);
    EXPECT_TRUE(setup.FlowCalMaxActive);
    EXPECT_DOUBLE_EQ(setup.DistanceThreshold, 0.02);
    EXPECT_DOUBLE_EQ(setup.SteadyPeriod, 1.0);
    EXPECT_DOUBLE_EQ(setup.MaxFluctuation, 2.0);
}

TEST(BucketAngleSetupTest, TypeWithoutFlowKeysReadsZeros)
{
    BucketAngleSetup setup;
    // Type alone makes the map count as stored settings. The absent flow keys then read as false
    // and 0, not as the defaults of true, 0.02, 1.0 and 2.0.
    ASSERT_TRUE(setup.fromMap({ { QStringLiteral("Type"), 2 } }));
    EXPECT_FALSE(setup.FlowCalMinActive);
    EXPECT_FALSE(setup.FlowCalMaxActive);
    EXPECT_DOUBLE_EQ(setup.DistanceThreshold, 0.0);
    EXPECT_DOUBLE_EQ(setup.SteadyPeriod, 0.0);
    EXPECT_DOUBLE_EQ(setup.MaxFluctuation, 0.0);
    EXPECT_TRUE(setup.isFlowType());
}

TEST(BucketAngleSetupTest, OlderSingleShapeKeys)
{
    BucketAngleSetup setup;
    // Without ParamCount the shape comes from the unprefixed keys. AB is absent and becomes 0,
    // whereas HorEX and the fields after it are not among those keys and keep their defaults.
    ASSERT_TRUE(setup.fromMap({ { QStringLiteral("Type"), 1 }, { QStringLiteral("AF"), 6.0 },
        { QStringLiteral("DGMax"), 4.0 }, { QStringLiteral("AEToArmAngle"), 2.0 } }));
    ASSERT_EQ(setup.shapeCount(), 1);
    const ShapeParameters &shape = setup.shapes[0];
    EXPECT_DOUBLE_EQ(shape.AF, 6.0);
    EXPECT_DOUBLE_EQ(shape.AB, 0.0);
    EXPECT_DOUBLE_EQ(shape.DGMax, 4.0);
    EXPECT_DOUBLE_EQ(shape.AEToArmAngle, 2.0);
    EXPECT_TRUE(shape.name.isEmpty());
    EXPECT_DOUBLE_EQ(shape.HorEX, 0.3);
    EXPECT_DOUBLE_EQ(shape.VerEX, 1.5);
    EXPECT_DOUBLE_EQ(shape.HorGX, 0.3);
    EXPECT_DOUBLE_EQ(shape.VerGX, 0.5);
    EXPECT_DOUBLE_EQ(shape.ExtraScaleFactor, 1.0);
}

TEST(BucketAngleSetupTest, ShapeCounts)
{
    BucketAngleSetup setup;
    // A count of 0 still leaves one default shape, so index 0 stays usable.
    ASSERT_TRUE(
        setup.fromMap({ { QStringLiteral("Type"), 2 }, { QStringLiteral("ParamCount"), 0 } }));
    ASSERT_EQ(setup.shapeCount(), 1);
    EXPECT_EQ(setup.shapes[0], ShapeParameters());

    // Prefixes count from 1, so P1_ fills shapes[0]. The third shape has no keys at all and reads
    // HorEX as 0, not 0.3, because a prefixed shape takes no struct defaults.
    ASSERT_TRUE(setup.fromMap({ { QStringLiteral("Type"), 2 }, { QStringLiteral("ParamCount"), 3 },
        { QStringLiteral("P1_ExtraScaleFactor"), 0.5 }, { QStringLiteral("P2_Name"), "Two" } }));
    ASSERT_EQ(setup.shapeCount(), 3);
    EXPECT_DOUBLE_EQ(setup.shapes[0].ExtraScaleFactor, 0.5);
    EXPECT_EQ(setup.shapes[1].name, QStringLiteral("Two"));
    EXPECT_DOUBLE_EQ(setup.shapes[1].ExtraScaleFactor, 1.0);
    EXPECT_DOUBLE_EQ(setup.shapes[1].AF, 0.0);
    EXPECT_DOUBLE_EQ(setup.shapes[2].HorEX, 0.0);
}

TEST(BucketAngleSetupTest, RoundTripKeepsNames)
{
    BucketAngleSetup setup;
    setup.Type = 3;
    setup.InputID = -12;
    setup.ShapeSelObsID = 5;
    setup.StickObjectID = 7;
    setup.shapes[0].name = QStringLiteral("Small");
    ShapeParameters big;
    big.name = QStringLiteral("Big");
    big.DGMax = 5.5;
    big.ExtraScaleFactor = 0.25;
    setup.shapes.append(big);
    // FlowCalMinActive stays true, so mixing up the two flags would show.
    setup.FlowCalMaxActive = false;
    setup.DistanceThreshold = 0.05;
    setup.SteadyPeriod = 2.5;
    setup.MaxFluctuation = 0.1;

    const QVariantMap map = setup.toMap();
    EXPECT_EQ(map.value(QStringLiteral("P2_Name")).toString(), QStringLiteral("Big"));
    EXPECT_EQ(map.value(QStringLiteral("ParamCount")).toInt(), 2);
    BucketAngleSetup read;
    ASSERT_TRUE(read.fromMap(map));
    EXPECT_TRUE(read == setup);
    // Writing the loaded setup again must give the identical map, which also covers keys that the
    // comparison of setups might not.
    EXPECT_EQ(read.toMap(), map);
}

TEST(BucketAngleSetupTest, ShapeOutsideTheListIsTheDefault)
{
    BucketAngleSetup setup;
    // Differs from the default 5.713, so the stored shape can't be mistaken for the fallback
    // returned for -1 and 1.
    setup.shapes[0].AF = 9.0;
    EXPECT_DOUBLE_EQ(setup.shapeParameters(0).AF, 9.0);
    EXPECT_EQ(setup.shapeParameters(-1), ShapeParameters());
    EXPECT_EQ(setup.shapeParameters(1), ShapeParameters());
}

TEST(BucketAngleSetupTest, OnlineState)
{
    BucketAngleOnlineState state;
    state.LocalCmO = 3.0;
    // LocalCmO is the deciding key here: without it the given LastShapeIndex of 2 is ignored and
    // the earlier 3.0 is reset.
    EXPECT_FALSE(state.fromMap({ { QStringLiteral("LastShapeIndex"), 2 } }));
    EXPECT_DOUBLE_EQ(state.LocalCmO, 0.0);
    EXPECT_EQ(state.LastShapeIndex, 0);
    EXPECT_EQ(state.CalibrateAcquireCount, 10);

    // With the key present the load succeeds, and the missing acquire count still reads as 10, not
    // 0.
    ASSERT_TRUE(state.fromMap({ { QStringLiteral("LocalCmO"), -1.5 } }));
    EXPECT_DOUBLE_EQ(state.LocalCmO, -1.5);
    EXPECT_EQ(state.CalibrateAcquireCount, 10);
    state.LastShapeIndex = 2;
    state.LastCalibrationTime = 1700000000.0;
    BucketAngleOnlineState read;
    ASSERT_TRUE(read.fromMap(state.toMap()));
    // Comparing the maps covers every stored entry without naming each field.
    EXPECT_EQ(read.toMap(), state.toMap());
}
