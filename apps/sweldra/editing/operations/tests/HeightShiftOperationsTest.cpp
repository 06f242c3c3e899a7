#include "FeedbackLog.h"
#include "ProjectFixture.h"

#include "decode/sp/PingResultIterator.h"
#include "grid/Grid.h"
#include "grid/LayerCells.h"
#include "editing/operations/SopManualPingHeightShift.h"
#include "editing/operations/SopShiftPingHeightByGridRef.h"
#include "editing/operations/SopShiftPingHeightByTable.h"
#include "editing/operations/SpatialOperationRunner.h"
#include "project/SpatialAccessor.h"
#include "store/Index.h"

#include <QUndoStack>

using OperationTests::FeedbackLog;
using Tvl::Data::PingResult;

namespace {

class HeightShiftOperationsTest : public ProjectFixtures::ProjectFixture
{
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        // Pings at 1.7e9 + p s, heights -4 and -5.
        createProject({makeFile(QStringLiteral("a.tvlres"), 0.0),
            makeFile(QStringLiteral("b.tvlres"), 20.0)});
        runner = std::make_unique<SpatialOperationRunner>(project, feedback);
        runner->setSettleMilliseconds(0);
        runner->setGridUpdate([](const Tvl::Math::Rect2D &, Tvl::Util::IProgress &) {});
    }

    std::vector<double> heightsOf(int32_t fileId)
    {
        Tvl::Sp::FileQueryResults query;
        EXPECT_TRUE(project.getIndex().readPingsOfFile(query, fileId));
        SpatialAccessor reader(project);
        auto it = reader.createPingIterator(query);
        std::vector<double> z;
        while (it->next()) {
            for (const auto &beam : it->ping().beams)
                z.push_back(Tvl::Data::getBeamZ(beam));
        }
        return z;
    }

    FeedbackLog feedback;
    std::unique_ptr<SpatialOperationRunner> runner;
};

} // namespace

TEST_F(HeightShiftOperationsTest, NamesOfTheManualShift)
{
    EXPECT_EQ(SopManualPingHeightShift(3, 0.1).name(), QStringLiteral("Manual Ping Height Shift (0.100) [ID:3]"));
    EXPECT_EQ(SopManualPingHeightShift(-1, -0.25).name(),
        QStringLiteral("Manual Ping Height Shift (-0.250) [all files]"));
    EXPECT_EQ(SopManualPingHeightShift({1, 2}, {0.2, -0.2}).name(),
        QStringLiteral("Manual Ping Height Shift (various shifts) [2 files]"));
    EXPECT_EQ(SopShiftPingHeightByTable(std::make_shared<TideTable>()).name(),
        QStringLiteral("Ping Height Shift by File (tide/heave)"));
}

TEST_F(HeightShiftOperationsTest, HalfAMetreOnAllFilesIsOneUndoStep)
{
    SopManualPingHeightShift shift(-1, 0.5);
    const auto outcome = runner->run(shift);
    EXPECT_EQ(outcome.result, ISpatialOperation::Done);
    EXPECT_EQ(project.undoStack().count(), 1);
    for (int32_t id : {1, 2}) {
        const auto z = heightsOf(id);
        ASSERT_EQ(z.size(), 20u);
        for (size_t i = 0; i < z.size(); ++i)
            EXPECT_NEAR(z[i], (i % 2 == 0 ? -4.0 : -5.0) + 0.5, 1e-6) << id;
    }
    // Twice 0.1 on one file adds up; the other file stays.
    SopManualPingHeightShift again(2, 0.1);
    runner->run(again);
    runner->run(again);
    EXPECT_NEAR(heightsOf(2)[0], -3.3, 1e-6);
    EXPECT_NEAR(heightsOf(1)[0], -3.5, 1e-6);
    EXPECT_EQ(project.undoStack().count(), 3);
    project.undoStack().undo();
    project.undoStack().undo();
    project.undoStack().undo();
    EXPECT_NEAR(heightsOf(1)[0], -4.0, 1e-6);

    SopManualPingHeightShift missing(7, 1.0);
    EXPECT_EQ(runner->run(missing).result, ISpatialOperation::Failed);
}

TEST_F(HeightShiftOperationsTest, TideAndHeaveTablesByPingTime)
{
    // Tide over pings 2 to 6 of each file: 0.1 m per second from 0 at ping 2.
    auto tide = std::make_shared<TideTable>();
    tide->push_back({1.7e9 + 6.0, 0.4});
    tide->push_back({1.7e9 + 2.0, 0.0});
    tide->push_back({1.7e9 + 6.0, 0.4}); // repeated
    SopShiftPingHeightByTable byTide(tide);
    EXPECT_EQ(runner->run(byTide).result, ISpatialOperation::Done);
    EXPECT_EQ(byTide.applied, 10u);
    EXPECT_EQ(byTide.outOfRange, 10u);
    const auto z = heightsOf(1);
    EXPECT_NEAR(z[2 * 4], -4.0 + 0.2, 1e-6); // ping 4
    EXPECT_NEAR(z[2 * 7], -4.0, 1e-6);       // ping 7: outside
    QString text;
    bool warning = false;
    ASSERT_TRUE(byTide.resultMessage(text, warning));
    EXPECT_TRUE(warning);
    EXPECT_EQ(text, QStringLiteral("No height shift value found for 10pings. Please Check times.\n"
                                   "[Ping Summary : Applied: 10, Time out of range: 10]"));

    HeaveTable heave{{100.0, 0.1, 0.3}, {101.0, 0.1, 0.5}, {104.0, 0.0, 0.0}};
    EXPECT_NEAR(*SopShiftPingHeightByTable::heaveShift(heave, 100.5), 0.3, 1e-12);
    EXPECT_FALSE(SopShiftPingHeightByTable::heaveShift(heave, 102.5)); // 1.5 s from each
    EXPECT_FALSE(SopShiftPingHeightByTable::heaveShift(heave, 105.5)); // after the last
    EXPECT_NEAR(*SopShiftPingHeightByTable::heaveShift(heave, 101.0), 0.4, 1e-12);
    TideTable table{{10.0, 1.0}, {20.0, 2.0}};
    EXPECT_FALSE(SopShiftPingHeightByTable::tideShift(table, 9.0));
    EXPECT_NEAR(*SopShiftPingHeightByTable::tideShift(table, 12.5), 1.25, 1e-12);
    EXPECT_FALSE(SopShiftPingHeightByTable::tideShift(table, 21.0));
}

TEST_F(HeightShiftOperationsTest, GridReferenceShiftsPingsOverFilledCellsAndCountsTheRest)
{
    SopShiftPingHeightByGridRef none;
    EXPECT_EQ(none.name(), QStringLiteral("Ping Height Shift by Grid Reference"));
    EXPECT_EQ(runner->run(none).result, ISpatialOperation::Done);
    QString text;
    bool warning = false;
    ASSERT_TRUE(none.resultMessage(text, warning));
    EXPECT_TRUE(warning);
    EXPECT_EQ(text, QStringLiteral("No height shifts were applied. Please check that the grid reference "
                                   "layer is properly filled.\n[Ping Summary : Applied: 0, Reference not found: 20]"));

    Tvl::Grid::LayerCells *reference = project.getGrid().layer(1);
    ASSERT_NE(reference, nullptr);
    // 0.25 at the reference positions of pings first to last (file a from 0, file b from 20).
    const auto fillReference = [reference](int first, int last) {
        for (int p = first; p <= last; ++p) {
            Tvl::Data::PingBeam value;
            value.easting = p + 0.5;
            value.northing = 1.0;
            value.height = 0.25;
            reference->addValue(value);
        }
    };
    fillReference(0, 4);
    SopShiftPingHeightByGridRef some;
    EXPECT_EQ(runner->run(some).result, ISpatialOperation::Done);
    EXPECT_EQ(some.applied, 5u);
    EXPECT_EQ(some.notFound, 15u);
    ASSERT_TRUE(some.resultMessage(text, warning));
    EXPECT_TRUE(warning);
    EXPECT_EQ(text, QStringLiteral("No height shift value found for 15 pings. Please Check reference layer for "
                                   "holes.\n[Ping Summary : Applied: 5, Reference not found: 15]"));
    const auto a = heightsOf(1);
    EXPECT_NEAR(a[2 * 4], -4.0 + 0.25, 1e-6);     // ping 4
    EXPECT_NEAR(a[2 * 4 + 1], -5.0 + 0.25, 1e-6); // its second beam
    EXPECT_NEAR(a[2 * 5], -4.0, 1e-6);            // ping 5: no reference
    EXPECT_NEAR(heightsOf(2)[0], -4.0, 1e-6);
    EXPECT_EQ(project.undoStack().count(), 1);

    fillReference(5, 29);
    SopShiftPingHeightByGridRef all;
    runner->run(all);
    ASSERT_TRUE(all.resultMessage(text, warning));
    EXPECT_FALSE(warning);
    EXPECT_EQ(text, QStringLiteral("Shifting OK, mean shift is 0.25.\n[Ping Summary : Applied: 20, Reference not found: 0]"));
    EXPECT_NEAR(heightsOf(1)[2 * 4], -4.0 + 0.5, 1e-6);
    EXPECT_NEAR(heightsOf(2)[0], -4.0 + 0.25, 1e-6);
}
