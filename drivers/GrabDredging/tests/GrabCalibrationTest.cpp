#include "GrabCalibrationCollection.h"

#include <gtest/gtest.h>

TEST(GrabCalibrationTest, MapFormIsNumberedInNameOrder)
{
    GrabCalibrationCollection collection;
    collection.getOrCreate(QStringLiteral("B"))->closed.time = 2.0;
    GrabCalibration *a = collection.getOrCreate(QStringLiteral("A"));
    a->closed.time = 1.0;
    a->closed.referenceHeight = -3.5;
    a->closed.positions[0].offsetId = 7;
    a->closed.positions[0].isReference = true;
    a->closed.positions[4].height = 12.25;
    a->open.backWireLength = 33.0;

    const QVariantMap map = collection.toMap();
    EXPECT_EQ(map.value(QStringLiteral("C1_GrabName")).toString(), QStringLiteral("A"));
    EXPECT_EQ(map.value(QStringLiteral("C2_GrabName")).toString(), QStringLiteral("B"));
    EXPECT_EQ(map.value(QStringLiteral("C1_CalClosed__Position1LocationID")).toInt(), 7);
    EXPECT_TRUE(map.value(QStringLiteral("C1_CalClosed__Position1IsCOG")).toBool());
    EXPECT_DOUBLE_EQ(map.value(QStringLiteral("C1_CalClosed__Position5Height")).toDouble(), 12.25);
    EXPECT_DOUBLE_EQ(map.value(QStringLiteral("C1_CalClosed_RefHeight")).toDouble(), -3.5);
    EXPECT_DOUBLE_EQ(map.value(QStringLiteral("C1_CalOpen_BWLength")).toDouble(), 33.0);

    GrabCalibrationCollection read;
    ASSERT_TRUE(read.fromMap(map));
    EXPECT_EQ(read.toMap(), map);
    ASSERT_NE(read.find(QStringLiteral("A")), nullptr);
    EXPECT_EQ(read.find(QStringLiteral("a")), nullptr);
    EXPECT_DOUBLE_EQ(read.find(QStringLiteral("A"))->closed.positions[4].height, 12.25);
}

TEST(GrabCalibrationTest, ReadingStopsAtTheFirstNamelessNumber)
{
    GrabCalibrationCollection collection;
    collection.getOrCreate(QStringLiteral("A"));
    QVariantMap map = collection.toMap();
    map.insert(QStringLiteral("C2_GrabName"), map.take(QStringLiteral("C1_GrabName")));
    EXPECT_FALSE(collection.fromMap(map));
    EXPECT_TRUE(collection.isEmpty());
}

TEST(GrabCalibrationTest, NoCalibrationWithoutAGrabName)
{
    // Stored under "" it would come out as C1 and end the reading of every other one.
    GrabCalibrationCollection collection;
    EXPECT_EQ(collection.getOrCreate(QString()), nullptr);
    collection.getOrCreate(QStringLiteral("A"))->closed.time = 5.0;
    GrabCalibrationCollection read;
    ASSERT_TRUE(read.fromMap(collection.toMap()));
    EXPECT_EQ(read.size(), 1);
}

TEST(GrabCalibrationTest, NewSetIsNotCaptured)
{
    GrabCalibrationSet set;
    EXPECT_FALSE(set.isCaptured());
    set.time = 1.0;
    EXPECT_TRUE(set.isCaptured());
}
