/*
 * Builds sections from trajectories made in memory and checks where SectionBuilder cuts them: at a
 * change of file, at the vertex count of the settings and at a time gap above the limit. Both
 * first and last belong to the section, so the next section starts at last + 1.
 */
#include "editor/SectionBuilder.h"
#include "data/traject/Trajectory.h"

#include <gtest/gtest.h>

using Tvl::Traject::Position;
using Tvl::Traject::Trajectory;

namespace {

// Takes the positions in the order given, without sorting them. File names and coordinates stay
// unset, so a test adds the names it needs.
Trajectory trajectoryOf(const std::vector<std::pair<int, double>> &fileAndTime)
{
    Trajectory t;
    t.coordinateState = Trajectory::StateProjected;
    for (const auto &[file, time] : fileAndTime) {
        Position p;
        p.fileNumber = static_cast<qint16>(file);
        p.time = time;
        t.positions.push_back(p);
    }
    return t;
}

} // namespace

TEST(SectionBuilder, SplitsLongFileIntoVertexCountPieces)
{
    Trajectory t;
    t.coordinateState = Trajectory::StateProjected;
    t.fileNames[1] = QStringLiteral("run1.db");
    // With the default settings this is cut into 50000 + 50000 + 20000 positions.
    t.positions.resize(120000);
    for (size_t i = 0; i < t.positions.size(); ++i) {
        t.positions[i].fileNumber = 1;
        t.positions[i].time = double(i);
    }
    const auto sections = SectionBuilder::build(t, SectionSettings());
    ASSERT_EQ(sections.size(), 3u);
    const uint64_t firsts[] = { 0, 50000, 100000 };
    const uint64_t lasts[] = { 49999, 99999, 119999 };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sections[i].first, firsts[i]);
        EXPECT_EQ(sections[i].last, lasts[i]);
        // The number in the name starts at 1, numberInBlock at 0.
        EXPECT_EQ(sections[i].name, QStringLiteral("run1.db-%1").arg(i + 1));
        EXPECT_EQ(sections[i].fileBlock, 0);
        EXPECT_EQ(sections[i].numberInBlock, i);
        // Only the first section of a track starts out visible.
        EXPECT_EQ(sections[i].visible, i == 0);
    }
}

TEST(SectionBuilder, FileChangeStartsBlockNamedAfterItsFile)
{
    Trajectory t = trajectoryOf({ { 1, 0.0 }, { 1, 1.0 }, { 2, 2.0 } });
    t.fileNames[1] = QStringLiteral("a.db");
    const auto sections = SectionBuilder::build(t, SectionSettings());
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].name, QStringLiteral("a.db-1"));
    EXPECT_EQ(sections[0].last, 1u);
    // No name for file 2 in the table.
    EXPECT_EQ(sections[1].name, QStringLiteral("?File2-1"));
    // The file change wins over the vertex count: this section holds a single position, and its
    // number in the name starts again at 1.
    EXPECT_EQ(sections[1].first, 2u);
    EXPECT_EQ(sections[1].last, 2u);
    EXPECT_EQ(sections[1].fileBlock, 1);
    EXPECT_FALSE(sections[1].visible);
}

TEST(SectionBuilder, TimeGapSplitsOnlyAboveLimit)
{
    struct Case
    {
        double gap;
        bool splitOn;
        size_t sections;
    };
    // A gap equal to the limit does not split. 6.0 - 1.0 is exactly 5.0 in binary, so the first
    // case really tests equality.
    const Case cases[] = { { 5.0, true, 1 }, { 5.01, true, 2 }, { 5.01, false, 1 } };
    for (const Case &c : cases) {
        // The gap lies between positions 1 and 2, which gives the sections 0..1 and 2..3.
        const Trajectory t
            = trajectoryOf({ { 1, 0.0 }, { 1, 1.0 }, { 1, 1.0 + c.gap }, { 1, 2.0 + c.gap } });
        SectionSettings s;
        s.splitOnTimeGap = c.splitOn;
        s.maxTimeGap = 5.0;
        const auto sections = SectionBuilder::build(t, s);
        ASSERT_EQ(sections.size(), c.sections) << c.gap;
        if (c.sections == 2) {
            EXPECT_EQ(sections[0].last, 1u);
            EXPECT_EQ(sections[1].first, 2u);
            EXPECT_EQ(sections[1].last, 3u);
        }
    }
}

TEST(SectionBuilder, ZeroVertexCountGivesNoEmptySections)
{
    const Trajectory t = trajectoryOf({ { 1, 0.0 }, { 1, 1.0 }, { 1, 2.0 } });
    SectionSettings s;
    // Taken literally, a limit of 0 would be reached before the first position. The track must
    // come out whole instead.
    s.maxVertexCount = 0;
    const auto sections = SectionBuilder::build(t, s);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].first, 0u);
    EXPECT_EQ(sections[0].last, 2u);
}

TEST(SectionBuilder, EmptyTrajectoryHasNoSections)
{
    // As last is inclusive, a section cannot describe an empty range; no positions must therefore
    // mean no section.
    EXPECT_TRUE(SectionBuilder::build(Trajectory(), SectionSettings()).empty());
}
