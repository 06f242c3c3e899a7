#include "LoggingTestSupport.h"

#include "decode/files/TvlFileHeaderFiles.h"
#include "logging/LogSession.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace LoggingTest;

namespace {

const char *const childVariable = "ORVIX_LOGGING_CRASH_CHILD";
constexpr int rawPacketType = 3;
constexpr int packetSize = 200;
constexpr int packetsBeforeReady = 50;

QByteArray packetBytes(quint32 number)
{
    QByteArray bytes(packetSize, static_cast<char>(number & 0xff));
    std::memcpy(bytes.data(), &number, sizeof(number));
    return bytes;
}

} // namespace

// Runs only as the child of the test below: records packets until it is killed.
TEST(LogSessionCrashChild, WritesUntilKilled)
{
    const QByteArray rawPath = qgetenv(childVariable);
    if (rawPath.isEmpty())
        GTEST_SKIP() << "runs only as the child of the crash test";
    LogSession session;
    ASSERT_TRUE(session.open(openParams(QString::fromLocal8Bit(rawPath))));
    for (quint32 n = 0;; ++n) {
        const QByteArray bytes = packetBytes(n);
        ASSERT_TRUE(
            session.writeRawPacket(5, 1, 0, 1000.0 + n, n, bytes.constData(), bytes.size()));
        if (n + 1 == packetsBeforeReady)
            writeFile(QString::fromLocal8Bit(rawPath) + ".ready", "ready");
    }
}

TEST(LogSessionCrashTest, ARawFileIsReadableUpToItsLastRecordAfterAKill)
{
    QTemporaryDir dir;
    const QString raw = dir.filePath("crash.tvlraw");
    QProcess child;
    ASSERT_TRUE(
        startChildTest(child, childVariable, raw, "LogSessionCrashChild.WritesUntilKilled"));
    ASSERT_TRUE(waitFor([&raw] { return QFileInfo::exists(raw + ".ready"); }, 60000));
    QThread::msleep(50); // let it write on, so that the kill lands mid-stream
    child.kill(); // SIGKILL: no destructor, no header rewrite
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(QProcess::CrashExit, child.exitStatus());

    // Every packet written is there, in order and intact; the header still has the counts
    // of an empty file, as after any crash.
    const auto packets = recordsOfType(readRecords(raw), rawPacketType);
    ASSERT_GE(packets.size(), static_cast<size_t>(packetsBeforeReady));
    for (size_t i = 0; i < packets.size(); ++i) {
        ASSERT_EQ(30 + packetSize, packets[i].bytes.size());
        ASSERT_EQ(packetBytes(static_cast<quint32>(i)), packets[i].bytes.mid(30)) << i;
    }
    const auto header = Tvl::Decode::readFileHeader(raw);
    EXPECT_EQ(0, header.recordCount);
    EXPECT_EQ(12, header.fileCounter);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("crash.tvlres")));

    // Had the kill torn the last record, reading would stop before it: shown on a copy
    // with half a record appended.
    const QString torn = dir.filePath("torn.tvlraw");
    QByteArray bytes = fileBytes(raw);
    bytes.append(packets.back().bytes.left(packetSize / 2));
    writeFile(torn, bytes);
    EXPECT_EQ(packets.size(), recordsOfType(readRecords(torn), rawPacketType).size());
}
