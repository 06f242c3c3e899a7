/*
 * Checks how the logger uses planned lines, geo-locators, a remote station's state and the grid
 * save timer. The fixture owns the planning, the geo-locators and the grid and lends them to a
 * Logger fed by direct calls. Tests change the shared settings member and feed it again whole,
 * then send line offsets, pings or logger states and look at isLogging(), the grid or the files in
 * the folder. Settings must be fed after each change, as the logger sees nothing of the member
 * itself. Two tests depend on real time: the timed grid save and the full disk.
 */
#include "LoggerTestSupport.h"

#include "acquisition/settings/GlobalSettings.h"
#include "data/results/LineOffsetResult.h"
#include "data/results/PingResult.h"
#include "decode/registry/FileUtilities.h"
#include "decode/registry/ReaderFactory.h"
#include "grid/Grid.h"
#include "grid/GridFile.h"
#include "grid/LayerCells.h"
#include "grid/Partition.h"
#include "lineplanning/GeoLocatorHandling.h"
#include "lineplanning/LinePlanningHandling.h"
#include "logging/Logger.h"
#include "math/PolyLine3D.h"
#include "math/StationedLine.h"
#include "modules/BusLifetime.h"
#include "onlinegrid/GridHandling.h"
#include "planning/geolocators/GeoLocator.h"
#include "testing/FullDisk.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <vector>

using namespace LoggerTestSupport;
using namespace Tvl;
using Tvl::OrvixShared::AutoLoggingSetup;
using Tvl::OrvixShared::OrvixMessage;

namespace {

Math::PolyLine3D polyline(std::initializer_list<std::pair<double, double>> points)
{
    Math::PolyLine3D line;
    for (const auto &p : points)
        line.addPoint(Math::Point3D(p.first, p.second, 0.0));
    return line;
}

// A logger in the test's thread with a line planning, geo-locators and a grid of the test's own.
class LoggerPlanningTest : public ::testing::Test
{
protected:
    // The services are handed over before the first item is fed, so that the configuration and the
    // settings already find them in place.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        BusLifetime::acquire();
        geoLocators = std::make_unique<GeoLocatorHandling>(&planning);
        logger = std::make_unique<Logger>();
        logger->setGridHandling(&grid);
        logger->setPlanningServices(&planning, geoLocators.get());
        logger->messagePipe().attachModule(logger.get(), logger->subscribedKinds());
        feed(configurationMessage(made.configuration));
        settings.ProjectFolder = folder.path();
        settings.GridFileName = QStringLiteral("online.grd");
        settings.GridFill.entries() = { fillEntry(made.sonarSystem, 0, 0) };
        // No hold-back after program start or a stop: the rules act on the first result.
        settings.AutoLogging.EOLTimeout = 0.0;
        feedSettings();
    }
    void TearDown() override
    {
        // Taken down against the order of building: the logger points at the geo-locators and the
        // geo-locators at the planning, so the logger goes first. The planning and the grid are
        // plain members and last longer than both.
        logger.reset();
        geoLocators.reset();
        BusLifetime::release();
    }
    void feed(const Data::IData_Ptr &item) { logger->receiveMessage(OrvixMessage(77, item)); }
    // Sends a copy, so later changes to the member do not reach an item already fed.
    void feedSettings() { feed(std::make_shared<OrvixShared::GlobalSettings>(settings)); }
    // A logger status as the station's logger sends it.
    void feedLoggerState(qint32 state)
    {
        auto status = std::make_shared<Data::LoggerStatus>();
        status->state = state;
        feed(status);
    }
    qint32 addActiveLine(const QString &name, const Math::PolyLine3D &vertices)
    {
        EXPECT_TRUE(planning.addPlannedLine(vertices, name, true, false));
        // Reads the id back from whichever line is active, so it is the new line's only if adding
        // made that line active. Callers that depend on it compare the id with 0 or with the
        // earlier line's.
        return planning.getActiveLine().id();
    }
    // For the line rule: the place is given along and across the line, and lineId ties the result
    // to one line.
    std::shared_ptr<Data::LineOffsetResult> offsetOnLine(qint32 lineId, double along, double across)
    {
        auto result = std::make_shared<Data::LineOffsetResult>();
        result->time = 1.7e9;
        result->lineId = lineId;
        result->distanceAlongLine = along;
        result->distanceAcrossLine = across;
        return result;
    }
    // For the area rule: the place is given as coordinates, with offsetFlag set, and no line is
    // named.
    std::shared_ptr<Data::LineOffsetResult> offsetAt(double x, double y)
    {
        auto result = std::make_shared<Data::LineOffsetResult>();
        result->time = 1.7e9;
        result->offsetFlag = true;
        result->offsetEasting = x;
        result->offsetNorthing = y;
        return result;
    }
    // Reads the file into a grid of its own and leaves the running one alone. An unreadable file
    // gives -1, so that it is not mistaken for a readable file without partitions, which gives 0.
    qint32 partitionsOnDisk() const
    {
        Grid::Grid back;
        if (!Grid::GridFile(back).read(folder.filePath(QStringLiteral("online.grd"))))
            return -1;
        return back.layerCount() == 0 ? 0 : static_cast<qint32>(back.layer(0)->partitionCount());
    }
    // The cells of the first layer, partition by partition in the map's order.
    static std::vector<std::vector<char>> cellsOf(const Grid::Grid &source)
    {
        // Takes no lock; for the running grid the caller holds it around the call.
        std::vector<std::vector<char>> cells;
        if (source.layerCount() != 0) {
            for (const auto &entry : source.layer(0)->partitions())
                cells.push_back(entry.second->storage());
        }
        return cells;
    }
    qint32 partitionsInGrid()
    {
        // Locks by itself and takes the count before unlocking. A grid without layers counts as 0,
        // since layer(0) would not exist.
        grid.lock();
        const qint32 count = grid.grid().layerCount() == 0
            ? 0
            : static_cast<qint32>(grid.grid().layer(0)->partitionCount());
        grid.unlock();
        return count;
    }

    QTemporaryDir folder;
    TestConfiguration made = makeConfiguration();
    OrvixShared::GlobalSettings settings;
    LinePlanningHandling planning;
    std::unique_ptr<GeoLocatorHandling> geoLocators;
    GridHandling grid;
    std::unique_ptr<Logger> logger;
};

} // namespace

TEST_F(LoggerPlanningTest, RecordingsCarryTheActiveLineInNameAndRecords)
{
    // 30-40-50 and 0-50: two legs of 50 m, bearing of the whole line 0 (due north).
    const qint32 id = addActiveLine(QStringLiteral("Parallel12p5"),
        polyline({ { 100.0, 200.0 }, { 130.0, 240.0 }, { 100.0, 280.0 } }));
    ASSERT_NE(id, 0);
    // With an empty path the logger makes the file name itself, from the active line and a running
    // number.
    ASSERT_TRUE(logger->_startLogging(QString(), false, false));
    logger->_stopLogging(false, false);
    const QStringList files = QDir(folder.path()).entryList({ QStringLiteral("*.tvlraw") });
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].contains(QStringLiteral("_Parallel12p5.0001"))) << files[0].toStdString();
    const QString rawPath = folder.filePath(files[0]);
    // completeBaseName() drops only the last suffix, so the ".0001" stays in the name; baseName()
    // would cut at the first dot and miss the result file.
    const QString resultPath
        = folder.filePath(QFileInfo(files[0]).completeBaseName() + QStringLiteral(".tvlres"));

    auto reader = Decode::createRawDataReaderForPath(rawPath, false);
    ASSERT_NE(reader, nullptr);
    ASSERT_TRUE(reader->open(rawPath));
    Decode::PlannedLine rawLine;
    reader->plannedLine(rawLine);
    EXPECT_EQ(rawLine.lineId, id);
    EXPECT_EQ(rawLine.name, QStringLiteral("Parallel12p5"));
    ASSERT_EQ(rawLine.vertices.count(), 3);
    EXPECT_DOUBLE_EQ(rawLine.vertices[1].x, 130.0);
    EXPECT_DOUBLE_EQ(rawLine.vertices[2].y, 280.0);
    // The length along both legs, 50 + 50, not the 80 m straight from the first vertex to the
    // last.
    EXPECT_DOUBLE_EQ(rawLine.totalLength, 100.0);

    Math::StationedLine resultLine;
    ASSERT_TRUE(Decode::plannedLineOfResultFile(resultLine, resultPath));
    EXPECT_EQ(resultLine.number(), id);
    EXPECT_EQ(QString::fromStdWString(resultLine.name()), QStringLiteral("Parallel12p5"));
    EXPECT_DOUBLE_EQ(resultLine.totalLength(), 100.0);
}

TEST_F(LoggerPlanningTest, WithoutAnActiveLineFilesSayNoLine)
{
    ASSERT_TRUE(logger->_startLogging(QString(), false, false));
    logger->_stopLogging(false, false);
    const QStringList files = QDir(folder.path()).entryList({ QStringLiteral("*.tvlraw") });
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].contains(QStringLiteral("_NoLine.0001"))) << files[0].toStdString();
}

TEST_F(LoggerPlanningTest, LineRuleRecordsFromTheRunInToPastTheEnd)
{
    const qint32 id
        = addActiveLine(QStringLiteral("L100"), polyline({ { 0.0, 0.0 }, { 0.0, 100.0 } }));
    // The offsets widen the 100 m line at both ends: 0 - 10 = -10 and 100 + 10 = 110. The 25 m
    // across is not set by this test.
    settings.AutoLogging.Mode = AutoLoggingSetup::ModePlannedLine;
    settings.AutoLogging.SOLOffset = 10.0;
    settings.AutoLogging.EOLOffset = 10.0;
    feedSettings();

    struct Step
    {
        double along;
        double across;
        bool recording;
    };
    // Recording runs strictly between -10 and 110 m along, within 25 m across.
    const Step steps[] = { { -12.0, 0.0, false }, { -5.0, 0.0, true }, { 50.0, 0.0, true },
        { 50.0, 26.0, false }, { 50.0, -3.0, true }, { 109.0, 0.0, true }, { 111.0, 0.0, false } };
    // The steps build on each other: 26 m across ends a recording, and -3 m starts one again at
    // once because EOLTimeout is 0. The last step leaves the logger stopped for the part below.
    for (const Step &step : steps) {
        feed(offsetOnLine(id, step.along, step.across));
        EXPECT_EQ(logger->isLogging(), step.recording) << step.along << " " << step.across;
    }

    // Another line made active: the rule follows, and results of the old line count no more.
    const qint32 other
        = addActiveLine(QStringLiteral("Cross130"), polyline({ { 0.0, 0.0 }, { 100.0, 0.0 } }));
    ASSERT_NE(other, id);
    // 50 m along and 0 across would start a recording if the old line still counted.
    feed(offsetOnLine(id, 50.0, 0.0));
    EXPECT_FALSE(logger->isLogging());
    feed(offsetOnLine(other, 50.0, 0.0));
    EXPECT_TRUE(logger->isLogging());
    logger->_stopLogging(false, false);
    // The file is named after the line active at its start, so exactly one carries the new name.
    EXPECT_EQ(QDir(folder.path()).entryList({ QStringLiteral("*Cross130*.tvlraw") }).size(), 1);
}

TEST_F(LoggerPlanningTest, AreaRuleRecordsInsideTheChosenOutline)
{
    GL::GeoLocator square;
    square.setDescription(QStringLiteral("Box"));
    // The last vertex does not repeat the first; the rule takes the outline as closed.
    square.setVertices(
        polyline({ { 0.0, 0.0 }, { 100.0, 0.0 }, { 100.0, 100.0 }, { 0.0, 100.0 } }));
    geoLocators->addGeoLocator(square);
    const qint32 squareId = geoLocators->lastGeoLocator().id();
    ASSERT_NE(squareId, 0);
    settings.AutoLogging.Mode = AutoLoggingSetup::ModeArea;
    // The second id belongs to no geo-locator yet. It is chosen ahead on the expectation that ids
    // run on by one, which is asserted once the second outline is added.
    settings.AutoLogging.areaGeoLocatorIds = { squareId, squareId + 1 };
    feedSettings();

    feed(offsetAt(50.0, 50.0));
    EXPECT_TRUE(logger->isLogging());
    feed(offsetAt(150.0, 50.0));
    EXPECT_FALSE(logger->isLogging());

    // A chosen geo-locator drawn after the rule was set up counts at once.
    GL::GeoLocator second;
    second.setDescription(QStringLiteral("Second"));
    second.setVertices(polyline({ { 200.0, 0.0 }, { 300.0, 0.0 }, { 300.0, 100.0 } }));
    geoLocators->addGeoLocator(second);
    ASSERT_EQ(geoLocators->lastGeoLocator().id(), squareId + 1);
    // The triangle's slanting side runs along y = x - 200. At x = 290 it is at 90, so y = 10 lies
    // inside.
    feed(offsetAt(290.0, 10.0));
    EXPECT_TRUE(logger->isLogging());
    // At x = 210 the slanting side is at 10, so y = 90 lies outside, although still within the
    // triangle's bounding box. A test on the box alone would go on recording.
    feed(offsetAt(210.0, 90.0));
    EXPECT_FALSE(logger->isLogging());
}

TEST_F(LoggerPlanningTest, RemoteDisplayGridsWhileTheStationRecords)
{
    // As a client the logger goes by the station's state, which is why pings can be gridded
    // although its own update mode is 0.
    settings.Remoting.role = OrvixShared::RemotingSettings::RoleClient;
    settings.GridUpdateMode = 0;
    feedSettings();
    feed(pingAt(1000.5, 2000.5, -5.0, made.sonarSystem));
    EXPECT_EQ(partitionsInGrid(), 0);

    for (const qint32 state : { 1, 2, 5 }) {
        feedLoggerState(state);
        // Each state puts its ping elsewhere, at x = 1300.5, 1600.5 and 2500.5, so every accepted
        // ping adds one partition and the count shows that none was dropped.
        feed(pingAt(1000.5 + 300.0 * state, 2000.5, -5.0, made.sonarSystem));
    }
    EXPECT_EQ(partitionsInGrid(), 3);

    feedLoggerState(0);
    // Far from the others, so if state 0 let it in there would be a fourth partition.
    feed(pingAt(5000.5, 2000.5, -5.0, made.sonarSystem));
    EXPECT_EQ(partitionsInGrid(), 3);
}

TEST_F(LoggerPlanningTest, AStationIgnoresLoggerStatusesForItsGrid)
{
    // The role is left as it is by default. The same state 1 that opens the grid on a client
    // changes nothing here.
    settings.GridUpdateMode = 0;
    feedSettings();
    feedLoggerState(1);
    feed(pingAt(1000.5, 2000.5, -5.0, made.sonarSystem));
    EXPECT_EQ(partitionsInGrid(), 0);
}

TEST_F(LoggerPlanningTest, GridSaveTimerFollowsTheSettings)
{
    struct Case
    {
        bool on;
        // Intervals under 10 s are raised to 10 s: 3 and -5 both give 10000 ms, while 11 is kept
        // as 11000.
        qint32 seconds;
        bool active;
        // Not compared when the timer is off; -1 only fills the place.
        int intervalMs;
    };
    const Case cases[]
        = { { true, 300, true, 300000 }, { true, 11, true, 11000 }, { true, 10, true, 10000 },
              { true, 3, true, 10000 }, { true, -5, true, 10000 }, { false, 30, false, -1 } };
    for (const Case &c : cases) {
        settings.AutoGridSave = c.on;
        settings.AutoGridSaveInterval = c.seconds;
        feedSettings();
        // One logger goes through all the cases, so the last one also shows that a running timer
        // is stopped.
        EXPECT_EQ(logger->isGridSaveTimerActive(), c.active) << c.seconds;
        if (c.active) {
            EXPECT_EQ(logger->gridSaveIntervalMs(), c.intervalMs) << c.seconds;
        }
    }
}

TEST_F(LoggerPlanningTest, TimedGridSaveWritesTheCellsWhileRunning)
{
    settings.GridUpdateMode = 1;
    settings.AutoGridSave = true;
    // The shortest interval the logger accepts, which keeps the wait below short.
    settings.AutoGridSaveInterval = 10;
    feedSettings();
    for (int i = 0; i < 4; ++i)
        feed(pingAt(1000.5 + 300.0 * i, 2000.5, -5.0, made.sonarSystem));
    ASSERT_EQ(partitionsInGrid(), 4);
    // 0 and not -1: the file is there and readable since the settings were fed, but no cells have
    // been written.
    EXPECT_EQ(partitionsOnDisk(), 0);
    // The logger is neither stopped nor reset, so only the timer can have written the cells. 13 s
    // leaves 3 s over the interval for the save and the polling.
    EXPECT_TRUE(waitFor([&] { return partitionsOnDisk() == 4; }, 13000));

    // The file holds the running grid's cells as they are.
    grid.lock();
    // Copied under the lock, which is released before the slower reading of the file.
    const std::vector<std::vector<char>> running = cellsOf(grid.grid());
    grid.unlock();
    Grid::Grid back;
    ASSERT_TRUE(Grid::GridFile(back).read(folder.filePath(QStringLiteral("online.grd"))));
    EXPECT_EQ(cellsOf(back), running);
}

// Automatic logging on a full disk: each line-offset result asks for a recording, which cannot
// start. A refused start is tried again only after a wait and leaves no file behind, and each
// refusal gives the disk's own reason.
TEST_F(LoggerPlanningTest, AutomaticLoggingOnAFullDiskWaitsAndSaysWhy)
{
    Tvl::Testing::FullDisk disk(folder.filePath(QStringLiteral("disk")), 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const qint32 id
        = addActiveLine(QStringLiteral("Full"), polyline({ { 0.0, 0.0 }, { 0.0, 100.0 } }));
    settings.ProjectFolder = folder.filePath(QStringLiteral("disk"));
    settings.AutoLogging.Mode = AutoLoggingSetup::ModePlannedLine;
    feedSettings();
    // Filled only after the settings are fed, so the logger takes up the folder while there is
    // still room.
    ASSERT_TRUE(disk.leaveFree(0));
    QStringList reasons;
    QObject::connect(logger.get(), &Logger::recordingRefused,
        [&reasons](const QString &, const QString &reason, bool, double) { reasons << reason; });
    QElapsedTimer running;
    running.start();
    // At least 33 ms a turn for 10 s makes at most about 300 requests. If each one tried a start
    // and left a file, the count of files below would show it.
    while (running.elapsed() < 10000) {
        feed(offsetOnLine(id, 50.0, 0.0));
        QCoreApplication::processEvents();
        QThread::msleep(33);
    }
    EXPECT_FALSE(logger->isLogging());
    const QStringList left
        = QDir(disk.filePath(QString())).entryList(QDir::Files | QDir::NoDotAndDotDot);
    EXPECT_LE(left.size(), 21) << left.join(' ').toStdString(); // with the filler
    // A start that could not be written leaves no file of its own.
    EXPECT_TRUE(left.filter(QStringLiteral(".tvlr")).isEmpty()) << left.join(' ').toStdString();
    ASSERT_FALSE(reasons.isEmpty());
    for (const QString &reason : reasons) {
        // The ending is the system's text for a full disk, so a general message about a failed
        // start would not pass.
        EXPECT_TRUE(reason.endsWith(QStringLiteral(": No space left on device.")))
            << reason.toStdString();
    }
    // The logger ends before the disk, a local that goes when the test body returns, earlier than
    // TearDown.
    logger.reset();
    disk.makeRoom();
}
