/*
 * Checks two height fits on flat surfaces, where the expected shifts can be worked out by hand.
 * The pairwise fit compares files in the cells they share; the reference fit compares each file
 * with a reference layer of the project grid. Both return shifts keyed by file number, counted
 * from 1 in source order, and nothing when cancelled.
 */
#include "GridToolsFixture.h"

#include "grid/Grid.h"
#include "gridtools/HeightFitCalculator.h"
#include "gridtools/HeightFitCalculatorRef.h"
#include "project/SpatialAccessor.h"
#include "util/IProgress.h"

#include <gtest/gtest.h>

using GridToolsFixtures::GridToolsFixture;

namespace {

// Cancels at the first progress after the text names the given file.
class CancelAtFile : public Tvl::Util::IProgress
{
public:
    // A text that no run reports, such as "never", leaves this a plain recorder.
    explicit CancelAtFile(const QString &text)
        : m_text(text)
    {
    }
    void setText(const QString &text) override
    {
        texts << text;
        if (text == m_text)
            m_armed = true;
    }
    // The text only arms the cancel; it takes effect here, in the next call, where true asks the
    // caller to stop. The flag is not reset, so each run to be cancelled needs a new object.
    bool setProgress(int percent) override
    {
        percents.push_back(percent);
        if (m_armed)
            m_cancelled = true;
        return m_cancelled;
    }
    bool isCancelled() override { return m_cancelled; }

    QStringList texts;
    std::vector<int> percents;

private:
    QString m_text;
    bool m_armed = false;
    bool m_cancelled = false;
};

} // namespace

class HeightFitCalculatorTest : public GridToolsFixture
{
};

TEST_F(HeightFitCalculatorTest, TwoFilesMeetHalfWay)
{
    // a covers columns 0 to 19 and b 10 to 29, so they share 10 columns of 10 rows, 100 cells. b
    // lies 0.4 higher, and each file takes half of that: both end at 10.2.
    createProject({makeSurface("a.tvlres", 0, 0, 20, 10, 10.0),
        makeSurface("b.tvlres", 10, 0, 20, 10, 10.4)});
    SpatialAccessor accessor(project);
    HeightFitCalculator fit(accessor);
    CancelAtFile progress(QStringLiteral("never"));
    const auto shifts = fit.calculate(&progress);
    ASSERT_EQ(shifts.size(), 2u);
    EXPECT_NEAR(shifts.at(1), 0.2, 1e-6);
    EXPECT_NEAR(shifts.at(2), -0.2, 1e-6);
    ASSERT_EQ(fit.pairs().size(), 1u);
    EXPECT_EQ(fit.pairs().begin()->second.commonCells, 100);
    EXPECT_EQ(progress.texts, QStringList({"Gridding File (1/2)", "Gridding File (2/2)"}));
    EXPECT_EQ(progress.percents.front(), 0);
    EXPECT_EQ(progress.percents.back(), 100);
}

TEST_F(HeightFitCalculatorTest, SeparateGroupsEachSumToZero)
{
    // The two overlapping pairs lie far apart, so each is levelled by itself. d is 1.0 above c,
    // and both end at 5.5.
    createProject({makeSurface("a.tvlres", 0, 0, 20, 10, 10.0),
        makeSurface("b.tvlres", 10, 0, 20, 10, 10.4),
        makeSurface("c.tvlres", 500, 500, 20, 10, 5.0),
        makeSurface("d.tvlres", 510, 500, 20, 10, 6.0),
        makeSurface("e.tvlres", 900, 900, 5, 5, 1.0)});
    SpatialAccessor accessor(project);
    const auto shifts = HeightFitCalculator(accessor).calculate(nullptr);
    ASSERT_EQ(shifts.size(), 4u); // e overlaps nothing: no entry
    EXPECT_NEAR(shifts.at(1) + shifts.at(2), 0.0, 1e-9);
    EXPECT_NEAR(shifts.at(3) + shifts.at(4), 0.0, 1e-9);
    EXPECT_NEAR(shifts.at(3), 0.5, 1e-6);
    EXPECT_NEAR(shifts.at(4), -0.5, 1e-6);
    EXPECT_FALSE(shifts.count(5));
}

TEST_F(HeightFitCalculatorTest, OverlapWithoutCommonCellGivesNothing)
{
    // Interleaved columns: the footprints overlap, no cell holds both files.
    createProject({makeSurface("a.tvlres", 0, 0, 20, 10, 10.0, {}, 2),
        makeSurface("b.tvlres", 1, 0, 20, 10, 10.4, {}, 2)});
    SpatialAccessor accessor(project);
    // Shows that the empty result below comes from the lack of shared cells, not of overlap: a has
    // the even columns 0 to 18, b the odd ones 1 to 19.
    ASSERT_FALSE(project.getIndex().overlappingFiles(1).empty());
    HeightFitCalculator fit(accessor);
    EXPECT_TRUE(fit.calculate(nullptr).empty());
    EXPECT_TRUE(fit.pairs().empty());

    ProjectManagement single;
    EXPECT_TRUE(single.isOpen() == false);
}

TEST_F(HeightFitCalculatorTest, CancelDuringTheThirdOfFiveFiles)
{
    QStringList files;
    // Each file starts 10 columns after the one before and is 20 wide, so neighbours share cells
    // and there is something to fit.
    for (int i = 0; i < 5; ++i)
        files << makeSurface(QStringLiteral("f%1.tvlres").arg(i), 10 * i, 0, 20, 10, 10.0 + i);
    createProject(files);
    SpatialAccessor accessor(project);
    CancelAtFile pairwise(QStringLiteral("Gridding File (3/5)"));
    EXPECT_TRUE(HeightFitCalculator(accessor).calculate(&pairwise).empty());
    EXPECT_TRUE(pairwise.isCancelled());
    CancelAtFile reference(QStringLiteral("Gridding File (3/5)"));
    EXPECT_TRUE(HeightFitCalculatorRef(accessor).calculate(&reference).empty());
    EXPECT_TRUE(reference.isCancelled());
}

TEST_F(HeightFitCalculatorTest, ReferenceFit)
{
    createProject({makeSurface("a.tvlres", 0, 0, 10, 10, 10.0),
        makeSurface("b.tvlres", 20, 0, 10, 10, 9.0)});
    SpatialAccessor accessor(project);
    // Without reference cells every file gets 0.
    auto none = HeightFitCalculatorRef(accessor).calculate(nullptr);
    // Unlike the pairwise fit, this one keeps an entry for a file that has nothing to compare
    // with.
    ASSERT_EQ(none.size(), 2u);
    EXPECT_EQ(none.at(1), 0.0);
    EXPECT_EQ(none.at(2), 0.0);

    // A reference of 10.3 under half of a; nothing under b.
    Tvl::Grid::Grid &grid = project.getGrid();
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 10; ++r) {
            Tvl::Data::PingBeam beam;
            beam.easting = c + 0.5;
            beam.northing = r + 0.5;
            beam.height = 10.3;
            grid.layer(1)->addValue(beam);
        }
    }
    auto shifts = HeightFitCalculatorRef(accessor).calculate(nullptr);
    ASSERT_EQ(shifts.size(), 2u);
    // The 50 cells with a reference set the shift for the whole file: 10.3 - 10.0 = 0.3.
    EXPECT_NEAR(shifts.at(1), 0.3, 1e-6);
    EXPECT_EQ(shifts.at(2), 0.0);
}
