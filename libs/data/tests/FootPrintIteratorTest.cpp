/*
 * Checks two forward iterators over ping beams, one over a vector of beams and one over a vector
 * of pointers. Both hand out pointers to the caller's beams, return null at the end and start
 * again after a reset.
 */
#include "data/results/FootPrintIterator.h"
#include "data/results/FootPrintPIterator.h"

#include <gtest/gtest.h>

using namespace Tvl::Data;

TEST(FootPrintIterator, WalksBeamsAndStartsAgain)
{
    std::vector<PingBeam> beams(3);
    for (int i = 0; i < 3; ++i)
        beams[i].beamNumber = i + 1;
    FootPrintIterator it(beams);
    EXPECT_FALSE(it.isEmpty());
    EXPECT_EQ(it.size(), 3u);
    // The second round shows that reset works after the end was reached.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 3; ++i) {
            const PingBeam *beam = it.next();
            ASSERT_NE(beam, nullptr);
            // Comparing addresses shows that the beam itself is returned, not a copy.
            EXPECT_EQ(beam, &beams[i]);
        }
        EXPECT_EQ(it.next(), nullptr);
        it.reset();
    }
    const std::vector<PingBeam> none;
    FootPrintIterator empty(none);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.next(), nullptr);
}

TEST(FootPrintPIterator, WalksPointersAndPassesOverNull)
{
    PingBeam a;
    PingBeam b;
    const std::vector<const PingBeam *> beams { &a, nullptr, &b };
    FootPrintPIterator it(beams);
    // The size counts the null entry although next passes over it, so it can exceed the number of
    // beams delivered.
    EXPECT_EQ(it.size(), 3u);
    EXPECT_EQ(it.next(), &a);
    EXPECT_EQ(it.next(), &b);
    EXPECT_EQ(it.next(), nullptr);
    it.reset();
    EXPECT_EQ(it.next(), &a);
}

TEST(FootPrintPIterator, KeepsThePointersOfConstruction)
{
    PingBeam a;
    PingBeam b;
    std::vector<const PingBeam *> beams { &a, &b };
    FootPrintPIterator it(beams);
    // The iterator holds its own list of pointers, so emptying the vector does not end the walk.
    // The beams themselves must still be alive.
    beams.clear();
    EXPECT_FALSE(it.isEmpty());
    EXPECT_EQ(it.next(), &a);
    EXPECT_EQ(it.next(), &b);
    EXPECT_EQ(it.next(), nullptr);
}
