#include "modules/replay/Replayer.h"

#include "decode/files/FileWriterTvl.h"
#include "decode/tests/XtfTestPackets.h"
#include "testing/LogLines.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

bool processEventsUntil(const std::function<bool()> &condition)
{
    QDeadlineTimer deadline(10000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

struct SummaryCase
{
    const char *name;
    bool (*write)(const QString &path);
    // The summary line's start, counted from what the case wrote.
    const char *summary;
};

// Two packets and a data block between them.
bool ownRaw(const QString &path)
{
    Tvl::Decode::FileWriterTvl writer;
    if (!writer.openFile(path, true))
        return false;
    writer.writeRawPacket(3, 1, 0, 1700000000.0, 50.0, QByteArray("$GPHDT,1.0,T\r\n"));
    writer.writeDataRecord(1, 2, 0.0, QByteArray("block"));
    writer.writeRawPacket(3, 1, 0, 1700000000.01, 50.0, QByteArray("$GPHDT,2.0,T\r\n"));
    writer.close();
    return true;
}

// The writer's QINSy-layout file of two pings: per ping a position, an attitude and the ping,
// and a position and an attitude after them.
bool xtf(const QString &path)
{
    QFile out(path);
    const QByteArray bytes = XtfTestPackets::qinsyFile(2, 8);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

const SummaryCase cases[] = {
    { "own.tvlraw", &ownRaw, "own.tvlraw: read 2 records (raw packet: 2), skipped " },
    { "line.xtf", &xtf, "line.xtf: read 8 records " },
};

} // namespace

// At the end of each replayed file what was read and skipped is in the log.
TEST(ReplaySummaryTest, EachFileEndsWithItsReadSummaryInTheLog)
{
    for (const SummaryCase &entry : cases) {
        SCOPED_TRACE(entry.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QString::fromLatin1(entry.name));
        ASSERT_TRUE(entry.write(path));
        const Tvl::Testing::LogLines log;
        Replayer replayer;
        bool finished = false;
        QObject::connect(&replayer, &Replayer::replayFinished, [&finished] { finished = true; });
        replayer.setFiles({ path }, 100.0, false);
        ASSERT_TRUE(replayer.start());
        ASSERT_TRUE(processEventsUntil([&] { return finished; }));
        QStringList summaries;
        for (const QString &line : log.lines())
            if (line.startsWith(QString::fromLatin1(entry.name) + QStringLiteral(": read ")))
                summaries << line;
        ASSERT_EQ(summaries.size(), 1) << log.lines().join('\n').toStdString();
        EXPECT_TRUE(summaries.first().startsWith(QString::fromLatin1(entry.summary)))
            << summaries.first().toStdString();
    }
}
