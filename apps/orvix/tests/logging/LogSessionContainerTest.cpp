#include "LoggingTestSupport.h"

#include "data/results/FixResult.h"
#include "decode/files/TvlFileHeaderFiles.h"
#include "logging/LogSession.h"
#include "logging/LogSessionContainer.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

using namespace LoggingTest;

namespace {

constexpr int shortRunOutMs = 100;
constexpr int rawPacketType = 3;

int packetCount(const QString &rawPath)
{
    return static_cast<int>(recordsOfType(readRecords(rawPath), rawPacketType).size());
}

} // namespace

TEST(LogSessionContainerTest, StopSetsTheLastFileFlagAndSplitClearsIt)
{
    for (const bool lastFile : { true, false }) {
        QTemporaryDir dir;
        const QString raw = dir.filePath("a.tvlraw");
        LogSessionContainer container(nullptr, shortRunOutMs);
        QStringList closed;
        QObject::connect(&container, &LogSessionContainer::fileClosed,
            [&closed](const QString &path) { closed << path; });
        ASSERT_TRUE(container.open(openParams(raw)));
        container.closeCurrent(lastFile);
        EXPECT_FALSE(container.hasCurrent());
        EXPECT_TRUE(container.hasClosing());
        ASSERT_TRUE(waitFor([&closed] { return !closed.isEmpty(); }));
        EXPECT_EQ(QStringList { raw }, closed);
        EXPECT_FALSE(container.hasClosing());
        const int expected = lastFile ? 1 : 0;
        EXPECT_EQ(expected, Tvl::Decode::readFileHeader(raw).value237 & 1);
        EXPECT_EQ(expected, Tvl::Decode::readFileHeader(dir.filePath("a.tvlres")).value237 & 1);
    }
}

TEST(LogSessionContainerTest, ClosingSessionsTakeRunOutPacketsAndEndOfLineFixes)
{
    QTemporaryDir dir;
    const QString first = dir.filePath("first.tvlraw");
    const QString second = dir.filePath("second.tvlraw");
    // A long run-out: here only the destructor finishes the sessions.
    auto container = std::make_unique<LogSessionContainer>(nullptr, 60000);
    ASSERT_TRUE(container->open(openParams(first)));
    container->closeCurrent(true);

    // to-closing set and skip-closing clear reaches the closing session; otherwise not.
    EXPECT_TRUE(container->writeRawPacket(true, false, true, 1, 1, 0, 10.0, 1.0, "a", 1));
    EXPECT_FALSE(container->writeRawPacket(true, true, true, 1, 1, 0, 11.0, 1.0, "b", 1));
    EXPECT_FALSE(container->writeRawPacket(true, false, false, 1, 1, 0, 12.0, 1.0, "c", 1));

    // Without a current session only an end-of-line fix reaches the closing ones.
    Tvl::Data::FixResult endOfLine;
    endOfLine.fixFlags = 0x1 | Tvl::Data::FixResult::FlagEndOfLine;
    EXPECT_TRUE(container->writeFixResult(endOfLine));
    Tvl::Data::FixResult plain;
    plain.fixFlags = 0x1;
    EXPECT_FALSE(container->writeFixResult(plain));
    Tvl::Data::FixResult repeat;
    repeat.fixFlags = Tvl::Data::FixResult::FlagEndOfLine; // bit 0 clear
    EXPECT_FALSE(container->writeFixResult(repeat));

    ASSERT_TRUE(container->open(openParams(second)));
    EXPECT_EQ(second, container->currentRawPath());
    EXPECT_EQ(dir.filePath("second.tvlres"), container->currentResultPath());
    EXPECT_GT(container->currentRawSize(), 256);
    EXPECT_GT(container->currentResultSize(), 256);
    // With a current session a fix goes there only: the first result file keeps one fix.
    EXPECT_TRUE(container->writeFixResult(endOfLine));
    // to-current and to-closing: both raw files get the packet.
    EXPECT_TRUE(container->writeRawPacket(true, false, true, 1, 1, 0, 13.0, 1.0, "d", 1));
    container->closeCurrent(true);
    EXPECT_EQ(2, container->closingCount());
    EXPECT_EQ(QString(), container->currentRawPath());
    EXPECT_EQ(0, container->currentRawSize());

    container.reset();
    EXPECT_EQ(2, packetCount(first));
    EXPECT_EQ(2, Tvl::Decode::readFileHeader(first).recordCount);
    EXPECT_EQ(1, packetCount(second));
    const qint64 firstResult = fileBytes(dir.filePath("first.tvlres")).size();
    const qint64 secondResult = fileBytes(dir.filePath("second.tvlres")).size();
    EXPECT_EQ(firstResult, secondResult); // header, line record and one fix each
}

TEST(LogSessionContainerTest, SessionsClosedWithinTheRunOutFinishInTimerOrder)
{
    QTemporaryDir dir;
    const QString first = dir.filePath("1.tvlraw");
    const QString second = dir.filePath("2.tvlraw");
    LogSessionContainer container(nullptr, shortRunOutMs);
    QStringList closed;
    QObject::connect(&container, &LogSessionContainer::fileClosed,
        [&closed](const QString &path) { closed << path; });
    ASSERT_TRUE(container.open(openParams(first)));
    container.closeCurrent(false);
    ASSERT_TRUE(container.open(openParams(second)));
    container.closeCurrent(true);
    EXPECT_EQ(2, container.closingCount());
    ASSERT_TRUE(waitFor([&closed] { return closed.size() == 2; }));
    EXPECT_EQ((QStringList { first, second }), closed);
    EXPECT_FALSE(container.hasClosing());
}

TEST(LogSessionContainerTest, AFailedOpenLeavesNothingCurrentAndSaysWhy)
{
    QTemporaryDir dir;
    const QString raw = dir.filePath("taken.tvlraw");
    writeFile(raw, "old");
    LogSessionContainer container;
    EXPECT_FALSE(container.open(openParams(raw)));
    EXPECT_FALSE(container.hasCurrent());
    EXPECT_FALSE(container.lastError().isEmpty());
    EXPECT_FALSE(container.writeStateRecord(1));
    EXPECT_EQ(QByteArray("old"), fileBytes(raw));
}
