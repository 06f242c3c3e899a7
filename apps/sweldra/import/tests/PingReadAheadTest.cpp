/*
 * Checks that PingReadAhead hands out the pings of a result file in file order and without loss,
 * with or without a preparer that changes them on the way. The fixture writes points whose
 * eastings count up from 0, so a running counter exposes a lost, repeated or swapped point. The
 * tests either call next until it returns false, or drop the object after one ping to see that its
 * destructor still returns.
 */
#include "import/PingReadAhead.h"

#include "import/IPingPreparer.h"

#include "decode/files/FileTypes.h"
#include "decode/registry/ResultFileReader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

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

// Moves every beam 0.5 east and notes the threads it ran on.
class ShiftingPreparer : public IPingPreparer
{
public:
    void prepare(Tvl::Data::PingResult &ping) override
    {
        if (std::this_thread::get_id() == caller)
            onCaller = true;
        for (auto &beam : ping.beams)
            beam.easting += 0.5;
        ++pings;
    }

    // Taken on the thread that builds the preparer, here the test's own, and compared in prepare.
    // The two members below are atomic because prepare is expected to run on another thread.
    std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> onCaller { false };
    std::atomic<int> pings { 0 };
};

class PingReadAheadTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_reader.open(writePoints(m_dir))); }

    QTemporaryDir m_dir;
    // Declared after m_dir, so it is destroyed first, before the temporary folder is removed.
    Tvl::Decode::ResultFileReader m_reader { Tvl::Decode::FileType::Xyz, false };
};

} // namespace

TEST_F(PingReadAheadTest, GivesEveryPointInFileOrder)
{
    PingReadAhead pings(m_reader, nullptr);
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

TEST_F(PingReadAheadTest, StopsWhenCancelledOrLeftEarly)
{
    Tvl::Data::PingResult ping;
    {
        // Left after one ping, with the reader blocked on a full queue.
        PingReadAhead pings(m_reader, nullptr);
        ASSERT_TRUE(pings.next(ping));
    }
    std::atomic<bool> cancel { true };
    PingReadAhead cancelled(m_reader, &cancel);
    int read = 0;
    while (cancelled.next(ping))
        ++read;
    EXPECT_EQ(0, read);
}

TEST_F(PingReadAheadTest, GivesEveryPingPreparedInFileOrder)
{
    ShiftingPreparer preparer;
    int next = 0;
    int count = 0;
    {
        // The inner scope ends the read-ahead before the preparer's counters are read below. The
        // preparer is declared outside it and so outlives it.
        PingReadAhead pings(m_reader, nullptr, &preparer);
        std::unique_ptr<Tvl::Data::PingResult> ping;
        while (pings.next(ping)) {
            ++count;
            // Point 7 must arrive as 7.5: 7.0 would mean it was not prepared, 8.0 that it was
            // prepared twice. Halves are exact in a double, so the exact comparison holds.
            for (const auto &beam : ping->beams)
                ASSERT_EQ(next++ + 0.5, beam.easting);
        }
        EXPECT_FALSE(pings.next(ping));
    }
    EXPECT_EQ(10000, next);
    EXPECT_GT(count, 1);
    EXPECT_EQ(count, preparer.pings.load());
    EXPECT_FALSE(preparer.onCaller.load());
}

TEST_F(PingReadAheadTest, PreparedPingsStopWhenCancelledOrLeftEarly)
{
    ShiftingPreparer preparer;
    Tvl::Data::PingResult ping;
    {
        // Left after one ping, with both threads blocked on full queues.
        PingReadAhead pings(m_reader, nullptr, &preparer);
        ASSERT_TRUE(pings.next(ping));
    }
    std::atomic<bool> cancel { true };
    PingReadAhead cancelled(m_reader, &cancel, &preparer);
    int read = 0;
    while (cancelled.next(ping))
        ++read;
    EXPECT_EQ(0, read);
}
