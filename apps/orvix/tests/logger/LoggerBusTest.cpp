#include "LoggerTestSupport.h"

#include "acquisition/bus/MessageCenterImpl.h"
#include "acquisition/settings/GlobalSettings.h"
#include "acquisition/timing/ClockAccess.h"
#include "data/results/PingResult.h"
#include "logging/Logger.h"
#include "modules/ModuleContainer.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LoggerTestSupport;
using namespace Tvl;
namespace MessageCenterImpl = Tvl::OrvixShared::MessageCenterImpl;
using Tvl::OrvixShared::OrvixMessage;

namespace {

constexpr qint32 feeder = 77; // sender id of the test's bus messages

void send(const Data::IData_Ptr &item)
{
    MessageCenterImpl::distributeMessage(nullptr, OrvixMessage(feeder, item));
}

// Bus messages travel at low priority, so a command posted after them may overtake them.
// The periodic status runs after the logger's thread has delivered what was posted before
// it; two of them stamped after now mean that everything sent so far has been handled.
void settle(const StatusRecorder &recorder)
{
    const double now = OrvixShared::currentClockTime();
    ASSERT_TRUE(waitFor([&] {
        int later = 0;
        for (const auto &status : recorder.statuses())
            later += status->time > now ? 1 : 0;
        return later >= 2;
    }));
}

} // namespace

// The logger in its own thread, fed from the bus like the main window and the data
// handling feed it: a recording that is started, paused, resumed, split and stopped.
TEST(LoggerBusTest, StartPauseResumeSplitStop)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const TestConfiguration made = makeConfiguration();

    ModuleContainer modules;
    StatusRecorder recorder;
    Logger *logger = modules.createModule<Logger>();
    ASSERT_NE(logger->thread(), QThread::currentThread());
    logger->setNextSequenceNumber(7);

    auto settings = std::make_shared<OrvixShared::GlobalSettings>();
    settings->ProjectFolder = folder.path();
    send(configurationMessage(made.configuration));
    send(settings);

    const auto state = [&recorder] {
        const auto last = recorder.last();
        return last ? last->state : -1;
    };
    // The status is published once a second without any command.
    ASSERT_TRUE(waitFor([&] { return state() == 0; }));

    const qint32 nav = made.positionSystem;
    const qint32 sonar = made.sonarSystem;
    send(navMessage(nav, "A", 100.0)); // before the start: only in the pre-roll
    settle(recorder);

    recorder.clear();
    logger->postStartLogging();
    ASSERT_TRUE(waitFor([&] { return state() == 1; }));
    EXPECT_TRUE(logger->isLogging());
    const auto started = recorder.last();
    const QString firstRaw = started->firstFilePath;
    EXPECT_EQ(QFileInfo(firstRaw).path(), QFileInfo(folder.path()).filePath());
    EXPECT_TRUE(firstRaw.endsWith(QStringLiteral(".tvlraw")));
    EXPECT_EQ(started->logFileName, QFileInfo(firstRaw).completeBaseName());
    EXPECT_TRUE(started->secondFilePath.endsWith(QStringLiteral(".tvlres")));
    EXPECT_EQ(started->valueA, 7); // sequence number
    EXPECT_EQ(started->valueB, 1); // split index
    EXPECT_TRUE(firstRaw.contains(QStringLiteral("0007_"))) << firstRaw.toStdString();

    send(navMessage(nav, "B", 100.5));
    send(sonarMessage(sonar, "M", 100.6));
    auto ping = std::make_shared<Data::PingResult>();
    ping->time = 1.7e9 + 100.6;
    ping->systemId = sonar;
    ping->beams.resize(3);
    send(ping);
    settle(recorder);

    logger->postPauseLogging();
    ASSERT_TRUE(waitFor([&] { return state() == 2; }));
    EXPECT_TRUE(logger->isPaused());
    send(navMessage(nav, "D", 101.0)); // paused: not into the open file, but into the pre-roll
    send(sonarMessage(sonar, "N", 101.1));
    settle(recorder);

    // A start while paused resumes the same file.
    logger->postStartLogging();
    ASSERT_TRUE(waitFor([&] { return state() == 1; }));
    EXPECT_EQ(recorder.last()->firstFilePath, firstRaw);
    send(navMessage(nav, "E", 101.5));
    settle(recorder);

    recorder.clear();
    logger->postSplitLogging();
    ASSERT_TRUE(waitFor([&] {
        const auto last = recorder.last();
        return last && last->state == 1 && last->flagB;
    }));
    const auto split = recorder.last();
    const QString secondRaw = split->firstFilePath;
    EXPECT_NE(secondRaw, firstRaw);
    EXPECT_EQ(split->valueB, 2);
    EXPECT_EQ(split->valueA, 7); // sequence number mode 1 keeps the number
    EXPECT_TRUE(split->flagC); // the first file is in its run-out
    send(navMessage(nav, "F", 102.0)); // new file and the run-out of the first
    send(sonarMessage(sonar, "S", 102.1)); // new file only
    settle(recorder);

    logger->postStopLogging();
    ASSERT_TRUE(waitFor([&] { return state() == 0; }));
    EXPECT_FALSE(logger->isLogging());
    EXPECT_EQ(logger->nextSequenceNumber(), 8);
    // Both files finish after their run-out.
    ASSERT_TRUE(waitFor([&] {
        const auto last = recorder.last();
        return last && last->state == 0 && !last->flagC;
    }));

    const RecordedFile first = readRecordedFile(firstRaw);
    ASSERT_TRUE(first.complete);
    EXPECT_EQ(first.packets, bytesList({ "A", "B", "M", "E", "F" }));
    EXPECT_EQ(first.header.recordCount, 5);
    EXPECT_EQ(first.states, (std::vector<int> { 1, 4, 5, 3 }));
    EXPECT_EQ(first.clocks, (std::vector<int> { 1, 3 }));
    EXPECT_EQ(first.dataBlockIds, (std::vector<int> { -1 }));
    EXPECT_EQ(first.header.value237 & 1, 0); // a split followed
    // The header keeps the sequence number as its file counter and the split index as its
    // sequence number.
    EXPECT_EQ(first.header.fileCounter, 7);
    EXPECT_EQ(first.header.sequenceNumber, 1);

    const RecordedFile second = readRecordedFile(secondRaw);
    ASSERT_TRUE(second.complete);
    // The run-in (navigation of the last 3 s, paused time included), then the new data.
    EXPECT_EQ(second.packets, bytesList({ "A", "B", "D", "E", "F", "S" }));
    EXPECT_EQ(second.states, (std::vector<int> { 2, 3 }));
    EXPECT_EQ(second.header.value237 & 1, 1); // last file of the recording
    EXPECT_EQ(second.header.fileCounter, 7);
    EXPECT_EQ(second.header.sequenceNumber, 2);
    EXPECT_EQ(second.header.sessionId, first.header.sessionId);
    EXPECT_FALSE(first.header.sessionId.isNull());

    const RecordedFile firstResult = readRecordedFile(QFileInfo(firstRaw).path() + QLatin1Char('/')
        + QFileInfo(firstRaw).completeBaseName() + QStringLiteral(".tvlres"));
    ASSERT_TRUE(firstResult.complete);
    EXPECT_EQ(firstResult.header.recordCount, 1);
    EXPECT_EQ(firstResult.header.soundingCount, 3);
}
