#include "import/PingReadAhead.h"

#include "decode/files/FileTypes.h"
#include "decode/registry/ResultFileReader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <atomic>

namespace {

// 10000 XYZ points, easting = line number: more pings than the read-ahead holds.
QString writePoints(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("points.xyz"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    QByteArray text;
    for (int i = 0; i < 10000; ++i)
        text += QByteArray::number(i) + " 5 -3\n";
    file.write(text);
    return path;
}

} // namespace

TEST(PingReadAheadTest, GivesEveryPointInFileOrder)
{
    QTemporaryDir dir;
    const QString path = writePoints(dir);
    Tvl::Decode::ResultFileReader reader(Tvl::Decode::FileType::Xyz, false);
    ASSERT_TRUE(reader.open(path));
    PingReadAhead pings(reader, nullptr);
    Tvl::Data::PingResult ping;
    int next = 0;
    int count = 0;
    while (pings.next(ping)) {
        ++count;
        for (const auto &beam : ping.beams)
            ASSERT_EQ(double(next++), beam.easting);
    }
    EXPECT_EQ(10000, next);
    EXPECT_GT(count, 1);
    EXPECT_FALSE(pings.next(ping));
    EXPECT_EQ(100, pings.progressPercent());
}

TEST(PingReadAheadTest, StopsWhenCancelledOrLeftEarly)
{
    QTemporaryDir dir;
    const QString path = writePoints(dir);
    Tvl::Decode::ResultFileReader reader(Tvl::Decode::FileType::Xyz, false);
    ASSERT_TRUE(reader.open(path));
    Tvl::Data::PingResult ping;
    {
        // Left after one ping, with the reader blocked on a full queue.
        PingReadAhead pings(reader, nullptr);
        ASSERT_TRUE(pings.next(ping));
    }
    std::atomic<bool> cancel { true };
    PingReadAhead cancelled(reader, &cancel);
    int read = 0;
    while (cancelled.next(ping))
        ++read;
    EXPECT_EQ(0, read);
}
