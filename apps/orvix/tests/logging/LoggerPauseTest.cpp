#include "LoggingTestSupport.h"

#include "logging/LogSession.h"
#include "logging/Logger.h"
#include "modules/BusLifetime.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LoggingTest;

// The session classes seen through the logger: a start while paused resumes the same file
// with an "On-Resume" state record and opens nothing new.
TEST(LoggerPauseTest, AStartWhilePausedWritesResumeIntoTheSameFile)
{
    QTemporaryDir dir;
    const QString raw = dir.filePath("paused.tvlraw");
    BusLifetime::acquire();
    {
        Logger logger(100);
        logger.messagePipe().attachModule(&logger, logger.subscribedKinds());
        ASSERT_TRUE(logger._startLogging(raw, false, false));
        logger._pauseLogging();
        EXPECT_TRUE(logger.isPaused());
        EXPECT_TRUE(logger._startLogging(QString(), false, false));
        EXPECT_FALSE(logger.isPaused());
        EXPECT_TRUE(logger.isLogging());
        logger._stopLogging(false, false);
    }
    BusLifetime::release();

    std::vector<int> states;
    for (const auto &record : recordsOfType(readRecords(raw), 7))
        states.push_back(int32At(record.bytes, 8));
    EXPECT_EQ((std::vector<int> { LogSession::StateStart, LogSession::StatePause,
                  LogSession::StateResume, LogSession::StateStop }),
        states);
    EXPECT_EQ(QStringList { "paused.tvlraw" }, QDir(dir.path()).entryList({ "*.tvlraw" }));
}
