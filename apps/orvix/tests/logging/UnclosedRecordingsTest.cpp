#include "LoggingTestSupport.h"

#include "data/results/FixResult.h"
#include "logging/LogSession.h"
#include "logging/UnclosedRecordings.h"

#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using namespace LoggingTest;

namespace {

const char *const childVariable = "ORVIX_UNCLOSED_RECORDING_CHILD";
constexpr int packetCount = 40;
constexpr int packetSize = 200;
constexpr int fixCount = 3;
constexpr int configurationSize = 100;
constexpr qint64 mapStep = 8 * 1024 * 1024;
// Header, configuration block, line record of no vertices, then the packets of 30 + 200 bytes.
constexpr qint64 rawRecordsEnd
    = 256 + (30 + configurationSize) + 312 + qint64(packetCount) * (30 + packetSize);
// Header, line record, then the fix records of 128 bytes.
constexpr qint64 resultRecordsEnd = 256 + 312 + fixCount * 128;

QByteArray packetBytes(int number)
{
    return QByteArray(packetSize, static_cast<char>('a' + number % 26));
}

// The session's files, with packets and fixes written.
void record(LogSession &session, const QString &rawPath)
{
    LogSessionOpenParams params = openParams(rawPath);
    params.configurationBytes = QByteArray(configurationSize, 'c');
    ASSERT_TRUE(session.open(params)) << session.lastError().toStdString();
    for (int n = 0; n < packetCount; ++n) {
        const QByteArray bytes = packetBytes(n);
        ASSERT_TRUE(
            session.writeRawPacket(5, 1, 0, 1000.0 + n, n, bytes.constData(), bytes.size()));
    }
    for (int n = 0; n < fixCount; ++n) {
        Tvl::Data::FixResult fix;
        fix.fixFlags = 0x1;
        fix.fixNumber = 100 + n;
        ASSERT_TRUE(session.writeResultRecord(fix));
    }
}

QStringList &loggedMessages()
{
    static QStringList messages;
    return messages;
}

void keepMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    loggedMessages().append(message);
}

bool logged(const QString &text)
{
    return loggedMessages().filter(text).size() == 1;
}

} // namespace

// Runs only as the child of the test below: records, then dies as in a crash.
TEST(UnclosedRecordingsChild, RecordsAndIsKilled)
{
    const QByteArray rawPath = qgetenv(childVariable);
    if (rawPath.isEmpty())
        GTEST_SKIP() << "runs only as the child of the start-up check's test";
    LogSession session;
    record(session, QString::fromLocal8Bit(rawPath));
    std::raise(SIGKILL); // no destructor, no header rewrite, no unlock
}

TEST(UnclosedRecordingsTest, TheStartUpCheckCutsWhatACrashLeftAndNothingElse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString crashRaw = dir.filePath("crash.tvlraw");
    const QString crashResult = dir.filePath("crash.tvlres");
    QProcess child;
    ASSERT_TRUE(startChildTest(
        child, childVariable, crashRaw, "UnclosedRecordingsChild.RecordsAndIsKilled"));
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(QProcess::CrashExit, child.exitStatus());

    // The crash left the raw file at a whole mapping step, zeros behind its records; here a
    // packet whose copy the kill interrupted, before its length was stored, goes in too.
    const qint64 crashRawSize = QFileInfo(crashRaw).size();
    ASSERT_GE(crashRawSize, mapStep);
    QByteArray rawBytes = fileBytes(crashRaw);
    ASSERT_EQ(QByteArray(int(crashRawSize - rawRecordsEnd), '\0'), rawBytes.mid(rawRecordsEnd));
    const QByteArray lastPacket = rawBytes.mid(rawRecordsEnd - (30 + packetSize), 30 + packetSize);
    rawBytes.replace(int(rawRecordsEnd) + 4, 120, lastPacket.mid(4, 120));
    writeFile(crashRaw, rawBytes);
    // The result file is written record by record; a power cut can end it inside a write.
    QByteArray resultBytes = fileBytes(crashResult);
    ASSERT_EQ(resultRecordsEnd, resultBytes.size());
    resultBytes.append(resultBytes.right(128).left(60));
    writeFile(crashResult, resultBytes);

    const QString cleanRaw = dir.filePath("clean.tvlraw");
    {
        LogSession clean;
        record(clean, cleanRaw);
    }
    const QByteArray cleanBytes = fileBytes(cleanRaw);
    const QByteArray cleanResultBytes = fileBytes(dir.filePath("clean.tvlres"));
    ASSERT_EQ(rawRecordsEnd, cleanBytes.size());

    const QString runningRaw = dir.filePath("running.tvlraw");
    LogSession running;
    record(running, runningRaw);
    const QByteArray runningBytes = fileBytes(runningRaw);
    ASSERT_GE(runningBytes.size(), mapStep);

    loggedMessages().clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    const auto trimmed = UnclosedRecordings::trimIn(dir.path());
    qInstallMessageHandler(previous);

    ASSERT_EQ(2u, trimmed.size());
    EXPECT_EQ(crashRaw, trimmed[0].path);
    EXPECT_EQ(crashRawSize, trimmed[0].sizeBefore);
    EXPECT_EQ(rawRecordsEnd, trimmed[0].sizeAfter);
    EXPECT_EQ(crashResult, trimmed[1].path);
    EXPECT_EQ(resultRecordsEnd + 60, trimmed[1].sizeBefore);
    EXPECT_EQ(resultRecordsEnd, trimmed[1].sizeAfter);
    EXPECT_EQ(rawRecordsEnd, QFileInfo(crashRaw).size());
    EXPECT_EQ(resultRecordsEnd, QFileInfo(crashResult).size());
    EXPECT_TRUE(logged(crashRaw)) << loggedMessages().join('\n').toStdString();
    EXPECT_TRUE(logged(crashResult)) << loggedMessages().join('\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(LogSession::lockPathFor(crashRaw)));

    // Every record is still read, the packets intact.
    const auto rawRecords = readRecords(crashRaw);
    ASSERT_EQ(size_t(2 + packetCount), rawRecords.size());
    for (int n = 0; n < packetCount; ++n)
        EXPECT_EQ(packetBytes(n), rawRecords[2 + n].bytes.mid(30)) << n;
    const auto fixes = recordsOfType(readRecords(crashResult), 8);
    ASSERT_EQ(size_t(fixCount), fixes.size());
    EXPECT_EQ(resultBytes.mid(resultRecordsEnd - 128, 128), fixes.back().bytes);

    EXPECT_EQ(cleanBytes, fileBytes(cleanRaw));
    EXPECT_EQ(cleanResultBytes, fileBytes(dir.filePath("clean.tvlres")));
    EXPECT_EQ(runningBytes, fileBytes(runningRaw));
    EXPECT_TRUE(QFileInfo::exists(LogSession::lockPathFor(runningRaw)));
    running.finish();
    EXPECT_FALSE(QFileInfo::exists(LogSession::lockPathFor(runningRaw)));
    EXPECT_EQ(rawRecordsEnd, QFileInfo(runningRaw).size());
}
