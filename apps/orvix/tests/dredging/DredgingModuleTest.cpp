/*
 * Tests the dredging module from its input slots to the result it sends. The fixture opens an
 * empty grid in a temporary folder; a test applies a configuration, may add soundings with
 * survey() and observations with sendAux(), and then passes in a vehicle position, which is what
 * triggers a result. The module under test keeps its results in a list instead of sending them.
 * The slots are called directly, so a result is there as soon as the call returns.
 */
#include "DredgeTestConfig.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/Message_ParsedData.h"
#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/results/DredgeResult.h"
#include "data/results/PingResult.h"
#include "grid/GridLayerKind.h"
#include "modules/Dredging.h"
#include "onlinegrid/GridHandling.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Tvl;
using namespace DredgeTestConfig;

namespace {

// Overrides the sending step, so results stay here and no bus is needed. Messages with any other
// content fail the cast and are dropped.
class CapturingDredging : public Dredging
{
public:
    explicit CapturingDredging(GridHandling *grid)
        : Dredging(grid)
    { }
    void sendMessage(const OrvixShared::OrvixMessage &message) override
    {
        if (auto result = std::dynamic_pointer_cast<const Data::DredgeResult>(message.data()))
            results.push_back(result);
    }
    std::vector<std::shared_ptr<const Data::DredgeResult>> results;
};

class DredgingModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(grid.openGridFile(folder.filePath("online.grd"), false));
    }

    // Soundings at the given heights on the centres of the cells (column, row) of cell
    // size 1 around x, y.
    void survey(double x, double y, double height)
    {
        // One ping with a single beam, so each call puts data in one cell and leaves its
        // neighbours empty.
        Data::PingResult ping;
        Data::PingBeam beam;
        beam.easting = x;
        beam.northing = y;
        beam.height = height;
        ping.beams.push_back(beam);
        grid.addPingResult(ping, grid.indexOfLayerKind(Grid::LayerDefault), -1, -1, -1);
    }

    // Packs the values as parsed data from the given system and passes them to the slot. All
    // values of one call arrive together, so a test can set several observations before the next
    // position.
    void sendAux(int systemId, std::initializer_list<std::pair<int, double>> values)
    {
        auto item = std::make_shared<Data::RawDataAux>();
        for (const auto &v : values) {
            Data::ItemValue value(QByteArray(), SurveyConfig::ObsGeneric1, 0, 0);
            value.setDouble(v.second);
            value.setObservation(v.first);
            item->values().push_back(value);
        }
        // The module looks at the system id to decide whether the values concern it at all.
        item->getSource() = { systemId, 0 };
        const OrvixShared::Message_ParsedData parsed(item);
        module.onParsedData(&parsed);
    }

    // The order of the members matters: the module gets the address of the grid and has to be
    // destroyed before it, and the folder goes last, after the grid that has its file open in
    // there.
    QTemporaryDir folder;
    GridHandling grid;
    CapturingDredging module { &grid };
};

} // namespace

TEST_F(DredgingModuleTest, NothingIsPublishedBeforeAConfiguration)
{
    const auto p = position(10.0, 0, 0, 0);
    module.onVehiclePosResult(&p);
    EXPECT_TRUE(module.results.empty());
    // The comparison includes the order of the kinds.
    EXPECT_EQ(module.subscribedKinds(), (QVector<qint32> { 503, 101 }));
}

TEST_F(DredgingModuleTest, DiggingResultCarriesToolPointsAndLevels)
{
    module.applyConfiguration(configuration({ digging() }));
    // The box placed at (1000, 2000, -5) reaches down to -6 over 999.5..1000.5 east,
    // 2000..2002 north; the bottom is at -8 under its middle.
    survey(1000.2, 2001.2, -8.0);
    const auto p = position(10.0, 1000.0, 2000.0, -5.0);
    module.onVehiclePosResult(&p);
    ASSERT_EQ(module.results.size(), 1u);
    const Data::DredgeResult &r = *module.results[0];
    // The type is 1 for digging, 2 for backfill and 3 for dumping.
    EXPECT_EQ(r.dredgeType, 1);
    EXPECT_EQ(r.toolId, toolId);
    EXPECT_EQ(r.time, 10.0);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.statusText, "Dredging");
    EXPECT_EQ(r.name, "A");
    EXPECT_EQ(r.toolPosition.x, 1000.0);
    EXPECT_EQ(r.toolPosition.y, 2000.0);
    EXPECT_EQ(r.toolPosition.z, -5.0);
    EXPECT_GT(r.modelPoints.count(), 0u);
    EXPECT_EQ(r.profile.count(), r.modelPoints.count());
    EXPECT_EQ(r.secondLine.count(), module.core().entries()[0].bladePoints.count());
    // Deepest world point (DigPoint 1).
    ASSERT_GE(r.deepest.index, 0);
    // Repeats the DigPoint setting that chose the point: 1 here, 2 in the backfill test.
    EXPECT_EQ(r.deepest.aux, 1);
    const Math::Point3D dig = r.profile.at(uint32_t(r.deepest.index));
    EXPECT_NEAR(dig.z, -6.0, 1e-9);
    // Which of the equally deep points is chosen depends on how the model is laid out, so the
    // point may lie outside the one surveyed cell. Both results are checked: with data the survey
    // level is -8 and the design level is the height of the point itself, without data the survey
    // level is the largest double.
    if (std::floor(dig.x) == 1000.0 && std::floor(dig.y) == 2001.0) {
        EXPECT_DOUBLE_EQ(r.deepest.surveyLevel, -8.0);
        EXPECT_DOUBLE_EQ(r.deepest.designLevel, dig.z);
    } else {
        EXPECT_EQ(r.deepest.surveyLevel, std::numeric_limits<double>::max());
    }
    EXPECT_EQ(r.deepest.referenceLevel, std::numeric_limits<double>::max());
    // Only the cell (1000, 2001) holds data: the closest point is the tool's lowest point
    // there, 2 m above the bottom.
    ASSERT_GE(r.closest.index, 0);
    const Math::Point3D closest = r.profile.at(uint32_t(r.closest.index));
    EXPECT_EQ(std::floor(closest.x), 1000.0);
    EXPECT_EQ(std::floor(closest.y), 2001.0);
    // Since just one cell has data, the smallest distance to the bottom is found there: -6 - (-8)
    // = 2 m.
    EXPECT_NEAR(closest.z, -6.0, 1e-9);
    EXPECT_DOUBLE_EQ(r.closest.surveyLevel, -8.0);
    EXPECT_DOUBLE_EQ(r.closest.referenceLevel, -8.0);
    EXPECT_EQ(r.closest.aux, 0);
}

TEST_F(DredgingModuleTest, ClosestPointOverEmptyCellsIsTheFirstCellsPoint)
{
    module.applyConfiguration(configuration({ digging() }));
    // Nothing is surveyed, so no cell can win by its distance and the choice must not depend on
    // chance.
    const auto p = position(10.0, 5000.0, 5000.0, -5.0);
    module.onVehiclePosResult(&p);
    ASSERT_EQ(module.results.size(), 1u);
    const Data::DredgeResult &r = *module.results[0];
    // The first world point's cell comes first; its lowest point is the tool's bottom there.
    const Math::Point3D first = r.profile.at(0);
    ASSERT_GE(r.closest.index, 0);
    const Math::Point3D closest = r.profile.at(uint32_t(r.closest.index));
    EXPECT_EQ(std::floor(closest.x), std::floor(first.x));
    EXPECT_EQ(std::floor(closest.y), std::floor(first.y));
    // The two points mark missing data differently: the closest point reports 0.0, the deepest one
    // the largest double. Code that reads the result cannot use one test for both.
    EXPECT_EQ(r.closest.surveyLevel, 0.0);
    EXPECT_EQ(r.deepest.surveyLevel, std::numeric_limits<double>::max());
}

TEST_F(DredgingModuleTest, DumpingToolHasNoClosestPoint)
{
    auto settings = digging();
    // No volume observation is set, so mode 2 takes status 6, which gives the text "Rainbowing".
    settings.ModelMode = 2;
    module.applyConfiguration(configuration({ settings }));
    const auto p = position(10.0, 0, 0, 0);
    module.onVehiclePosResult(&p);
    ASSERT_EQ(module.results.size(), 1u);
    EXPECT_EQ(module.results[0]->dredgeType, 3);
    // The index -1 means no point, so the other members of closest are not to be used as a
    // position.
    EXPECT_EQ(module.results[0]->closest.index, -1);
    EXPECT_EQ(module.results[0]->statusText, "Rainbowing");
}

TEST_F(DredgingModuleTest, BackfillDigsAtTheDeepestBackfillPoint)
{
    auto settings = digging();
    // With 2 the dig point is the fixed point of the model, found when the entry is built, and not
    // the deepest world point of each update.
    settings.DigPoint = 2;
    settings.BackFillObservationID = backfillObs;
    module.applyConfiguration(configuration({ settings }));
    const auto p = position(10.0, 1000.0, 2000.0, -5.0);
    module.onVehiclePosResult(&p);
    ASSERT_EQ(module.results.size(), 1u);
    EXPECT_EQ(module.results[0]->deepest.index, module.core().entries()[0].fixedDigIndex);

    sendAux(auxId, { { backfillObs, 1.0 } });
    // The same observation with the opposite value, but from system 1. If it were accepted,
    // backfill would be off again and the next result would be of type 1.
    sendAux(1, { { backfillObs, 0.0 } }); // not the dredging computer's system
    const auto q = position(11.0, 1000.0, 2000.0, -5.0);
    module.onVehiclePosResult(&q);
    ASSERT_EQ(module.results.size(), 2u);
    const Data::DredgeResult &r = *module.results[1];
    EXPECT_EQ(r.dredgeType, 2);
    ASSERT_EQ(r.profile.count(), 81u);
    // All at one height: the one nearest their middle, the rectangle's centre.
    EXPECT_EQ(r.deepest.index, 40);
    EXPECT_EQ(r.deepest.aux, 2);
    // Without a status observation the plain status text, without the backfill mark.
    EXPECT_EQ(r.statusText, "Dredging");
}

TEST_F(DredgingModuleTest, StatusLabelComesFromTheTranslation)
{
    auto settings = digging();
    settings.StatusObservationID = statusObs;
    settings.BackFillObservationID = backfillObs;
    settings.statusTranslation.clear();
    // The value 5 is turned into status 2 with its own label, which takes precedence over the
    // plain text "Dredging".
    settings.statusTranslation.setEntry(5, 2, QStringLiteral("Cutting"));
    settings.statusTranslation.unknownLabel = QStringLiteral("Other");
    module.applyConfiguration(configuration({ settings }));
    sendAux(auxId, { { statusObs, 5.0 }, { backfillObs, 1.0 } });
    auto p = position(10.0, 0, 0, 0);
    module.onVehiclePosResult(&p);
    // The value 9 has no row: the status becomes 0 and the text is the unknown label. Backfill is
    // switched off in the same message, so no mark is added.
    sendAux(auxId, { { statusObs, 9.0 }, { backfillObs, 0.0 } });
    p = position(11.0, 0, 0, 0);
    module.onVehiclePosResult(&p);
    ASSERT_EQ(module.results.size(), 2u);
    EXPECT_EQ(module.results[0]->statusText, "Cutting[Backfill]]");
    EXPECT_EQ(module.results[1]->statusText, "Other");
    EXPECT_EQ(module.results[1]->status, 0);
}

TEST_F(DredgingModuleTest, ShapeGroupChangesAreForwarded)
{
    auto settings = digging();
    settings.ShapeSelectObservationID = shapeObs;
    module.applyConfiguration(configuration({ settings }));
    QSignalSpy spy(&module, &Dredging::changeShapeGroup);
    // The value counts from 1, so 2 reports index 1. Only one tool has changed, and the slot for a
    // second one holds -1.
    sendAux(auxId, { { shapeObs, 2.0 } });
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toInt(), 1);
    EXPECT_EQ(spy[0][1].toInt(), toolId);
    EXPECT_EQ(spy[0][2].toInt(), -1);
}

TEST_F(DredgingModuleTest, GlobalCellSizeReachesTheCore)
{
    // The configuration comes first, so the new cell size has to reach a core that is already
    // built, without the configuration being applied again.
    module.applyConfiguration(configuration({ digging() }));
    OrvixShared::GlobalSettings settings;
    settings.DefaultGridCellSize = 0.5;
    module.onGlobalSettings(&settings);
    EXPECT_EQ(module.core().cellSize(), 0.5);
}
