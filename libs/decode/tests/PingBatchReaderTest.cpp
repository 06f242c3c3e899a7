#include "decode/sp/PingBatchReader.h"

#include "decode/sp/PingResultIterator.h"
#include "decode/sp/PointFileCache.h"

#include "PointFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace Tvl::Sp;

namespace {

// What a reader gives of a ping, and how far it says it has come.
using Seen = std::tuple<qint32, int, qint64, size_t, int>;

std::vector<Seen> throughIterator(const PingQuery &query, PointFileCache &cache)
{
    std::vector<Seen> seen;
    PingResultIterator pings(query, cache);
    while (pings.next()) {
        const Tvl::Data::PingResult &ping = pings.ping();
        seen.emplace_back(ping.fileId, ping.pingNumber, ping.recordPosition, ping.beams.size(), pings.progress());
    }
    return seen;
}

std::vector<Seen> throughBatches(PingBatchReader &pings)
{
    std::vector<Seen> seen;
    while (pings.next()) {
        for (size_t i = 0; i < pings.size(); ++i) {
            const Tvl::Data::PingResult &ping = pings.ping(i);
            for (const Tvl::Data::PingBeam &beam : ping.beams)
                EXPECT_EQ(beam.ping, &ping);
            seen.emplace_back(ping.fileId, ping.pingNumber, ping.recordPosition, ping.beams.size(), pings.progress(i));
        }
    }
    return seen;
}

// Files of 300 and 450 pings (more than a batch each, neither a whole number of batches),
// a record of length 0 among them and a file without selected records between.
PingQuery writtenQuery(const QTemporaryDir &dir)
{
    PingQuery query;
    const int counts[] = { 300, 0, 450 };
    for (int f = 0; f < 3; ++f) {
        const QString path = dir.filePath(QStringLiteral("p%1.tvlres").arg(f));
        std::vector<Tvl::Data::PingResult> pings;
        for (int p = 0; p < counts[f]; ++p)
            pings.push_back(PointFiles::makePing(1000 * f + p, 1 + p % 4));
        PointFiles::Written written = PointFiles::build(path, 10 + f, pings);
        EXPECT_TRUE(PointFiles::writeFile(path, written.bytes));
        query.push_back(written.file);
    }
    query[2].records[77].recordLength = 0;
    return query;
}

} // namespace

TEST(PingBatchReaderTest, ReadAheadGivesThePingsAndProgressOfTheIterator)
{
    QTemporaryDir dir;
    const PingQuery query = writtenQuery(dir);
    PointFileCache theirs;
    const std::vector<Seen> expected = throughIterator(query, theirs);
    ASSERT_EQ(expected.size(), size_t(749));
    for (const bool ahead : { true, false }) {
        SCOPED_TRACE(ahead);
        PointFileCache cache;
        PingBatchReader pings(query, cache, ahead);
        EXPECT_EQ(pings.readsAhead(), ahead);
        EXPECT_EQ(throughBatches(pings), expected);
    }
    // Left early, with batches still being read.
    PointFileCache cache;
    PingBatchReader pings(query, cache, true);
    ASSERT_TRUE(pings.next());
    EXPECT_EQ(pings.size(), PingBatchReader::batchSize);
}

// Read ahead through caches of its own only where those open the files the caller's cache
// knows: a point file gone, or replaced since the caller's cache opened it, is read as the
// caller's cache reads it.
TEST(PingBatchReaderTest, FilesTheCallersCacheWouldNotReadAreNotReadAhead)
{
    QTemporaryDir dir;
    PingQuery query = writtenQuery(dir);
    {
        PingQuery gone = query;
        gone[1].path = dir.filePath(QStringLiteral("missing.tvlres")).toStdWString();
        gone[1].records = query[0].records;
        PointFileCache cache;
        const std::vector<Seen> expected = throughIterator(gone, cache);
        PointFileCache fresh;
        PingBatchReader pings(gone, fresh, true);
        EXPECT_FALSE(pings.readsAhead());
        EXPECT_EQ(throughBatches(pings), expected);
    }
    PointFileCache cache;
    const std::vector<Seen> before = throughIterator(query, cache);
    // Another file put in the first one's place while the cache holds it open.
    const QString path = QString::fromStdWString(query[0].path);
    const QString other = dir.filePath(QStringLiteral("other.tvlres"));
    ASSERT_TRUE(QFile::copy(QString::fromStdWString(query[2].path), other));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(other, path));
    PingBatchReader pings(query, cache, true);
    EXPECT_FALSE(pings.readsAhead());
    EXPECT_EQ(throughBatches(pings), throughIterator(query, cache));
    EXPECT_FALSE(before.empty());
}
