/*
 * Checks how CombiCreatorObject picks and combines calibration line pairs around an object area.
 * Synthetic survey lines are stored in a ProjectData, footprints inside the area are counted per
 * file, and those counts feed the pair score. Pairs are then classified, joined into combinations
 * and given centre lines and outlines. Files are referred to by the order in which they were
 * added, so the order of the addLine calls fixes the indices used in the pairs.
 */
#include "ProjectFixture.h"

#include "project/CombiCreatorObject.h"
#include "project/Transducer.h"

#include "util/IProgress.h"

#include <gtest/gtest.h>

namespace {

// Makes the inherited steps callable from the tests, so that each can be checked alone with
// hand-made pairs instead of through a whole run.
class OpenObject : public CombiCreatorObject
{
public:
    using CombiCreatorObject::CombiCreatorObject;
    using CombiCreatorObject::buildAreas;
    using CombiCreatorObject::classifyPair;
    using CombiCreatorObject::combinePairs;
    using CombiCreatorObject::fillCoverage;
    using CombiCreatorObject::pairScore;
};

// For the object rules dOverlap carries a number of footprints, not a percentage, hence the
// parameter name count.
sLinePair pair(double heading, double count, double separation, double speed = 0.0)
{
    sLinePair p;
    p.dHeadingDiff = heading;
    p.dOverlap = count;
    p.dMeanSeparation = separation;
    p.dSpeedDiff = speed;
    return p;
}

// One line along x = east, from north y0 to y1, one footprint a metre.
void addLine(ProjectData &project, double east, double y0, double y1)
{
    // Each call appends one file, so the first line added is file 0. All pings belong to head 7,
    // the number the tests pass to fillCoverage.
    MbeFile &file = CorvaneTest::addFile(project);
    // The sign of the step sets the sailing direction, and the loop test turns with it. Both ends
    // are included: -50 to 50 gives 101 pings.
    const double step = y1 > y0 ? 1.0 : -1.0;
    for (double y = y0; step > 0 ? y <= y1 : y >= y1; y += step)
        file.pings.push_back(CorvaneTest::ping(7, { { east, y, -3.0 } }));
}

TEST(CombiCreatorObjectTest, ObjectRules)
{
    ProjectData project;
    OpenObject creator(project);
    struct Case
    {
        double heading;
        double count;
        double separation;
        double speed;
        int type;
    };
    // The sign of the separation does not matter, as -5.9 still counts as near, and the limit of
    // 6.0 itself is already not near. Lines in the same direction need distance for a heading
    // pair, or nearness plus a speed difference for a latency pair.
    const Case cases[] = {
        { 180.0, 24.0, 0.0, 0.0, PairNone }, // fewer than 25 footprints in the area
        { 180.0, 25.0, 0.0, 0.0, PairRollPitch },
        { 180.0, 25.0, -5.9, 0.0, PairRollPitch },
        { 180.0, 25.0, 6.0, 0.0, PairNone }, // reciprocal but not near
        { 0.0, 30.0, 8.0, 0.0, PairHeading },
        { 0.0, 30.0, 2.0, 0.0, PairNone }, // same direction and near, same speed
        { 0.0, 30.0, 2.0, 2.0, PairLatency },
        { 90.0, 30.0, 8.0, 0.0, PairNone },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.heading << " " << c.count << " " << c.separation);
        EXPECT_EQ(creator.classifyPair(pair(c.heading, c.count, c.separation, c.speed)), c.type);
    }
}

TEST(CombiCreatorObjectTest, CountsInsideTheObjectArea)
{
    ProjectData project;
    addLine(project, 0.0, -50.0, 50.0);
    addLine(project, 3.0, 50.0, -50.0);
    addLine(project, 30.0, -50.0, 50.0);
    // Without an area the list still has one entry per file, all zero, so it can be indexed by
    // file number.
    OpenObject withoutArea(project);
    withoutArea.fillCoverage(7);
    EXPECT_EQ(withoutArea.objectCounts(), (std::vector<int> { 0, 0, 0 }));

    // 10 m wide (x), 20 m long (y) around (1, 0): y -10 .. 10 holds 21 footprints of each of
    // the first two lines, none of the third.
    project.projectFile.combiCreatorSettings.ObjectArea.set({ 1.0, 0.0, 0.0 }, 10.0, 20.0, 0.0);
    OpenObject creator(project);
    creator.fillCoverage(7);
    EXPECT_EQ(creator.objectCounts(), (std::vector<int> { 21, 21, 0 }));
    sLinePair p;
    p.nFileA = 0;
    p.nFileB = 2;
    // File 0 has 21 footprints in the area but file 2 has none, and one empty line is enough to
    // bring the score to 0.
    EXPECT_DOUBLE_EQ(creator.pairScore(p), 0.0);
    p.nFileB = 1;
    EXPECT_DOUBLE_EQ(creator.pairScore(p), 21.0);
    // There are only three files, so index 9 is out of range and must score 0.
    p.nFileB = 9;
    EXPECT_DOUBLE_EQ(creator.pairScore(p), 0.0);
    // Other heads do not count.
    OpenObject other(project);
    other.fillCoverage(8);
    EXPECT_EQ(other.objectCounts(), (std::vector<int> { 0, 0, 0 }));
}

TEST(CombiCreatorObjectTest, AreasAreTheBoxTurnedToTheLines)
{
    ProjectData project;
    addLine(project, 0.0, -50.0, 50.0); // north
    addLine(project, 3.0, 50.0, -50.0); // south
    addLine(project, 12.0, -50.0, 50.0); // north beside the first
    // The area itself is turned by 30 degrees. That angle must not show in the results, which
    // follow the headings of the lines.
    project.projectFile.combiCreatorSettings.ObjectArea.set({ 1.0, 2.0, 0.0 }, 10.0, 20.0, 30.0);
    Transducer transducer;
    transducer.observationId = 7;
    OpenObject creator(project);
    creator.setTransducer(&transducer);
    // Only the roll and heading pairs are filled in; pitchPair keeps its defaults, and the pitch
    // line must still run north.
    CalCombi combination;
    combination.rollPair.nFileA = 0;
    combination.rollPair.nFileB = 1;
    combination.headingPair.nFileA = 0;
    combination.headingPair.nFileB = 2;
    creator.buildAreas(combination);
    // Mean of 0 and 180 + 180: heading 0; r = 0.75 * 20 = 15.
    ASSERT_EQ(combination.pitchCentre.count(), 2);
    EXPECT_NEAR(combination.pitchCentre.at(0).x, 1.0, 1e-9);
    EXPECT_NEAR(combination.pitchCentre.at(0).y, 2.0 - 15.0, 1e-9);
    EXPECT_NEAR(combination.pitchCentre.at(1).y, 2.0 + 15.0, 1e-9);
    // Roll runs across at 90 degrees.
    ASSERT_EQ(combination.rollCentre.count(), 2);
    EXPECT_NEAR(combination.rollCentre.at(0).x, 1.0 - 15.0, 1e-9);
    EXPECT_NEAR(combination.rollCentre.at(1).x, 1.0 + 15.0, 1e-9);
    EXPECT_NEAR(combination.rollCentre.at(1).y, 2.0, 1e-9);
    // Heading along the mean of two northward lines.
    ASSERT_EQ(combination.headingCentre.count(), 2);
    EXPECT_NEAR(combination.headingCentre.at(1).y, 17.0, 1e-9);
    // All three outlines are the box turned to heading 0: x 1 +- 5, y 2 +- 10, closed.
    for (const Tvl::Math::PolyLine3D *outline :
        { &combination.pitchOutline, &combination.rollOutline, &combination.headingOutline }) {
        // Five vertices are the four corners with the first one repeated. Comparing extremes keeps
        // the check independent of the starting corner and the winding.
        ASSERT_EQ(outline->count(), 5u);
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (uint32_t i = 0; i < outline->count(); ++i) {
            minX = std::min(minX, outline->at(i).x);
            maxX = std::max(maxX, outline->at(i).x);
            minY = std::min(minY, outline->at(i).y);
            maxY = std::max(maxY, outline->at(i).y);
        }
        EXPECT_NEAR(minX, -4.0, 1e-9);
        EXPECT_NEAR(maxX, 6.0, 1e-9);
        EXPECT_NEAR(minY, -8.0, 1e-9);
        EXPECT_NEAR(maxY, 12.0, 1e-9);
    }
    EXPECT_TRUE(combination.rollArea.containsPoint({ 1.0, 2.0, 0.0 }));
    // The eastern edge is at x 6, so x 7 lies 1 m outside.
    EXPECT_FALSE(combination.rollArea.containsPoint({ 7.0, 2.0, 0.0 }));
}

TEST(CombiCreatorObjectTest, RollPitchPairsWithHeadingPairs)
{
    ProjectData project;
    OpenObject creator(project);
    // The vector gets its full size at once because combinePairs receives pointers to its
    // elements, which a later growth would invalidate.
    std::vector<sLinePair> pairs(4);
    const int types[] = { PairHeading, PairRollPitch, PairLatency, PairHeading };
    for (int i = 0; i < 4; ++i) {
        pairs[static_cast<std::size_t>(i)].nIndex = i;
        pairs[static_cast<std::size_t>(i)].nType = types[i];
    }
    // One roll and pitch pair times two heading pairs gives two combinations. The latency pair
    // adds none, and heading pair 0 is used although it comes before the roll and pitch pair.
    const std::vector<CalCombi> list = creator.combinePairs({ &pairs[0], &pairs[1], &pairs[2], &pairs[3] });
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].rollPair.nIndex, 1);
    EXPECT_EQ(list[0].pitchPair.nIndex, 1);
    EXPECT_EQ(list[0].headingPair.nIndex, 0);
    EXPECT_EQ(list[1].headingPair.nIndex, 3);
}

TEST(CombiCreatorObjectTest, NoAreaNoAreas)
{
    ProjectData project;
    addLine(project, 0.0, -50.0, 50.0);
    addLine(project, 3.0, 50.0, -50.0);
    OpenObject creator(project);
    // Neither an object area nor a transducer is set, so buildAreas has to leave the lines and
    // outlines empty.
    CalCombi combination;
    combination.rollPair.nFileB = 1;
    creator.buildAreas(combination);
    EXPECT_EQ(combination.rollCentre.count(), 0);
    EXPECT_EQ(combination.pitchOutline.count(), 0);
}

TEST(CombiCreatorObjectTest, LaserHeadsWithAnAreaGetTheObjectVariant)
{
    ProjectData project;
    // createCombiCreator takes no project argument, so the current project must be set first. It
    // is reset at the end because this one is a local that dies with the test. The checks are
    // EXPECT, which carry on after a failure, so the reset is still reached.
    setCurrentProject(&project);
    EXPECT_EQ(dynamic_cast<CombiCreatorObject *>(createCombiCreator(true).get()), nullptr);
    project.projectFile.combiCreatorSettings.ObjectArea.set({ 1.0, 0.0, 0.0 }, 10.0, 20.0, 0.0);
    EXPECT_NE(dynamic_cast<CombiCreatorObject *>(createCombiCreator(true).get()), nullptr);
    EXPECT_EQ(dynamic_cast<CombiCreatorObject *>(createCombiCreator(false).get()), nullptr);
    setCurrentProject(nullptr);
}

} // namespace
