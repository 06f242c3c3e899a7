#include "LoggerTestSupport.h"

#include "acquisition/items/RawDataStatus.h"
#include "acquisition/settings/GlobalSettings.h"
#include "data/results/GridStatus.h"
#include "data/results/PingResult.h"
#include "grid/Grid.h"
#include "grid/GridFile.h"
#include "grid/GridHandling.h"
#include "logging/Logger.h"
#include "modules/BusLifetime.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cfloat>

using namespace LoggerTestSupport;
using namespace Tvl;
using Tvl::OrvixShared::OrvixMessage;

namespace {

std::shared_ptr<Data::PingResult> pingAt(double x, double y, double z, qint32 system = 0)
{
    auto ping = std::make_shared<Data::PingResult>();
    ping->systemId = system;
    ping->tdEasting = x;
    ping->tdNorthing = y;
    for (int i = 0; i < 3; ++i) {
        Data::PingBeam beam;
        beam.easting = x + i;
        beam.northing = y;
        beam.height = z;
        ping->beams.push_back(beam);
    }
    return ping;
}

// Keeps the grid status items on the bus.
class GridStatusRecorder : public QObject, public OrvixShared::IModuleInterface
{
public:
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
        logger->setGridHandling(&grid);
        logger->messagePipe().attachModule(logger.get(), logger->subscribedKinds());
        feed(configurationMessage(made.configuration));
    }
    void TearDown() override
    {
        logger.reset();
        BusLifetime::release();
    }
    static OrvixShared::GridFillEntry fillEntry(qint32 system, qint32 property, qint32 layer)
    {
        OrvixShared::GridFillEntry entry;
        entry.IDValue = system;
        entry.IDPos = system;
        entry.FillProperty = property;
        entry.LayerIndex = layer;
        return entry;
    }
    std::shared_ptr<Data::PingResult> sonarPing(double z)
    {
        return pingAt(1000.5, 2000.5, z, made.sonarSystem);
    }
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
    EXPECT_TRUE(grid.grid().hasOrigin());
    EXPECT_EQ(grid.grid().partitionCount(), 0);
    grid.unlock();

    feedSettings(1);
    feed(sonarPing(-5.0));
    feed(sonarPing(-7.0));
    const QVector<double> values = grid.gridValuesForPing(*pingAt(1000.5, 2000.5, 0.0), 0);
    EXPECT_EQ(values, QVector<double>(3, -6.0));

    // Closing writes the file, which reads back with the same cells.
    logger.reset();
    const QString path = grid.gridFile();
    grid.lock();
    const std::vector<char> cells = grid.grid().layer(0)->partitions().begin()->second->storage();
    grid.unlock();
    grid.closeGrid();
    Grid::Grid back;
    ASSERT_TRUE(Grid::GridFile(back).read(path));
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
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(recorder.last(), nullptr);

    auto online = std::make_shared<OrvixShared::RawDataStatus>();
    online->online = true;
    feed(online);
    logger->_stopLogging(false, false);
    QCoreApplication::sendPostedEvents();
    const auto status = recorder.last();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->gridFileName, QStringLiteral("online.grd"));
    EXPECT_EQ(status->cellSize, 1.0);
    // One partition of full cells (heights) and one of basic cells (intensities).
    EXPECT_EQ(status->currentSize, 256u + 16384u * 32u + 16384u * 8u);
    EXPECT_FALSE(status->recording);
}
