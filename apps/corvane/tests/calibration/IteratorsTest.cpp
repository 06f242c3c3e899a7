#include "ProjectFixture.h"

#include "project/BeamIterator.h"
#include "project/MbeFileIterator.h"

#include <gtest/gtest.h>

namespace {

using CorvaneTest::addFile;
using CorvaneTest::ping;

class IteratorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // File 0: two heads; file 1 disabled; file 2 without pings; file 3: one invalid ping.
        MbeFile &a = addFile(project);
        a.pings.push_back(ping(7, { { 0, 0, -1 }, { 1, 0, -1 } }));
        a.pings.push_back(ping(8, { { 2, 0, -1 } }));
        addFile(project, false).pings.push_back(ping(7, { { 3, 0, -1 } }));
        addFile(project);
        MbeFile &d = addFile(project);
        d.pings.push_back(ping(7, { { 4, 0, -1 } }, false));
        d.pings.push_back(ping(7, { { 5, 0, -1 } }));
    }

    int countPings(const std::shared_ptr<BeamContainerIterator> &it)
    {
        int n = 0;
        while (it->next())
            ++n;
        return n;
    }

    ProjectData project;
};

TEST_F(IteratorsTest, DisabledFilesAndInvalidPingsAreSkippedUnlessIncludeAll)
{
    EXPECT_EQ(countPings(project.createPingIterator(-1, true)), 3);
    EXPECT_EQ(countPings(project.createPingIterator(-1, false)), 5);
    EXPECT_EQ(countPings(project.createPingIterator(std::vector<int32_t> { 1 }, -1, true)), 0);
    EXPECT_EQ(countPings(project.createPingIterator(std::vector<int32_t> { 1 }, -1, false)), 1);
}

TEST_F(IteratorsTest, HeadFilter)
{
    EXPECT_EQ(countPings(project.createPingIterator(7, true)), 2);
    EXPECT_EQ(countPings(project.createPingIterator(8, true)), 1);
    EXPECT_EQ(countPings(project.createPingIterator(99, true)), 0);
    EXPECT_EQ(countPings(project.createPingIterator(-1, 7, true)), 0);
}

TEST_F(IteratorsTest, BeamWalkPassesEmptyFilesAndRejectedBeams)
{
    project.files[0]->pings[0].beams[1].flags = 2;
    auto it = project.createBeamIterator(-1, true);
    std::vector<double> xs;
    std::vector<int> fileIndexes;
    while (it->next()) {
        xs.push_back(it->currentBeam()->txPosition.x);
        fileIndexes.push_back(it->currentFileIndex());
    }
    EXPECT_EQ(xs, (std::vector<double> { 0, 2, 5 }));
    EXPECT_EQ(fileIndexes, (std::vector<int> { 0, 0, 3 }));

    auto all = project.createBeamIterator(-1, false);
    int n = 0;
    while (all->next())
        ++n;
    EXPECT_EQ(n, 4);
}

TEST_F(IteratorsTest, AllBeamsRejectedGivesNothing)
{
    for (auto &p : project.files[3]->pings)
        for (auto &b : p.beams)
            b.flags = 2;
    auto it = project.createBeamIterator(3, -1, -1, true);
    EXPECT_FALSE(it->next());
}

TEST_F(IteratorsTest, FileIterator)
{
    auto enabled = project.createFileIterator(true);
    int n = 0;
    while (enabled->next())
        ++n;
    EXPECT_EQ(n, 3);
    auto chosen = project.createFileIterator(false, { 1, 3 });
    EXPECT_EQ(chosen->next(), project.file(1));
    EXPECT_EQ(chosen->next(), project.file(3));
    EXPECT_EQ(chosen->next(), nullptr);
}

} // namespace
