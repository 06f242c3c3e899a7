/*
 * Drives a heave logger through its message handlers and checks the day files, statuses and states
 * that come out. The fixture turns plain numbers into settings, configuration, status and data
 * messages, and a subclass catches the statuses the logger sends. Values pass from sendDelayed and
 * sendMotion through onParsedData into a file in a temporary folder, which records() or the header
 * reader then decodes. Most tests destroy the logger before they read its file. The process time
 * zone and the member now are shared state: they decide the day of a value and the logger's clock.
 */
#include "modules/DelayedHeaveLogger.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/Message_ParsedData.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "decode/files/TvlFileHeaderFiles.h"
#include "decode/files/TvlRecords.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/systems/SystemAuxiliary.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "testing/ExfatDisk.h"
#include "testing/RefusedSync.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <vector>

#include <unistd.h>

using namespace Tvl;
using namespace Tvl::SurveyConfig;
using Tvl::OrvixShared::DelHeaveLoggerStatus;

namespace {

// Also the base of the observation numbers: sendDelayed addresses delayed heave as 3 * 10000 + 1 =
// 30001 and real-time heave as 30002.
constexpr qint32 auxId = 3;
constexpr qint32 motionId = 8;
// date -u -d '2023-11-14 21:59:59' +%s
constexpr double beforeLocalMidnight = 1699999199.0;

// Keeps the statuses it sends instead of putting them on the bus.
class RecordingHeaveLogger : public DelayedHeaveLogger
{
public:
    // Messages that carry other data are dropped, so sent.back() is the last status even if
    // something else was sent after it.
    void sendMessage(const OrvixShared::OrvixMessage &message) override
    {
        if (const auto *status = message.dataAs<DelHeaveLoggerStatus>())
            sent.push_back(*status);
    }
    std::vector<DelHeaveLoggerStatus> sent;
};

// Owns the folder, the clock value and the logger under test, and feeds the logger by calling its
// handlers directly, so each call has been handled when it returns.
class DelayedHeaveLoggerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // POSIX zone strings count westwards, so EET-2 means two hours ahead of UTC and local
        // midnight falls at 22:00 UTC. tzset makes the C library take up the changed variable.
        setenv("TZ", "EET-2", 1);
        tzset();
        logger = std::make_unique<RecordingHeaveLogger>();
        // The lambda reads now on each call, so a test moves the logger's clock just by assigning
        // to that member.
        logger->setClock([this] { return now; });
    }
    void TearDown() override
    {
        // The logger goes first, while the test zone is still set and its folder still exists.
        logger.reset();
        unsetenv("TZ");
        tzset();
    }

    // One vessel with an auxiliary system giving delayed heave; with its own real-time
    // heave, or else fed by a motion system.
    SurveyConfiguration configuration(bool ownRealTime, const QString &vessel = "Ship")
    {
        Creator creator;
        SurveyConfiguration config = creator.createConfiguration(vessel);
        const qint32 offset = config.getCogOffsetId();
        auto aux = std::make_shared<SystemAuxiliary>();
        aux->setId(auxId);
        aux->setName(QStringLiteral("POS MV"));
        // The order of the observations matters: sendDelayed numbers delayed heave as the first
        // and real-time heave as the second, so nothing may be put between these two.
        aux->addObservation(ObsDelayedHeave, QStringLiteral("Delayed Heave"), 0, 0, offset);
        if (ownRealTime)
            aux->addObservation(ObsRealTimeHeave, QStringLiteral("RT Heave"), 0, 0, offset);
        aux->addObservation(ObsDelayedHeaveLatency, QStringLiteral("Latency"), 0, 0, offset);
        config.vehicles[0].getSystems().append(aux);
        if (!ownRealTime) {
            auto motion = std::make_shared<SystemMotion>();
            motion->setId(motionId);
            motion->setName(QStringLiteral("Motion"));
            // A new motion system already has its observations; they only need an offset that
            // exists in this vessel's configuration.
            for (ObservationDef &observation : motion->getObservations())
                observation.setOffsetId(offset);
            config.vehicles[0].getSystems().append(motion);
        }
        return config;
    }

    // Takes the configuration by value and passes it on as XML bytes, the form the message
    // carries. A failed ASSERT here leaves only this helper, not the calling test, which would go
    // on without a configuration.
    void sendConfiguration(SurveyConfiguration config)
    {
        QByteArray xml;
        ASSERT_TRUE(config.saveToByteArray(xml));
        const OrvixShared::Message_SurveyConfig message(QString(), xml, 1, -1);
        logger->onSurveyConfiguration(&message);
    }

    // A splitMode of 1 starts a new file at local midnight, 0 at UTC midnight. Without withFolder
    // the project folder is an empty string.
    void sendSettings(bool enabled, int splitMode, bool withFolder = true)
    {
        OrvixShared::GlobalSettings settings;
        settings.ProjectFolder = withFolder ? folder.path() : QString();
        settings.DelayedHeave.DelayedHeaveIsEnabled = enabled;
        settings.DelayedHeave.DelayedHeaveSplitMode = splitMode;
        logger->onGlobalSettings(&settings);
    }

    // The status is stamped with now, so a test that needs a certain time has to set that member
    // before the call.
    void setOnline(bool online)
    {
        OrvixShared::RawDataStatus status;
        status.online = online;
        status.time = now;
        logger->onRawDataStatus(&status);
    }

    // The wait test uses 1 for recording and 0 for stopped. The stop is stamped with now, and that
    // time comes back from waitUntil().
    void setLoggerState(qint32 state)
    {
        Data::LoggerStatus status;
        status.state = state;
        status.time = now;
        logger->onLoggerStatus(&status);
    }

    // Brings the logger to the point where it waits for its first value: settings, then
    // configuration, then online. No file is open yet; the first delayed value opens it.
    void start(bool ownRealTime, int splitMode = 1)
    {
        sendSettings(true, splitMode);
        sendConfiguration(configuration(ownRealTime));
        setOnline(true);
    }

    // Sends one auxiliary item with delayed heave, optionally real-time heave, and the latency in
    // seconds. Pass withRealTime as false when the configuration was built without its own
    // real-time heave, so that the item matches it.
    void sendDelayed(double time, double delayed, double latency, double realTime = 0.0,
        bool withRealTime = true)
    {
        auto item = std::make_shared<Data::RawDataAux>();
        const qint32 first = auxId * 10000 + 1;
        Data::ItemValue value(QByteArray(), ObsDelayedHeave, 0, 0);
        value.setDouble(delayed);
        value.setObservation(first);
        item->values().push_back(value);
        if (withRealTime) {
            Data::ItemValue rt(QByteArray(), ObsRealTimeHeave, 0, 0);
            rt.setDouble(realTime);
            rt.setObservation(first + 1);
            item->values().push_back(rt);
        }
        // Unlike the heave values, the latency gets no observation number and is marked by its
        // type alone.
        Data::ItemValue lat(QByteArray(), ObsDelayedHeaveLatency, 0, 0);
        lat.setDouble(latency);
        item->values().push_back(lat);
        item->getSource() = { auxId, 0 };
        item->setTimeTag(time);
        item->setUseTimeTag(true);
        const OrvixShared::Message_ParsedData parsed(item);
        logger->onParsedData(&parsed);
    }

    // Supplies the real-time heave that a delayed value is later matched with by time, so the
    // motion values around a moment have to be sent before the delayed value of that moment.
    void sendMotion(double time, double heave)
    {
        auto item = std::make_shared<Data::RawDataMotion>();
        item->setHeave(heave);
        item->getSource() = { motionId, 0 };
        item->setTimeTag(time);
        item->setUseTimeTag(true);
        const OrvixShared::Message_ParsedData parsed(item);
        logger->onParsedData(&parsed);
    }

    QString path(const QString &name) const { return QDir(folder.path()).filePath(name); }

    // Steps through the file in records of 42 bytes behind the header. A file of 298 bytes gives
    // one record: 256 + 42 fits, 298 + 42 does not. An incomplete record at the end is passed
    // over, and a file that can't be opened gives an empty list, so tests that care about either
    // also check the file size or its existence.
    std::vector<Decode::TvlDelayedHeaveRecord> records(const QString &name) const
    {
        QFile file(path(name));
        std::vector<Decode::TvlDelayedHeaveRecord> out;
        if (!file.open(QIODevice::ReadOnly))
            return out;
        const QByteArray bytes = file.readAll();
        for (int at = Decode::TvlFileHeader::size; at + 42 <= bytes.size(); at += 42) {
            Decode::TvlDelayedHeaveRecord record;
            Decode::decodeTvlDelayedHeaveRecord(bytes.constData() + at, 42, record);
            out.push_back(record);
        }
        return out;
    }

    QTemporaryDir folder;
    // Seconds, read by the logger through the clock set in SetUp.
    double now = 1000.0;
    std::unique_ptr<RecordingHeaveLogger> logger;
};

} // namespace

TEST_F(DelayedHeaveLoggerTest, WritesTheRecordFieldByField)
{
    // The default split mode gives local days: 1700000000 is 22:13:20 UTC on 14 November, which is
    // 00:13:20 on the 15th in the test zone, hence the file name below.
    start(true);
    sendDelayed(1700000000.0, 0.25, 180.0, 0.5);
    ASSERT_TRUE(logger->isFileOpen());
    // Destroying the logger ends its work on the file, so the size and the header counts below are
    // those of a finished file.
    logger.reset();

    QFile file(path("20231115_Ship.tvlhve"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.size(), 256 + 42);
    const QByteArray expected
        = QByteArray::fromHex("2a0000000a012a00030000000040fc54d9410000803e0000003f00003443"
                              "000000000000000000000000");
    // Compared as spaced hex text, so that a failure prints the differing bytes legibly.
    EXPECT_EQ(bytes.mid(256).toHex(' '), expected.toHex(' '));
    EXPECT_EQ(bytes.left(7), QByteArray("TVL HVE"));

    const Decode::TvlFileHeader header = Decode::readFileHeader(path("20231115_Ship.tvlhve"));
    EXPECT_EQ(header.recordCount, 1);
    EXPECT_EQ(header.soundingCount, 1);
    EXPECT_DOUBLE_EQ(header.firstTime, 1700000000.0);
    EXPECT_DOUBLE_EQ(header.lastTime, 1700000000.0);
    // Has to stop the test on a mismatch, as the next line dereferences begin(), which an empty
    // container does not allow.
    ASSERT_EQ(header.systems.size(), 1);
    EXPECT_EQ(header.systems.entries().begin()->second.name, QStringLiteral("POS MV"));
}

// The first value is at 23:59:59 local time and the second at 00:00:01, so the second one has to
// close the first file and open the next.
TEST_F(DelayedHeaveLoggerTest, LocalDaysSplitAtLocalMidnight)
{
    start(true, 1);
    sendDelayed(beforeLocalMidnight, 0.1, 60.0);
    EXPECT_TRUE(logger->fileName().endsWith("20231114_Ship.tvlhve"));
    sendDelayed(beforeLocalMidnight + 2.0, 0.2, 60.0);
    EXPECT_TRUE(logger->fileName().endsWith("20231115_Ship.tvlhve"));
    logger.reset();
    EXPECT_EQ(records("20231114_Ship.tvlhve").size(), 1u);
    EXPECT_EQ(records("20231115_Ship.tvlhve").size(), 1u);
}

// The same two values as in the local split, but 21:59:59 and 22:00:01 UTC belong to one UTC day.
TEST_F(DelayedHeaveLoggerTest, UtcDaysKeepBothValuesInOneFile)
{
    start(true, 0);
    sendDelayed(beforeLocalMidnight, 0.1, 60.0);
    sendDelayed(beforeLocalMidnight + 2.0, 0.2, 60.0);
    logger.reset();
    EXPECT_EQ(records("20231114_Ship.tvlhve").size(), 2u);
    EXPECT_FALSE(QFile::exists(path("20231115_Ship.tvlhve")));
}

TEST_F(DelayedHeaveLoggerTest, AnExistingDayFileIsContinued)
{
    start(true, 0);
    sendDelayed(beforeLocalMidnight - 100.0, 0.1, 60.0);
    logger.reset();
    // A fresh logger knows nothing of the first record, so a header count of 3 can only be reached
    // by taking up what the file on disk already holds.
    logger = std::make_unique<RecordingHeaveLogger>();
    start(true, 0);
    sendDelayed(beforeLocalMidnight, 0.2, 60.0);
    // Older than both values before it. Records stay in order of arrival, so this one is stored
    // last, while the first time in the header moves back to it.
    sendDelayed(beforeLocalMidnight - 200.0, 0.3, 60.0);
    logger.reset();

    const QString name = "20231114_Ship.tvlhve";
    const Decode::TvlFileHeader header = Decode::readFileHeader(path(name));
    EXPECT_EQ(header.recordCount, 3);
    EXPECT_EQ(header.soundingCount, 3);
    EXPECT_DOUBLE_EQ(header.firstTime, beforeLocalMidnight - 200.0);
    EXPECT_DOUBLE_EQ(header.lastTime, beforeLocalMidnight);
    const auto stored = records(name);
    ASSERT_EQ(stored.size(), 3u);
    // The member value18 holds the delayed heave as it was sent.
    EXPECT_FLOAT_EQ(stored[0].value18, 0.1f);
    EXPECT_FLOAT_EQ(stored[2].value18, 0.3f);
    EXPECT_EQ(QFileInfo(path(name)).size(), 256 + 3 * 42);
}

// The slashes of the name become underscores, so ../out/x ends up as part of a plain file name
// inside the project folder instead of as a path.
TEST_F(DelayedHeaveLoggerTest, AVesselNameCannotWriteOutsideTheFolder)
{
    sendSettings(true, 0);
    sendConfiguration(configuration(true, QStringLiteral("../out/x")));
    setOnline(true);
    sendDelayed(beforeLocalMidnight, 0.1, 60.0);
    ASSERT_TRUE(logger->isFileOpen());
    EXPECT_EQ(
        QFileInfo(logger->fileName()).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
    EXPECT_EQ(QFileInfo(logger->fileName()).fileName(), QStringLiteral("20231114_.._out_x.tvlhve"));
}

// Without a storage folder the day file would be at the file-system root: none is opened.
TEST_F(DelayedHeaveLoggerTest, WithoutAProjectFolderNoDayFileIsWritten)
{
    const QString root = QStringLiteral("/20231114_Ship.tvlhve");
    // Remembers whether such a file was there before, so that the test neither fails because of it
    // nor deletes it.
    const bool wasThere = QFile::exists(root);
    sendSettings(true, 0, false);
    sendConfiguration(configuration(true));
    setOnline(true);
    sendDelayed(beforeLocalMidnight, 0.1, 60.0);
    EXPECT_FALSE(logger->isFileOpen());
    EXPECT_TRUE(logger->fileName().isEmpty()) << logger->fileName().toStdString();
    EXPECT_EQ(QFile::exists(root), wasThere);
    // Clears up only a file that appeared during this test, which happens when the check above has
    // failed.
    if (!wasThere)
        QFile::remove(root);
}

// The auxiliary system has no real-time heave here, so the logger has to pick the motion system as
// source and interpolate. Of three delayed values only the one with close motion values on both
// sides is stored.
TEST_F(DelayedHeaveLoggerTest, MotionSystemGivesTheRealTimeHeaveOfTheMoment)
{
    start(false, 0);
    ASSERT_EQ(logger->sources().size(), 1u);
    EXPECT_EQ(logger->sources().begin()->second.motionSystemId, motionId);
    const double t = beforeLocalMidnight - 1000.0;
    sendMotion(t - 0.5, 0.10);
    sendMotion(t + 0.5, 0.30);
    sendMotion(t + 2.0, 0.50);

    sendDelayed(t, 0.25, 120.0, 0.0, false); // 0.5 s either side: mean 0.2
    sendDelayed(t + 1.5, 0.25, 120.0, 0.0, false); // 1.0 s after the earlier pair
    sendDelayed(t + 3.0, 0.25, 120.0, 0.0, false); // after the last pair
    logger.reset();
    const auto stored = records("20231114_Ship.tvlhve");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_DOUBLE_EQ(stored[0].time, t);
    // The decoded member delayedHeave holds the interpolated real-time heave, (0.10 + 0.30) / 2,
    // and value18 the 0.25 sent as delayed heave.
    EXPECT_FLOAT_EQ(stored[0].delayedHeave, 0.2f); // real-time heave at offset 22
    EXPECT_FLOAT_EQ(stored[0].value18, 0.25f);
}

// Delayed heave lags behind, so after recording stops the logger still waits for the values up to
// the stop time. The expected seconds are the gap between the last delayed value and the stop,
// plus 2: 180 + 2 = 182, then 60 + 2 = 62.
TEST_F(DelayedHeaveLoggerTest, AfterRecordingStopsTheStatusCountsTheWait)
{
    start(true, 0);
    now = beforeLocalMidnight - 3000.0;
    setLoggerState(1);
    const double stop = now;
    sendDelayed(stop - 180.0, 0.1, 180.0);
    setLoggerState(0);
    EXPECT_DOUBLE_EQ(logger->waitUntil(), stop);
    DelHeaveLoggerStatus status = logger->currentStatus();
    EXPECT_EQ(status.state, DelHeaveLoggerStatus::StoringLast);
    EXPECT_EQ(status.seconds, 182);

    // The latency is still 180 s, so the drop to 62 comes from the time of this value alone.
    sendDelayed(stop - 60.0, 0.1, 180.0);
    status = logger->currentStatus();
    EXPECT_EQ(status.state, DelHeaveLoggerStatus::StoringLast);
    EXPECT_EQ(status.seconds, 62);

    // A value exactly at the stop time ends the wait.
    sendDelayed(stop, 0.1, 180.0);
    status = logger->currentStatus();
    EXPECT_EQ(status.state, DelHeaveLoggerStatus::Storing);
    EXPECT_EQ(status.seconds, 0);
}

TEST_F(DelayedHeaveLoggerTest, WithoutDelayedHeaveObservationNothingIsUsed)
{
    start(true, 0);
    sendDelayed(beforeLocalMidnight, 0.1, 60.0);
    ASSERT_TRUE(logger->isFileOpen());
    Creator creator;
    // The new configuration has no auxiliary system. The open file has to be closed by this
    // message alone, and the record already written has to stay.
    sendConfiguration(creator.createConfiguration(QStringLiteral("Other")));
    EXPECT_FALSE(logger->isFileOpen());
    ASSERT_FALSE(logger->sent.empty());
    EXPECT_EQ(logger->sent.back().state, DelHeaveLoggerStatus::NotUsed);
    EXPECT_EQ(records("20231114_Ship.tvlhve").size(), 1u);
}

// Walks through the states in order: unused without settings, offline, caching while online with
// no file open, storing from the first written value, offline again with the file closed, and
// unused once disabled, even though still online.
TEST_F(DelayedHeaveLoggerTest, StatesFollowSettingsAndOnline)
{
    EXPECT_EQ(logger->currentStatus().state, DelHeaveLoggerStatus::NotUsed);
    sendSettings(true, 0);
    sendConfiguration(configuration(true));
    setOnline(false);
    EXPECT_EQ(logger->currentStatus().state, DelHeaveLoggerStatus::Offline);
    setOnline(true);
    EXPECT_EQ(logger->currentStatus().state, DelHeaveLoggerStatus::Caching);
    sendDelayed(beforeLocalMidnight, 0.1, 60.0);
    EXPECT_EQ(logger->currentStatus().state, DelHeaveLoggerStatus::Storing);
    now += 10.0;
    setOnline(false);
    EXPECT_FALSE(logger->isFileOpen());
    EXPECT_EQ(logger->sent.back().state, DelHeaveLoggerStatus::Offline);
    // Offline values are not written.
    sendDelayed(beforeLocalMidnight + 1.0, 0.1, 60.0);
    EXPECT_FALSE(logger->isFileOpen());
    setOnline(true);
    sendSettings(false, 0);
    EXPECT_EQ(logger->currentStatus().state, DelHeaveLoggerStatus::NotUsed);
}

TEST_F(DelayedHeaveLoggerTest, AForeignFileOfTheDayIsLeftAlone)
{
    QFile foreign(path("20231114_Ship.tvlhve"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("not a heave file");
    // Closing writes out QFile's buffer, so the logger finds the text on disk.
    foreign.close();
    start(true, 0);
    sendDelayed(beforeLocalMidnight, 0.1, 60.0);
    EXPECT_FALSE(logger->isFileOpen());
    // With the day's name taken by a file that is not its own, the logger opens nothing and stays
    // in the state it had before the first value.
    EXPECT_EQ(logger->currentStatus().state, DelHeaveLoggerStatus::Caching);
    ASSERT_TRUE(foreign.open(QIODevice::ReadOnly));
    EXPECT_EQ(foreign.readAll(), QByteArray("not a heave file"));
}

// The day file on a disk that goes away keeps every record but those of its last seconds.
TEST_F(DelayedHeaveLoggerTest, ADayFileOnAPulledDiskKeepsItsRecordsUpToTheLastSeconds)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "an exFAT disk through FUSE needs root";
    Testing::ExfatDisk disk(path(QStringLiteral("stick")));
    if (!disk.mounted())
        GTEST_SKIP() << "no exFAT disk through FUSE here (exfatprogs, exfat-fuse, loop devices)";
    // Built by hand because sendSettings would point the project folder at the temporary folder
    // instead of the mounted disk.
    OrvixShared::GlobalSettings settings;
    settings.ProjectFolder = disk.path();
    settings.DelayedHeave.DelayedHeaveIsEnabled = true;
    settings.DelayedHeave.DelayedHeaveSplitMode = 1;
    logger->onGlobalSettings(&settings);
    sendConfiguration(configuration(true));
    setOnline(true);

    // A pulled disk may lose a sync's interval and the time a sync takes.
    constexpr int lostAtMostMs = 2000;
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> sentAtMs;
    // Sends values for the given time. The n-th value carries the start time plus 0.01 n, counted
    // across both calls, so a record's time tells its place in the order of sending. Processing
    // events lets timers and queued calls of this thread run between the values.
    const auto send = [&](int ms) {
        QElapsedTimer span;
        span.start();
        while (span.elapsed() < ms) {
            sendDelayed(1700000000.0 + 0.01 * double(sentAtMs.size()), 0.25, 180.0, 0.5);
            sentAtMs.push_back(clock.elapsed());
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(10);
        }
    };
    send(4000);
    // Taken before the pull, so that the time the pull itself needs does not raise the number of
    // records expected.
    const qint64 pulledAtMs = clock.elapsed();
    ASSERT_TRUE(disk.pull());
    send(2500);
    // Destroyed while the disk is still away, so that nothing more is written once it is back.
    logger.reset();
    ASSERT_TRUE(disk.bringBack());

    // Counts the values sent more than 2 s before the pull. With about 4 s of sending, those are
    // the values of roughly the first half.
    qint64 kept = 0;
    for (const qint64 at : sentAtMs)
        kept += at < pulledAtMs - lostAtMostMs ? 1 : 0;
    // On a very slow machine few values would be sent, and the comparison at the end would prove
    // little.
    ASSERT_GT(kept, 100);
    QFile file(disk.path() + QStringLiteral("/20231115_Ship.tvlhve"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    qint64 read = 0;
    for (int at = Decode::TvlFileHeader::size; at + 42 <= bytes.size(); at += 42) {
        Decode::TvlDelayedHeaveRecord record;
        Decode::decodeTvlDelayedHeaveRecord(bytes.constData() + at, 42, record);
        // Each time has to match the record's index, so a gap, a duplicate or a damaged record is
        // reported at its first position.
        ASSERT_DOUBLE_EQ(1700000000.0 + 0.01 * double(read), record.time) << read;
        ++read;
    }
    // More may be found, since part of the last two seconds can have reached the disk.
    EXPECT_GE(read, kept);
}

// One sync of the day file the disk refuses (a write-back that failed once): the records go on
// into the same file, and the day file holds every one, before the refusal and after it, with a
// header that counts them all.
TEST_F(DelayedHeaveLoggerTest, OneRefusedSyncOfTheDayFileKeepsEveryRecordAfterIt)
{
    start(true);
    const auto send = [this](int from, int count) {
        for (int i = from; i < from + count; ++i)
            sendDelayed(1700000000.0 + 0.1 * i, 0.25, 180.0, 0.5);
    };
    send(0, 300);
    const QString name = QStringLiteral("20231115_Ship.tvlhve");
    // The refusal below is tied to this path, so it has to be the file the logger is really
    // writing.
    ASSERT_EQ(logger->fileName(), path(name));
    // Gets the first 300 records out before the refusal is set up, so that it hits the sync of the
    // second batch.
    logger->flush();
    {
        // Refuses one sync of this file. The block ends its life before the logger is destroyed,
        // so the closing of the file is not affected.
        Testing::RefusedSync refused(path(name), 1);
        ASSERT_TRUE(refused.isActive());
        send(300, 300);
        logger->flush();
        EXPECT_EQ(refused.refusedSyncs(), 1);
        send(600, 300);
        logger->flush();
        // Still one, so the syncs of the third batch went through.
        EXPECT_EQ(refused.refusedSyncs(), 1);
    }
    logger.reset();

    const std::vector<Decode::TvlDelayedHeaveRecord> read = records(name);
    ASSERT_EQ(read.size(), 900u);
    for (std::size_t i = 0; i < read.size(); ++i)
        ASSERT_DOUBLE_EQ(read[i].time, 1700000000.0 + 0.1 * double(i)) << i;
    // The exact size, 256 + 900 * 42 = 38056, also rules out an incomplete record at the end,
    // which records() would not show.
    EXPECT_EQ(QFileInfo(path(name)).size(), Decode::TvlFileHeader::size + 900 * 42);
    EXPECT_EQ(Decode::readFileHeader(path(name)).recordCount, 900);
}
