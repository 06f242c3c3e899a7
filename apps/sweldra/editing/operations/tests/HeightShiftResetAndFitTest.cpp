/*
 * Checks the running mean of height shifts over time on its own, then runs the shift, reset and
 * fit operations on small generated projects. Each project test goes through start(), which
 * creates the project and its runner, then runs operations one after another on the same stored
 * pings. The results are read back from the store as each ping's vertical correction and flag, and
 * from the undo stack, where each successful run leaves one entry. File ids follow the order in
 * which the files are given, so id 1 is the track that gets shifted and id 2 its neighbour.
 */
#include "FeedbackLog.h"
#include "ProjectFixture.h"

#include "editing/operations/ShiftSampleSeries.h"
#include "editing/operations/SopManualPingHeightShift.h"
#include "editing/operations/SopResetPingHeightShifts.h"
#include "editing/operations/SopShiftPingHeightToNeighbors.h"
#include "editing/operations/SpatialOperationRunner.h"
#include "store/Index.h"

#include <QUndoStack>

using OperationTests::FeedbackLog;
using Tvl::Data::PingResult;

namespace {

class HeightShiftResetAndFitTest : public ProjectFixtures::ProjectFixture
{
protected:
    // Has to come first in a test: until it has run, the runner pointer is null and the project
    // has no files.
    void start(const QStringList &files)
    {
        createProject(files);
        runner = std::make_unique<SpatialOperationRunner>(project, feedback);
        // No settling time and a grid update that does nothing: these tests look at stored pings
        // and undo entries, not at a grid.
        runner->setSettleMilliseconds(0);
        runner->setGridUpdate([](const Tvl::Math::Rect2D &, Tvl::Util::IProgress &) {});
    }

    FeedbackLog feedback;
    // Declared after the feedback log it is given, so it is destroyed before it.
    std::unique_ptr<SpatialOperationRunner> runner;
};

} // namespace

TEST(ShiftSampleSeries, MergesSamplesCloserThanTwoMilliseconds)
{
    ShiftSampleSeries series;
    // Added out of time order on purpose, so that only a sorted series can have 10.0 first.
    series.add(10.003, 3.0, 6);
    series.add(10.0, 1.2, 6);
    series.add(10.001, 0.6, 6); // 1 ms after 10.0: merged into it
    series.sortAndMerge();
    ASSERT_EQ(series.samples().size(), 2u); // 10.003 is 3 ms after: its own
    EXPECT_DOUBLE_EQ(series.samples()[0].time, 10.0);
    // Sums and counts add up separately, 1.2 + 0.6 over 6 + 6, so the merged mean is 1.8 / 12 =
    // 0.15, weighted by the number of soundings.
    EXPECT_DOUBLE_EQ(series.samples()[0].sum, 1.8);
    EXPECT_EQ(series.samples()[0].count, 12);
    EXPECT_DOUBLE_EQ(series.samples()[1].time, 10.003);
}

TEST(ShiftSampleSeries, TimeLinearMeanBetweenSamplesAndEndValuesOutside)
{
    ShiftSampleSeries series;
    series.add(100.0, 0.6, 6); // mean 0.1
    series.add(104.0, 3.0, 6); // mean 0.5
    series.sortAndMerge();
    const struct
    {
        double t, value;
    } cases[] = { { 90.0, 0.1 }, { 100.0, 0.1 }, { 101.0, 0.2 }, { 103.0, 0.4 }, { 104.0, 0.5 },
        { 200.0, 0.5 } };
    // Between the samples the mean rises by 0.4 in 4 s: at 101 it is 0.1 + 0.4 x 1/4 = 0.2, at 103
    // it is 0.1 + 0.4 x 3/4 = 0.4. Before the first and after the last sample the end value holds,
    // with no extrapolation.
    for (const auto &c : cases)
        EXPECT_NEAR(series.valueAt(c.t), c.value, 1e-12) << c.t;
}

TEST_F(HeightShiftResetAndFitTest, TwoShiftsAddUpAndAResetClearsTheBit)
{
    start({ makeFile(QStringLiteral("a.tvlres"), 0.0) });
    SopManualPingHeightShift shift(1, 0.1);
    ASSERT_EQ(runner->run(shift).result, ISpatialOperation::Done);
    ASSERT_EQ(runner->run(shift).result, ISpatialOperation::Done);
    // The correction is stored as a float, so the second shift adds 0.1 to the rounded first one
    // and rounds again. The exact comparison below needs the same steps in the same order; a plain
    // 0.2f need not be equal.
    const float twice = float(double(float(0.1)) + 0.1);
    for (const PingResult &ping : storedPings(1)) {
        EXPECT_EQ(ping.verticalCorrection, twice);
        EXPECT_NEAR(ping.verticalCorrection, 0.2, 1e-6);
        EXPECT_TRUE(ping.flags & PingResult::FlagApplyCorrections);
    }
    SopResetPingHeightShifts reset(1);
    EXPECT_EQ(reset.name(), QStringLiteral("Reset Ping Height Shifts [ID:1]"));
    EXPECT_EQ(reset.undoKind(), 6);
    ASSERT_EQ(runner->run(reset).result, ISpatialOperation::Done);
    for (const PingResult &ping : storedPings(1)) {
        EXPECT_EQ(ping.verticalCorrection, 0.0f);
        EXPECT_FALSE(ping.flags & PingResult::FlagApplyCorrections);
    }
    EXPECT_EQ(project.undoStack().count(), 3);
    // Takes back the reset alone, so both shifts must be there again, to the last bit.
    project.undoStack().undo();
    EXPECT_EQ(storedPings(1).front().verticalCorrection, twice);
}

TEST_F(HeightShiftResetAndFitTest, ResetInsideAnAreaLeavesTheRestShifted)
{
    start({ makeFile(QStringLiteral("a.tvlres"), 0.0) });
    // 0.25 is exact in a float, so the corrections can be compared without a tolerance.
    SopManualPingHeightShift shift(1, 0.25);
    ASSERT_EQ(runner->run(shift).result, ISpatialOperation::Done);
    // Pings 0 to 9 at x = p + 0.5; the area covers x 0 .. 4.
    const Tvl::Math::OrientedBox2D area(Tvl::Math::Point3D(2.0, 1.0), 4.0, 4.0, 90.0);
    SopResetPingHeightShifts reset(1, area);
    ASSERT_EQ(runner->run(reset).result, ISpatialOperation::Done);
    const auto pings = storedPings(1);
    ASSERT_EQ(pings.size(), 10u);
    // Ping 3 at x = 3.5 is the last one inside the area, ping 4 at 4.5 the first one that keeps
    // its shift.
    for (size_t p = 0; p < pings.size(); ++p)
        EXPECT_EQ(pings[p].verticalCorrection, p < 4 ? 0.0f : 0.25f) << p;
    EXPECT_EQ(
        SopResetPingHeightShifts(9).name(), QStringLiteral("Reset Ping Height Shifts [ID:9]"));
    // The project holds one file, so id 9 names none: the operation can still be built and named,
    // and fails only when run.
    SopResetPingHeightShifts missing(9);
    EXPECT_EQ(runner->run(missing).result, ISpatialOperation::Failed);
}

TEST_F(HeightShiftResetAndFitTest, TrackLiftedAboveItsNeighbourComesBack)
{
    // The same seabed surveyed twice; the track is lifted 0.3 m, then fitted back.
    start({ makeFile(QStringLiteral("track.tvlres"), 0.0, 10, 6),
        makeFile(QStringLiteral("neighbour.tvlres"), 0.0, 10, 6) });
    SopManualPingHeightShift lift(1, 0.3);
    ASSERT_EQ(runner->run(lift).result, ISpatialOperation::Done);
    SopShiftPingHeightToNeighbors fit(1);
    EXPECT_EQ(fit.name(), QStringLiteral("Shift Ping Heights To Neighbors [ID:1]"));
    ASSERT_EQ(runner->run(fit).result, ISpatialOperation::Done);
    EXPECT_EQ(fit.twinFileId(), -1); // no digits in the name
    ASSERT_EQ(fit.samples().samples().size(), 10u);
    // A sample is the track's height less the neighbour's, so a track lying too high gives a
    // positive mean, and the fit subtracts it: 0.3 - 0.3 = 0.
    EXPECT_NEAR(fit.samples().samples()[0].mean(), 0.3, 1e-5);
    for (const PingResult &ping : storedPings(1))
        EXPECT_NEAR(ping.verticalCorrection, 0.0, 1e-5);
    // Compared exactly: the neighbour is only read, and its correction must not have been written
    // at all.
    for (const PingResult &ping : storedPings(2))
        EXPECT_EQ(ping.verticalCorrection, 0.0f);
    EXPECT_EQ(project.undoStack().count(), 2);
}

TEST_F(HeightShiftResetAndFitTest, NeighbourPingMeetingTheTrackGivesAllItsFootprints)
{
    // The neighbour's pings reach 0.4 m past the track's outermost row, into the cells of
    // that row, with a sounding 1 m deeper there. A ping that meets the track's extent
    // brings every footprint to the neighbour grid, so that row's cells average -9 and
    // -10: each ping then differs by (5 x 0.3 + (-8.7 + 9.5)) / 6 = 2.3 / 6, and the fit
    // leaves the lifted track 0.3 - 2.3 / 6 = -0.25 / 3 m off.
    // Soundings zigzag 0.2 m across the line so that each ping has a true rectangle.
    const auto write = [this](const QString &name, bool reachFurther) {
        std::vector<PingResult> pings;
        for (int p = 0; p < 10; ++p) {
            std::vector<std::pair<std::pair<double, double>, double>> beams;
            for (int r = 0; r < 6; ++r)
                beams.push_back({ { p + 0.4 + 0.2 * (r % 2), r + 0.5 }, -4.0 - r });
            if (reachFurther)
                beams.push_back({ { p + 0.5, 5.9 }, -10.0 });
            // One ping a second, far more than the 2 ms within which samples merge, so ten pings
            // give ten samples.
            pings.push_back(WriterFixtures::makePing(1.7e9 + p, p + 0.5, 1.0, beams));
        }
        const QString path = sources() + QLatin1Char('/') + name;
        EXPECT_TRUE(WriterFixtures::writeResultFile(path, pings));
        return path;
    };
    start({ write(QStringLiteral("a_track.tvlres"), false),
        write(QStringLiteral("b_neighbour.tvlres"), true) });
    ASSERT_TRUE(pointFile(1).endsWith(QStringLiteral("a_track.tvlres")));
    // Guards the set-up: were y = 5.9 inside the track's own footprint, the test would no longer
    // show that soundings beyond it are brought in.
    ASSERT_FALSE(project.getIndex().find(1)->second.footprint.contains(0.5, 5.9));

    SopManualPingHeightShift lift(1, 0.3);
    ASSERT_EQ(runner->run(lift).result, ISpatialOperation::Done);
    SopShiftPingHeightToNeighbors fit(1);
    ASSERT_EQ(runner->run(fit).result, ISpatialOperation::Done);
    ASSERT_EQ(fit.samples().samples().size(), 10u);
    EXPECT_NEAR(fit.samples().samples()[0].mean(), 2.3 / 6.0, 1e-5);
    for (const PingResult &ping : storedPings(1))
        EXPECT_NEAR(ping.verticalCorrection, -0.25 / 3.0, 1e-5);
}

TEST(SopShiftPingHeightToNeighbors, NameDigits)
{
    // The digits stay text with their leading zeros, so 0012 and 12 are different names.
    EXPECT_EQ(SopShiftPingHeightToNeighbors::nameDigits("L0012_port.tvlres"), "0012");
    EXPECT_EQ(SopShiftPingHeightToNeighbors::nameDigits("track.tvlres"), "");
}
