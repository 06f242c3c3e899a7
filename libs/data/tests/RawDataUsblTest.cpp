#include "data/raw/RawDataUsbl.h"

#include <gtest/gtest.h>

using namespace Tvl::Data;

TEST(RawDataUsblTest, FreshItemHasSixZeroRecords)
{
    const RawDataUsbl item;
    EXPECT_EQ(item.getKind(), 8);
    const qint32 types[] = { 34, 33, 35, 64, 36, 37 };
    const qint32 units[] = { 100, 100, 100, 300, 100, 0 };
    ASSERT_EQ(item.values().size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(item.values()[i].itemType, types[i]);
        EXPECT_EQ(item.values()[i].unitCode, units[i]);
        EXPECT_EQ(item.values()[i].value, QVariant(0.0));
    }
    EXPECT_EQ(item.getStatus(), 0u);
}

TEST(RawDataUsblTest, PositionIsForwardStarboardDown)
{
    RawDataUsbl item;
    item.setPosition(Tvl::Math::Point3D(12.0, -3.0, 40.5));
    EXPECT_EQ(item.getForward(), 12.0);
    EXPECT_EQ(item.getStarboard(), -3.0);
    EXPECT_EQ(item.getDown(), 40.5);
    EXPECT_EQ(item.values()[0].value.toDouble(), 12.0);
    EXPECT_EQ(item.values()[1].value.toDouble(), -3.0);
    item.setRefBearing(45.0);
    item.setError(0.8);
    EXPECT_EQ(item.getRefBearing(), 45.0);
    EXPECT_EQ(item.getError(), 0.8);
}

TEST(RawDataUsblTest, StatusBits)
{
    RawDataUsbl item;
    item.setStatusBit(4, true);
    EXPECT_FALSE(item.hasStatusBits(5));
    item.setStatusBit(1, true);
    EXPECT_TRUE(item.hasStatusBits(5));
    EXPECT_EQ(item.values()[5].value.type(), QVariant::UInt);
    item.setStatusBit(4, false);
    EXPECT_EQ(item.getStatus(), 1u);
    item.clearStatus();
    EXPECT_EQ(item.getStatus(), 0u);
    EXPECT_EQ(item.values()[5].value.type(), QVariant::Int);
}

TEST(RawDataUsblTest, NamedFlagsAreTheFiveLowBits)
{
    struct Flag
    {
        void (RawDataUsbl::*set)(bool);
        bool (RawDataUsbl::*get)() const;
        quint32 mask;
    };
    const Flag flags[] = {
        { &RawDataUsbl::setStatusFlag0, &RawDataUsbl::statusFlag0, 1 },
        { &RawDataUsbl::setStatusFlag1, &RawDataUsbl::statusFlag1, 2 },
        { &RawDataUsbl::setStatusFlag2, &RawDataUsbl::statusFlag2, 4 },
        { &RawDataUsbl::setStatusFlag3, &RawDataUsbl::statusFlag3, 8 },
        { &RawDataUsbl::setStatusFlag4, &RawDataUsbl::statusFlag4, 16 },
    };
    for (const Flag &flag : flags) {
        RawDataUsbl item;
        (item.*flag.set)(true);
        EXPECT_EQ(item.getStatus(), flag.mask);
        EXPECT_TRUE((item.*flag.get)());
        (item.*flag.set)(false);
        EXPECT_EQ(item.getStatus(), 0u);
    }
}
