#include "LoggingTestSupport.h"

#include "logging/LogSession.h"
#include "logging/Logger.h"
#include "modules/BusLifetime.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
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

// A paused recording writes nothing, and another computer takes a recording whose lock and
// files stay the same for two minutes as finished: the lock keeps being stamped while paused.
TEST(LoggerPauseTest, WhilePausedTheRecordingLockIsStampedAgain)
{
    QTemporaryDir dir;
    const QString raw = dir.filePath("paused.tvlraw");
    const QString lockPath = LogSession::lockPathFor(raw);
    const QDateTime longAgo = QDateTime::currentDateTimeUtc().addSecs(-600);
    QDateTime stamped;
    BusLifetime::acquire();
    {
        Logger logger(100);
        logger.messagePipe().attachModule(&logger, logger.subscribedKinds());
        ASSERT_TRUE(logger._startLogging(raw, false, false));
        logger._pauseLogging();
        {
            QFile lock(lockPath);
            ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
            ASSERT_TRUE(lock.setFileTime(longAgo, QFileDevice::FileModificationTime));
        }
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 3 * Logger::statusIntervalMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            stamped = QFileInfo(lockPath).fileTime(QFileDevice::FileModificationTime);
            if (stamped != longAgo)
                break;
        }
        EXPECT_TRUE(logger.isPaused());
        logger._stopLogging(false, false);
    }
    BusLifetime::release();
    EXPECT_LT(qAbs(stamped.secsTo(QDateTime::currentDateTimeUtc())), 60)
        << qPrintable(stamped.toString(Qt::ISODate));
}
