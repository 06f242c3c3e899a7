#include "util/log/LogFileSink.h"
#include "util/log/ProcessLog.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <thread>
#include <vector>

using Tvl::Util::LogFileSink;
using Tvl::Util::ProcessLog;

namespace {

QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

TEST(ProcessLogTest, FileSinkWritesInfoAndErrorAsTimeTypeMessage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("session.log");
    {
        LogFileSink sink(path);
        ASSERT_TRUE(sink.isOpen());
        ProcessLog::debug("not in the file");
        ProcessLog::info(QString::fromUtf8("Grid Scale Factor = 0.999615 \u00b0"));
        ProcessLog::error("Format not recognized line1.xyz");
    }
    ProcessLog::info("after the sink is gone");

    const QStringList lines = readLines(path);
    ASSERT_EQ(lines.size(), 2);
    const QRegularExpression time("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3} ");
    EXPECT_TRUE(time.match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(QString::fromUtf8(" Info Grid Scale Factor = 0.999615 \u00b0")));
    EXPECT_TRUE(lines[1].endsWith(" Error Format not recognized line1.xyz"));
}

TEST(ProcessLogTest, SinkThatCannotOpenLeavesTheLogWorking)
{
    QTemporaryDir dir;
    // A folder stands where the file should be.
    LogFileSink sink(dir.path());
    EXPECT_FALSE(sink.isOpen());
    ProcessLog::info("still fine");
}

TEST(ProcessLogTest, LinesFromManyThreadsStayWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("threads.log");
    constexpr int threadCount = 4;
    constexpr int linesPerThread = 200;
    {
        LogFileSink sink(path);
        std::vector<std::thread> threads;
        for (int t = 0; t < threadCount; ++t) {
            threads.emplace_back([t] {
                for (int i = 0; i < linesPerThread; ++i)
                    ProcessLog::info(QString("thread %1 line %2 end").arg(t).arg(i));
            });
        }
        for (auto &thread : threads)
            thread.join();
    }
    const QStringList lines = readLines(path);
    ASSERT_EQ(lines.size(), threadCount * linesPerThread);
    const QRegularExpression whole(" Info thread \\d line \\d+ end$");
    for (const QString &line : lines)
        EXPECT_TRUE(whole.match(line).hasMatch()) << line.toStdString();
}
