#include "util/WorkTeam.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

using Tvl::Util::WorkTeam;

// Every item of every run done once, whatever the team and the run's size, runs one after
// another as the batches of an export are.
TEST(WorkTeamTest, EveryItemOfEveryRunIsDoneOnce)
{
    for (const int threads : { 0, 1, 4 }) {
        SCOPED_TRACE(threads);
        WorkTeam team(threads);
        for (const size_t count : { size_t(0), size_t(1), size_t(2), size_t(300) }) {
            for (int round = 0; round < 200; ++round) {
                std::vector<std::atomic<int>> done(count);
                team.forEach(count, [&](size_t i) { ++done[i]; });
                for (size_t i = 0; i < count; ++i)
                    ASSERT_EQ(done[i].load(), 1) << "count " << count << " item " << i;
            }
        }
    }
}

// Started, the items go on while the caller does other work; the wait does what is left.
// A run never waited for ends before the team does.
TEST(WorkTeamTest, AStartedRunEndsAtItsWaitOrWithTheTeam)
{
    for (const int threads : { 0, 3 }) {
        SCOPED_TRACE(threads);
        std::vector<std::atomic<int>> done(500);
        const std::function<void(size_t)> work = [&](size_t i) { ++done[i]; };
        {
            WorkTeam team(threads);
            for (int round = 0; round < 50; ++round) {
                team.start(done.size(), work);
                team.wait();
            }
            team.start(done.size(), work);
        }
        for (const std::atomic<int> &d : done)
            ASSERT_EQ(d.load(), 51);
    }
}

TEST(WorkTeamTest, AnItemThatThrowsReachesTheCallerAndTheOthersAreDone)
{
    WorkTeam team(4);
    std::atomic<int> done { 0 };
    EXPECT_THROW(team.forEach(100,
                     [&](size_t i) {
                         if (i == 37)
                             throw std::runtime_error("item");
                         ++done;
                     }),
        std::runtime_error);
    EXPECT_EQ(done.load(), 99);
    // The team goes on working.
    done = 0;
    team.forEach(10, [&](size_t) { ++done; });
    EXPECT_EQ(done.load(), 10);
}
