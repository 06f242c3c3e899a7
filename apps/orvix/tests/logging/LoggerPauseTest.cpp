#include "LoggingTestSupport.h"

#include "logging/LogSession.h"
#include "logging/Logger.h"
#include "modules/BusLifetime.h"

#include "testing/ExfatDisk.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

// Starts and pauses a recording of raw, puts its lock's times back by ten minutes and gives
// the logger three status ticks; the lock's modification time after them.
QDateTime lockTimeAfterTicksWhilePaused(const QString &raw)
{
    const QString lockPath = LogSession::lockPathFor(raw);
    const qint64 longAgo = QDateTime::currentSecsSinceEpoch() - 600;
    QDateTime stamped;
    BusLifetime::acquire();
    {
        Logger logger(100);
        logger.messagePipe().attachModule(&logger, logger.subscribedKinds());
        EXPECT_TRUE(logger._startLogging(raw, false, false));
        logger._pauseLogging();
        // Both times, which every disk here takes.
        const struct timespec past[2] { { time_t(longAgo), 0 }, { time_t(longAgo), 0 } };
        EXPECT_EQ(0, ::utimensat(AT_FDCWD, QFile::encodeName(lockPath).constData(), past, 0));
        stamped = QFileInfo(lockPath).fileTime(QFileDevice::FileModificationTime);
        EXPECT_EQ(longAgo, stamped.toSecsSinceEpoch());
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 3 * Logger::statusIntervalMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            stamped = QFileInfo(lockPath).fileTime(QFileDevice::FileModificationTime);
            if (stamped.toSecsSinceEpoch() != longAgo)
                break;
        }
        EXPECT_TRUE(logger.isPaused());
        logger._stopLogging(false, false);
    }
    BusLifetime::release();
    return stamped;
}

} // namespace

// A paused recording writes nothing, and another computer takes a recording whose lock and
// files stay the same for two minutes as finished: the lock keeps being stamped while paused.
TEST(LoggerPauseTest, WhilePausedTheRecordingLockIsStampedAgain)
{
    QTemporaryDir dir;
    const QDateTime stamped = lockTimeAfterTicksWhilePaused(dir.filePath("paused.tvlraw"));
    EXPECT_LT(qAbs(stamped.secsTo(QDateTime::currentDateTimeUtc())), 60)
        << qPrintable(stamped.toString(Qt::ISODate));
}

// The same on a USB disk, which another computer reads when this one shares it.
TEST(LoggerPauseTest, WhilePausedTheRecordingLockOnAnExfatDiskIsStampedAgain)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "an exFAT disk through FUSE needs root";
    QTemporaryDir dir;
    const auto disk = std::make_unique<Tvl::Testing::ExfatDisk>(dir.path());
    if (!disk->mounted())
        GTEST_SKIP() << "no exFAT disk through FUSE here (exfatprogs, exfat-fuse, loop devices)";
    const QDateTime stamped
        = lockTimeAfterTicksWhilePaused(QDir(disk->path()).filePath("paused.tvlraw"));
    EXPECT_LT(qAbs(stamped.secsTo(QDateTime::currentDateTimeUtc())), 60)
        << qPrintable(stamped.toString(Qt::ISODate));
}
