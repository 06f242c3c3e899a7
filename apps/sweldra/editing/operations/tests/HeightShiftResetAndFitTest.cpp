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
    void start(const QStringList &files)
    {
        createProject(files);
        runner = std::make_unique<SpatialOperationRunner>(project, feedback);
        runner->setSettleMilliseconds(0);
        runner->setGridUpdate([](const Tvl::Math::Rect2D &, Tvl::Util::IProgress &) {});
    }

    FeedbackLog feedback;
    std::unique_ptr<SpatialOperationRunner> runner;
};

} // namespace

TEST(ShiftSampleSeries, MergesSamplesCloserThanTwoMilliseconds)
{
    ShiftSampleSeries series;
    series.add(10.003, 3.0, 6);
    series.add(10.0, 1.2, 6);
    series.add(10.001, 0.6, 6); // 1 ms after 10.0: merged into it
    series.sortAndMerge();
    ASSERT_EQ(series.samples().size(), 2u); // 10.003 is 3 ms after: its own
    EXPECT_DOUBLE_EQ(series.samples()[0].time, 10.0);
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
    for (const auto &c : cases)
        EXPECT_NEAR(series.valueAt(c.t), c.value, 1e-12) << c.t;
}

TEST_F(HeightShiftResetAndFitTest, TwoShiftsAddUpAndAResetClearsTheBit)
{
    start({ makeFile(QStringLiteral("a.tvlres"), 0.0) });
    SopManualPingHeightShift shift(1, 0.1);
    ASSERT_EQ(runner->run(shift).result, ISpatialOperation::Done);
    ASSERT_EQ(runner->run(shift).result, ISpatialOperation::Done);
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
    project.undoStack().undo();
    EXPECT_EQ(storedPings(1).front().verticalCorrection, twice);
}

TEST_F(HeightShiftResetAndFitTest, ResetInsideAnAreaLeavesTheRestShifted)
{
    start({ makeFile(QStringLiteral("a.tvlres"), 0.0) });
    SopManualPingHeightShift shift(1, 0.25);
    ASSERT_EQ(runner->run(shift).result, ISpatialOperation::Done);
    // Pings 0 to 9 at x = p + 0.5; the area covers x 0 .. 4.
    const Tvl::Math::OrientedBox2D area(Tvl::Math::Point3D(2.0, 1.0), 4.0, 4.0, 90.0);
    SopResetPingHeightShifts reset(1, area);
    ASSERT_EQ(runner->run(reset).result, ISpatialOperation::Done);
    const auto pings = storedPings(1);
    ASSERT_EQ(pings.size(), 10u);
    for (size_t p = 0; p < pings.size(); ++p)
        EXPECT_EQ(pings[p].verticalCorrection, p < 4 ? 0.0f : 0.25f) << p;
    EXPECT_EQ(
        SopResetPingHeightShifts(9).name(), QStringLiteral("Reset Ping Height Shifts [ID:9]"));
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
    EXPECT_NEAR(fit.samples().samples()[0].mean(), 0.3, 1e-5);
    for (const PingResult &ping : storedPings(1))
        EXPECT_NEAR(ping.verticalCorrection, 0.0, 1e-5);
    for (const PingResult &ping : storedPings(2))
        EXPECT_EQ(ping.verticalCorrection, 0.0f);
    EXPECT_EQ(project.undoStack().count(), 2);
}

TEST(SopShiftPingHeightToNeighbors, NameDigits)
{
    EXPECT_EQ(SopShiftPingHeightToNeighbors::nameDigits("L0012_port.tvlres"), "0012");
    EXPECT_EQ(SopShiftPingHeightToNeighbors::nameDigits("track.tvlres"), "");
}
