/*
 * Checks the pair rules of the slope and tilted creators, the joining of pairs into combinations
 * and the overlap percentage between survey lines. The rule tests feed hand-made pairs straight to
 * classifyPair. The overlap tests go the whole way: pings are stored in a project, a transducer is
 * set on the creator, and createPairs leaves its results in the transducer's pair list. A
 * randomised test compares those percentages with a plain count of cells in sets.
 */
#include "ProjectFixture.h"

#include "project/CombiCreatorSlope.h"
#include "project/CombiCreatorSlopeTilted.h"
#include "util/IProgress.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

// Makes the classifying and combining steps callable without pings or a transducer.
class OpenSlope : public CombiCreatorSlope
{
public:
    using CombiCreatorSlope::CombiCreatorSlope;
    using CombiCreatorSlope::classifyPair;
    using CombiCreatorSlope::combinePairs;
};

class OpenTilted : public CombiCreatorSlopeTilted
{
public:
    using CombiCreatorSlopeTilted::CombiCreatorSlopeTilted;
    using CombiCreatorSlopeTilted::classifyPair;
};

// Ignores the progress value and never reports a cancel, so createPairs runs to its end.
class NoProgress : public Tvl::Util::IProgress
{
public:
    bool setProgress(int) override { return false; }
    bool isCancelled() override { return false; }
};

// Here overlap is a percentage, compared with the limits in the project's combiCreatorSettings.
sLinePair pair(double heading, double overlap, double speed = 0.0)
{
    sLinePair p;
    p.dHeadingDiff = heading;
    p.dOverlap = overlap;
    p.dSpeedDiff = speed;
    return p;
}

TEST(CombiCreatorTest, HeadingDifferences)
{
    // The raw difference of 340 folds to 20, while 200 stays 200 and is not folded to 160,
    // whichever heading comes first. Reciprocal lines therefore show up around 180, on either side
    // of it.
    EXPECT_DOUBLE_EQ(CombiCreator::headingDifference(10.0, 350.0, 30.0), 20.0);
    EXPECT_DOUBLE_EQ(CombiCreator::headingDifference(100.0, 300.0, 30.0), 200.0);
    EXPECT_DOUBLE_EQ(CombiCreator::headingDifference(300.0, 100.0, 10.0), 200.0);
}

TEST(CombiCreatorTest, SlopeRules)
{
    ProjectData project;
    OpenSlope creator(project);
    struct Case
    {
        double heading;
        double overlap;
        double speed;
        int type;
    };
    // Limits are the default settings. The roll and pitch minimum of 80 is inclusive, while the
    // heading range of 25 to 60 excludes both ends. A reciprocal pair that misses 80 is not
    // automatically a sound velocity pair: 40 qualifies, 79 does not. Latency needs a speed
    // difference on top of a high overlap in the same direction.
    const Case cases[] = {
        { 20.0, 40.0, 0.0, PairHeading }, // 10 and 350 degrees: same direction
        { 180.0, 80.0, 0.0, PairRollPitch }, // exactly MinRPOverlap
        { 180.0, 79.0, 0.0, PairNone },
        { 180.0, 40.0, 0.0, PairSoundVelo },
        { 90.0, 90.0, 0.0, PairNone }, // crossing
        { 270.0, 90.0, 0.0, PairNone },
        { 0.0, 25.0, 0.0, PairNone }, // exactly MinHdgOverlap
        { 0.0, 60.0, 0.0, PairNone }, // exactly MaxHdgOverlap
        { 0.0, 90.0, 2.0, PairLatency },
        { 0.0, 0.0, 0.0, PairNone },
        { 200.0, 90.0, 0.0, PairRollPitch }, // 100 and 300 degrees, margin 30
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.heading << " " << c.overlap);
        EXPECT_EQ(creator.classifyPair(pair(c.heading, c.overlap, c.speed)), c.type);
    }
}

TEST(CombiCreatorTest, ReciprocalOnlyWhenTheMarginExceedsTheDeviation)
{
    ProjectData project;
    // A difference of 200 deviates 20 from reciprocal. A margin of exactly 20 is not enough, 20.5
    // is.
    project.projectFile.combiCreatorSettings.HeadingMargin = 20.0;
    EXPECT_EQ(OpenSlope(project).classifyPair(pair(200.0, 90.0)), PairNone);
    project.projectFile.combiCreatorSettings.HeadingMargin = 20.5;
    EXPECT_EQ(OpenSlope(project).classifyPair(pair(200.0, 90.0)), PairRollPitch);
}

TEST(CombiCreatorTest, TiltedRulesIncludeMaxHdgOverlap)
{
    ProjectData project;
    // The same default settings as in the slope test apply, but here an overlap of 60, equal to
    // MaxHdgOverlap, is accepted for a reciprocal pair.
    OpenTilted creator(project);
    EXPECT_EQ(creator.classifyPair(pair(180.0, 80.0)), PairTiltedRoll);
    // No beams in common: the mean launch angle is 0, below 45.
    EXPECT_EQ(creator.classifyPair(pair(180.0, 60.0)), PairTiltedPitch);
    EXPECT_EQ(creator.classifyPair(pair(90.0, 90.0)), PairNone);
    EXPECT_EQ(creator.classifyPair(pair(0.0, 60.0)), PairNone);
}

TEST(CombiCreatorTest, CombinationsInPairOrder)
{
    ProjectData project;
    OpenSlope creator(project);
    std::vector<sLinePair> pairs;
    const int types[] = { PairRollPitch, PairHeading, PairRollPitch, PairHeading, PairSoundVelo,
        PairHeading, PairLatency };
    for (int i = 0; i < 7; ++i) {
        sLinePair p;
        p.nIndex = i;
        p.nType = types[i];
        pairs.push_back(p);
    }
    // Pointers are collected in a second loop, once the vector is complete, because push_back may
    // move the elements.
    std::vector<const sLinePair *> list;
    for (const sLinePair &p : pairs)
        list.push_back(&p);
    // Two roll and pitch pairs times three heading pairs gives six, with the roll and pitch pair
    // varying slowest. The sound velocity and latency pairs take no part, and one pair serves for
    // both roll and pitch.
    const std::vector<CalCombi> combinations = creator.combinePairs(list);
    ASSERT_EQ(combinations.size(), 6u);
    const int expected[6][2] = { { 0, 1 }, { 0, 3 }, { 0, 5 }, { 2, 1 }, { 2, 3 }, { 2, 5 } };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(combinations[i].rollPair.nIndex, expected[i][0]);
        EXPECT_EQ(combinations[i].pitchPair.nIndex, expected[i][0]);
        EXPECT_EQ(combinations[i].headingPair.nIndex, expected[i][1]);
    }
}

TEST(CombiCreatorTest, WithoutATransducerNothingIsMade)
{
    ProjectData project;
    // setTransducer is deliberately not called; both steps must then return 0.
    OpenSlope creator(project);
    NoProgress progress;
    EXPECT_EQ(creator.createPairs(progress), 0);
    EXPECT_EQ(creator.createCombinations(progress), 0);
}

TEST(CombiCreatorTest, OverlapOfCoverageCells)
{
    // Two lines of one head: file 0 covers x 0..9, file 1 x 5..14 (1 m cells).
    ProjectData project;
    project.cellSize = 1.0;
    auto transducer = std::make_unique<Transducer>();
    // Must equal the head number given to the pings below, or their footprints would not count for
    // this transducer.
    transducer->observationId = 7;
    transducer->transducerId = 21;
    // Taken before the move; it stays valid because the project then owns the same object.
    Transducer *t = transducer.get();
    project.transducers.push_back(std::move(transducer));
    for (int f = 0; f < 2; ++f) {
        MbeFile &file = CorvaneTest::addFile(project);
        for (int y = 0; y < 10; ++y) {
            std::vector<Tvl::Math::Point3D> beams;
            // The 0.25 puts each footprint inside its cell, away from the boundaries.
            for (int x = 0; x < 10; ++x)
                beams.push_back({ f * 5.0 + x + 0.25, y + 0.25, -20.0 });
            file.pings.push_back(CorvaneTest::ping(7, beams));
        }
    }
    OpenSlope creator(project);
    creator.setTransducer(t);
    NoProgress progress;
    // Has to be an ASSERT: front() on an empty list is undefined.
    ASSERT_EQ(creator.createPairs(progress), 1);
    const sLinePair &p = t->pairs.front();
    EXPECT_EQ(p.nFileA, 0);
    EXPECT_EQ(p.nFileB, 1);
    // The name counts files from 1, the indices from 0.
    EXPECT_EQ(p.strName, "1 - 2");
    // Shared are x 5 to 9 over 10 rows: 50 of 100 cells. That lies between 25 and 60, which makes
    // it a heading pair.
    EXPECT_DOUBLE_EQ(p.dOverlap, 50.0);
    EXPECT_EQ(p.nType, PairHeading);
}

// Lines of one head over 1 m cells, each footprint inside its cell; the pair's overlap is the
// cells both lines cover, in percent of the smaller line's cells, in whole numbers.
struct CoverageCase
{
    ProjectData project;
    // Not owned; it points into project.transducers.
    Transducer *transducer = nullptr;

    CoverageCase()
    {
        project.cellSize = 1.0;
        auto t = std::make_unique<Transducer>();
        t->observationId = 7;
        t->transducerId = 21;
        transducer = t.get();
        project.transducers.push_back(std::move(t));
    }
    // A line over the cells x0 .. x1 (inclusive) and y 0 .. rows - 1 of the head, two footprints
    // a cell.
    void line(int head, int x0, int x1, int rows = 10, bool used = true)
    {
        // Each call adds a file, so the order of calls fixes the order of the pairs.
        MbeFile &file = CorvaneTest::addFile(project, used);
        for (int y = 0; y < rows; ++y) {
            std::vector<Tvl::Math::Point3D> beams;
            for (int x = x0; x <= x1; ++x) {
                beams.push_back({ x + 0.25, y + 0.25, -20.0 });
                beams.push_back({ x + 0.25, y + 0.25, -20.5 });
            }
            file.pings.push_back(CorvaneTest::ping(head, beams));
        }
    }
    std::vector<double> overlaps()
    {
        OpenSlope creator(project);
        creator.setTransducer(transducer);
        NoProgress progress;
        creator.createPairs(progress);
        std::vector<double> list;
        for (const sLinePair &p : transducer->pairs)
            list.push_back(p.dOverlap);
        return list;
    }
};

TEST(CombiCreatorTest, OverlapOfEveryPairCountsTheCellsBothLinesCover)
{
    CoverageCase c;
    c.line(7, 0, 9);   // 100 cells
    c.line(7, 5, 14);  // 100 cells, 50 shared with the first
    c.line(7, 8, 11);  // 40 cells: 20 shared with the first, 40 with the second
    // This line still takes a file number, so its pairs stay in the list. It has no cells for head
    // 7, and the overlap must come out as 0 instead of dividing by zero.
    c.line(8, 0, 14);  // only the other head: no cell of this one
    c.line(7, 12, 13, 3); // 6 cells: 6 shared with the second, none with the others
    // Pairs 1-2, 1-3, 1-4, 1-5, 2-3, 2-4, 2-5, 3-4, 3-5, 4-5: 50 * 100 / 100, 20 * 100 / 40,
    // none, 0 * 100 / 6, 40 * 100 / 40, none, 6 * 100 / 6, none, 0, none.
    EXPECT_EQ(c.overlaps(), (std::vector<double> { 50, 50, 0, 0, 100, 0, 100, 0, 0, 0 }));
}

TEST(CombiCreatorTest, OverlapOfRandomCoverageMatchesTheCellsCountedPerLine)
{
    // The fixed seed repeats the same sequence, so a failing round can be run again.
    std::mt19937 random(53);
    for (int round = 0; round < 20; ++round) {
        CoverageCase c;
        // Starts below zero bring in cells with negative indices.
        std::uniform_int_distribution<int> start(-6, 20);
        std::uniform_int_distribution<int> width(0, 9);
        std::uniform_int_distribution<int> rows(1, 12);
        std::vector<std::set<std::pair<int, int>>> cells;
        // Gives 2 to 7 lines, that is 1 to 21 pairs.
        const int lines = 2 + round % 6;
        for (int f = 0; f < lines; ++f) {
            const int x0 = start(random);
            const int x1 = x0 + width(random);
            const int n = rows(random);
            c.line(7, x0, x1, n);
            std::set<std::pair<int, int>> own;
            for (int x = x0; x <= x1; ++x)
                for (int y = 0; y < n; ++y)
                    own.insert({ x, y });
            cells.push_back(own);
        }
        std::vector<double> expected;
        // Walks the pairs in the order of the creator's list: 1-2, 1-3 and so on.
        for (int a = 0; a < lines; ++a)
            for (int b = a + 1; b < lines; ++b) {
                int both = 0;
                for (const auto &cell : cells[size_t(a)])
                    both += cells[size_t(b)].count(cell) ? 1 : 0;
                // Cannot be zero, as each line has at least one column and one row.
                const int smaller = int(std::min(cells[size_t(a)].size(), cells[size_t(b)].size()));
                // The integer division drops the fraction before the cast: 1 shared cell of 3
                // gives 33.
                expected.push_back(double(both * 100 / smaller));
            }
        EXPECT_EQ(c.overlaps(), expected) << "round " << round;
    }
}

} // namespace
