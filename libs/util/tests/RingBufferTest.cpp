#include "util/RingBuffer.h"

#include <gtest/gtest.h>

using Tvl::Util::RingBuffer;

TEST(RingBuffer, FillsThenOverwritesTheOldest)
{
    RingBuffer<int, double, 3> ring;
    EXPECT_TRUE(ring.empty());
    EXPECT_EQ(ring.head, -1);
    ring.push(10, 1.0);
    ring.push(20, 2.0);
    EXPECT_EQ(ring.size(), 2);
    EXPECT_EQ(ring.at(0), 10);
    EXPECT_EQ(ring.at(1), 20);
    ring.push(30, 3.0);
    // Full with the head at the last slot: indexes are slots.
    EXPECT_EQ(ring.head, 2);
    EXPECT_EQ(ring.at(0), 10);
    ring.push(40, 4.0);
    EXPECT_EQ(ring.head, 0);
    EXPECT_EQ(ring.size(), 3);
    const int expected[] = {20, 30, 40};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ring.at(i), expected[i]) << i;
    EXPECT_EQ(ring.keyAt(0), 2.0);
    ring.push(50, 5.0);
    ring.push(60, 6.0);
    EXPECT_EQ(ring.at(0), 40);
    EXPECT_EQ(ring.at(2), 60);
    ring.reset();
    EXPECT_TRUE(ring.empty());
    ring.push(70, 7.0);
    EXPECT_EQ(ring.at(0), 70);
}

TEST(RingBuffer, ResizedAfterConstruction)
{
    RingBuffer<int, double, 200> ring;
    ring.elements.resize(250);
    ring.keys.resize(250);
    for (int i = 0; i < 260; ++i)
        ring.push(i, double(i));
    EXPECT_EQ(ring.size(), 250);
    EXPECT_EQ(ring.at(0), 10);
    EXPECT_EQ(ring.at(249), 259);
}
