/*
 * Feeds a Logger directly in the test's thread and checks what arrives in the online grid. The
 * fixture gives the configuration, a test then feeds settings, which open the grid file and choose
 * the layers, and only after them pings or dredge results, which change cells. The cells are read
 * back through the GridHandling lent to the logger, under its lock where the grid itself is
 * touched. The dredge tests run a table of result types, states and grid modes over two fixed
 * positions, one with a cell and one without.
 */
#include "LoggerTestSupport.h"

#include "acquisition/items/RawDataStatus.h"
#include "acquisition/settings/GlobalSettings.h"
#include "data/results/DredgeResult.h"
#include "data/results/GridStatus.h"
#include "data/results/PingResult.h"
#include "grid/Grid.h"
#include "grid/GridFile.h"
#include "logging/Logger.h"
#include "modules/BusLifetime.h"
#include "onlinegrid/GridHandling.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cfloat>

using namespace LoggerTestSupport;
using namespace Tvl;
using Tvl::OrvixShared::OrvixMessage;

namespace {

// Keeps the grid status items on the bus.
class GridStatusRecorder : public QObject, public OrvixShared::IModuleInterface
{
public:
    // Attaches on construction, so a recorder has to be made after the bus is acquired and go
    // before it is released. A local of a test body does both, as SetUp runs before the body and
    // TearDown after its locals are gone.
    GridStatusRecorder() { messagePipe().attachModuleBroadcastOnly(this); }
    void receiveMessage(const OrvixMessage &message) override
    {
        if (auto status = std::dynamic_pointer_cast<const Data::GridStatus>(message.data())) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_last = status;
        }
    }
    std::shared_ptr<const Data::GridStatus> last() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_last;
    }

private:
    // Covers the write in receiveMessage and the copy in last(), so that a status arriving during
    // a read cannot tear the pointer.
    mutable std::mutex m_mutex;
    std::shared_ptr<const Data::GridStatus> m_last;
};

// A logger in the test's thread feeding a grid of the test's own.
class LoggerGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        BusLifetime::acquire();
        logger = std::make_unique<Logger>();
        // The logger gets a plain pointer to the fixture's grid, so the grid has to outlive it.
        logger->setGridHandling(&grid);
        logger->messagePipe().attachModule(logger.get(), logger->subscribedKinds());
        feed(configurationMessage(made.configuration));
    }
    void TearDown() override
    {
        // The logger goes before the bus it is attached to. A test may have ended it already;
        // resetting an empty pointer does nothing.
        logger.reset();
        BusLifetime::release();
    }
    std::shared_ptr<Data::PingResult> sonarPing(double z)
    {
        return pingAt(1000.5, 2000.5, z, made.sonarSystem);
    }
    // A direct call rather than a post on the bus, so the tests can check the effect in the next
    // statement.
    void feed(const Data::IData_Ptr &item) { logger->receiveMessage(OrvixMessage(77, item)); }
    void feedSettings(qint32 updateMode)
    {
        OrvixShared::GlobalSettings settings;
        settings.ProjectFolder = folder.path();
        settings.GridFileName = QStringLiteral("online.grd");
        settings.GridUpdateMode = updateMode;
        // The sonar's heights into layer 0; its intensities into layer 2, which is not the
        // intensity layer, so that the set-up and not the layer kinds decides.
        settings.GridFill.entries() = { fillEntry(made.sonarSystem, 0, 0),
            fillEntry(made.sonarSystem, 2, 2), fillEntry(made.sonarSystem, 5, -1) };
        feed(std::make_shared<OrvixShared::GlobalSettings>(settings));
    }

    QTemporaryDir folder;
    TestConfiguration made = makeConfiguration();
    GridHandling grid;
    std::unique_ptr<Logger> logger;
};

} // namespace

TEST_F(LoggerGridTest, SettingsOpenTheGridFile)
{
    // Mode 0 keeps pings out of the grid, yet the file is opened all the same.
    feedSettings(0);
    const QString path = folder.filePath(QStringLiteral("online.grd"));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(grid.gridFile(), path);
}

TEST_F(LoggerGridTest, PingsReachTheGridOnlyWhileUpdating)
{
    feedSettings(0);
    feed(sonarPing(-5.0));
    grid.lock();
    // With updating off the grid already has its origin, but the ping has made no partition.
    EXPECT_TRUE(grid.grid().hasOrigin());
    EXPECT_EQ(grid.grid().partitionCount(), 0);
    grid.unlock();

    feedSettings(1);
    feed(sonarPing(-5.0));
    feed(sonarPing(-7.0));
    // The probe's height of 0 plays no part: only its beams' positions are looked up, and one
    // value comes back for each of its three beams. The cells hold -5 and -7, mean -6. Had the
    // ping fed in mode 0 counted as well, the mean would be -17 / 3, about -5.67.
    const QVector<double> values = grid.gridValuesForPing(*pingAt(1000.5, 2000.5, 0.0), 0);
    EXPECT_EQ(values, QVector<double>(3, -6.0));

    // Closing writes the file, which reads back with the same cells.
    logger.reset();
    const QString path = grid.gridFile();
    grid.lock();
    // The cells are copied under the lock and before closeGrid(), so the comparison below does not
    // depend on what the closed grid still holds.
    const std::vector<char> cells = grid.grid().layer(0)->partitions().begin()->second->storage();
    grid.unlock();
    grid.closeGrid();
    Grid::Grid back;
    ASSERT_TRUE(Grid::GridFile(back).read(path));
    // An assertion that ends the test, because the next statement dereferences begin(), which an
    // empty map does not allow.
    ASSERT_EQ(back.layer(0)->partitionCount(), 1);
    EXPECT_EQ(back.layer(0)->partitions().begin()->second->storage(), cells);
}

TEST_F(LoggerGridTest, FillSetupChoosesTheLayersOfEachSystem)
{
    feedSettings(1);
    // A system without entries fills nothing.
    feed(pingAt(1000.5, 2000.5, -5.0, made.sonarSystem + 100));
    grid.lock();
    EXPECT_EQ(grid.grid().partitionCount(), 0);
    grid.unlock();

    feed(sonarPing(-5.0));
    grid.lock();
    ASSERT_EQ(grid.grid().layerCount(), 3);
    EXPECT_EQ(grid.grid().layer(0)->partitionCount(), 1);
    // No fill entry names layer 1, so it stays empty although the same ping filled the layers on
    // both sides of it.
    EXPECT_EQ(grid.grid().layer(1)->partitionCount(), 0);
    EXPECT_EQ(grid.grid().layer(2)->partitionCount(), 1);
    grid.unlock();
    EXPECT_EQ(grid.gridValuesForPing(*sonarPing(0.0), 0), QVector<double>(3, -5.0));
}

TEST_F(LoggerGridTest, StatusCarriesTheGridWhileOnline)
{
    GridStatusRecorder recorder;
    feedSettings(1);
    feed(sonarPing(-5.0));
    const QString raw = folder.filePath(QStringLiteral("line.tvlraw"));
    ASSERT_TRUE(logger->_startLogging(raw, false, false));
    // Delivers what is queued for this thread, so that the null below means no grid status was
    // sent, not that one is still waiting. Recording alone brings none; the raw data status has to
    // say online first.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(recorder.last(), nullptr);

    auto online = std::make_shared<OrvixShared::RawDataStatus>();
    online->online = true;
    feed(online);
    logger->_stopLogging(false, false);
    QCoreApplication::sendPostedEvents();
    const auto status = recorder.last();
    ASSERT_NE(status, nullptr);
    // The status carries the bare file name, while gridFile() gives the whole path.
    EXPECT_EQ(status->gridFileName, QStringLiteral("online.grd"));
    EXPECT_EQ(status->cellSize, 1.0);
    // One partition of full cells (heights) and one of basic cells (intensities).
    EXPECT_EQ(status->currentSize, 256u + 16384u * 32u + 16384u * 8u);
    EXPECT_FALSE(status->recording);
}

namespace {

struct DredgeCase
{
    const char *what;
    // As the rows name them: 0 is no dredge type, 1 digging, 2 backfill and 3 dumping.
    qint32 type;
    // Decides with the type whether a result counts: digging does in state 2 but not in 1, dumping
    // in 4, 6 and 7 but not in 2 or 5.
    qint32 status;
    // Modes 1 and 2 fill when deeper, 0 and 3 overwrite; 1 and 3 also fill empty cells. Backfill
    // and dumping follow only the part about empty cells.
    qint32 gridMode;
    double heightAtA; // the cell that held -5 before
    bool madeB; // the vertex over a partition that did not exist
};

// Hand-worked: the profile holds (1000.5, 2000.5, 2) over a cell of mean -5 and (1200.5, 2000.5,
// 2) over no partition. Fill-when-deeper keeps -5, overwrite gives 2, the volume of 2 + 2 over two
// 1 m cells raises each by 2 (-3); only emptyToo (grid modes 1 and 3) creates the second cell.
const DredgeCase dredgeCases[] = {
    { "digging, fill when deeper with empty cells", 1, 2, 1, -5.0, true },
    { "digging, fill when deeper", 1, 2, 2, -5.0, false },
    { "digging, overwrite with empty cells", 1, 2, 3, 2.0, true },
    { "digging, overwrite", 1, 2, 0, 2.0, false },
    { "backfill always overwrites", 2, 2, 1, 2.0, true },
    { "dumping spreads the volume", 3, 4, 2, -3.0, false },
    { "dumping in state 6 with empty cells", 3, 6, 1, -3.0, true },
    { "dumping in state 7", 3, 7, 0, -3.0, false },
    { "digging off the bottom", 1, 1, 1, -5.0, false },
    { "dumping in state 2", 3, 2, 1, -5.0, false },
    { "dumping in state 5", 3, 5, 1, -5.0, false },
    { "no dredge type", 0, 2, 1, -5.0, false },
};

constexpr qint32 dredgeTool = 31;

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DredgeCase; otherwise a row is printed as raw bytes.
void PrintTo(const DredgeCase &c, std::ostream *out)
{
    *out << c.what;
}

} // namespace

// Holds the helpers apart from the parameterised class, since GoogleTest does not let TEST_F and
// TEST_P share one fixture class.
class LoggerDredgeFixture : public LoggerGridTest
{
protected:
    void feedDredgeSettings(qint32 gridMode, qint32 toolLayer)
    {
        OrvixShared::GlobalSettings settings;
        settings.ProjectFolder = folder.path();
        settings.GridFileName = QStringLiteral("online.grd");
        settings.GridUpdateMode = 1;
        settings.DredgeGridUpdateMode = gridMode;
        // Dredge tools are listed under their negated id.
        settings.GridFill.entries()
            = { fillEntry(made.sonarSystem, 0, 0), fillEntry(-dredgeTool, 1, toolLayer) };
        feed(std::make_shared<OrvixShared::GlobalSettings>(settings));
    }
    static std::shared_ptr<Data::DredgeResult> dredgeResult(qint32 type, qint32 status)
    {
        auto result = std::make_shared<Data::DredgeResult>();
        result->toolId = dredgeTool;
        result->dredgeType = type;
        result->status = status;
        result->time = 1000.0;
        result->profile.points()
            = { Math::Point3D(1000.5, 2000.5, 2.0), Math::Point3D(1200.5, 2000.5, 2.0) };
        return result;
    }
    // The means at the two profile vertices; DBL_MAX where no cell holds data.
    QVector<double> heightsAtProfile()
    {
        // The beams carry positions only, and the values come back in their order: index 0 for x =
        // 1000.5, index 1 for x = 1200.5.
        Data::PingResult probe;
        for (double x : { 1000.5, 1200.5 }) {
            Data::PingBeam beam;
            beam.easting = x;
            beam.northing = 2000.5;
            probe.beams.push_back(beam);
        }
        return grid.gridValuesForPing(probe, 0);
    }
};

class LoggerDredgeTest : public LoggerDredgeFixture,
                         public ::testing::WithParamInterface<DredgeCase>
{ };

TEST_P(LoggerDredgeTest, ResultsUpdateTheToolsLayer)
{
    const DredgeCase &c = GetParam();
    SCOPED_TRACE(c.what);
    feedDredgeSettings(c.gridMode, 0);
    feed(sonarPing(-5.0));
    // The starting point of each row: the ping has made the first cell and nothing lies at the
    // second vertex. Without it the checks below would prove nothing.
    ASSERT_EQ(heightsAtProfile(), QVector<double>({ -5.0, DBL_MAX }));

    feed(dredgeResult(c.type, c.status));
    const QVector<double> heights = heightsAtProfile();
    EXPECT_EQ(heights[0], c.heightAtA);
    // Checks only whether the second cell came into being, not its height.
    EXPECT_EQ(heights[1] != DBL_MAX, c.madeB);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoggerDredgeTest, ::testing::ValuesIn(dredgeCases));

// Grid mode 3 overwrites and fills empty cells, so a result let through by mistake would show
// twice, as 2 in the first cell and as a new second cell. The grid is kept through the three
// parts, so the one ping serves them all.
TEST_F(LoggerDredgeFixture, NothingWithoutALayerOrWhileNotUpdating)
{
    // A tool whose entry names no layer.
    feedDredgeSettings(3, -1);
    feed(sonarPing(-5.0));
    feed(dredgeResult(1, 2));
    EXPECT_EQ(heightsAtProfile(), QVector<double>({ -5.0, DBL_MAX }));

    // Another tool's result.
    feedDredgeSettings(3, 0);
    auto other = dredgeResult(1, 2);
    other->toolId = dredgeTool + 1;
    feed(other);
    EXPECT_EQ(heightsAtProfile(), QVector<double>({ -5.0, DBL_MAX }));

    // Grid updating off and no recording.
    OrvixShared::GlobalSettings settings;
    settings.ProjectFolder = folder.path();
    settings.GridFileName = QStringLiteral("online.grd");
    // Set by hand because feedDredgeSettings always turns updating on. The tool's entry and layer
    // are valid here, which leaves this mode as the reason that nothing changes.
    settings.GridUpdateMode = 0;
    settings.DredgeGridUpdateMode = 3;
    settings.GridFill.entries() = { fillEntry(-dredgeTool, 1, 0) };
    feed(std::make_shared<OrvixShared::GlobalSettings>(settings));
    feed(dredgeResult(1, 2));
    EXPECT_EQ(heightsAtProfile(), QVector<double>({ -5.0, DBL_MAX }));
}
