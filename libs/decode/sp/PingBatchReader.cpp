#include "decode/sp/PingBatchReader.h"

#include "data/results/PingResult.h"
#include "decode/sp/PingResultIterator.h"
#include "decode/sp/PointFileCache.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <algorithm>
#include <limits>
#include <map>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace Tvl::Sp {

class PingBatchReader::Inline
{
public:
    Inline(const PingQuery &query, PointFileCache &cache)
        : m_iterator(query, cache)
    { }

    PingResultIterator m_iterator;
};

// The query cut into chunks of batchSize records, read by several threads, each with a cache
// of its own: thread j reads chunks j, j + n, j + 2n... and the batches are handed on in the
// chunks' order.
class PingBatchReader::Ahead
{
public:
    // Kept and handed round: its pings keep their storage for the next batch.
    struct Batch
    {
        std::vector<Data::PingResult> pings = std::vector<Data::PingResult>(batchSize);
        size_t count = 0;
        size_t chunk = 0;
    };

    Ahead(const PingQuery &query, std::vector<std::unique_ptr<PointFileCache>> caches)
        : m_query(query)
        , m_caches(std::move(caches))
    {
        qint64 total = 0;
        for (const PingQueryFile &file : query)
            total += qint64(file.records.size());
        m_totalRecords = std::min<qint64>(total, std::numeric_limits<qint32>::max());
        m_chunks = size_t((total + qint64(batchSize) - 1) / qint64(batchSize));
        m_free.resize(m_caches.size());
        for (auto &free : m_free) {
            // One the caller works on, one being read and one waiting.
            for (int i = 0; i < 3; ++i)
                free.push_back(std::make_unique<Batch>());
        }
        for (size_t j = 0; j < m_caches.size(); ++j)
            m_threads.emplace_back([this, j] { run(j); });
    }

    ~Ahead()
    {
        m_stop = true;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        for (std::thread &thread : m_threads)
            thread.join();
    }

    bool next()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            if (m_current) {
                m_returnedBefore += m_current->count;
                m_free[m_current->chunk % m_caches.size()].push_back(std::move(m_current));
                m_changed.notify_all();
            }
            if (m_next >= m_chunks)
                return false;
            m_changed.wait(lock, [this] { return m_ready.count(m_next) > 0 || m_failure; });
            const auto ready = m_ready.find(m_next);
            // A reading thread's failure is the caller's, as the iterator's own would be: the
            // pings it did not read are not taken as ones the query does not select.
            if (ready == m_ready.end())
                std::rethrow_exception(m_failure);
            m_current = std::move(ready->second);
            m_ready.erase(ready);
            ++m_next;
            // A chunk none of whose records could be read is passed over.
            if (m_current->count > 0)
                return true;
        }
    }

    size_t size() const { return m_current->count; }
    const Data::PingResult &ping(size_t i) const { return m_current->pings[i]; }
    int progress(size_t i) const
    {
        // As a PingResultIterator counts: the pings returned of the records selected.
        return m_totalRecords == 0
            ? 100
            : int(qint64(m_returnedBefore + i + 1) * 100 / m_totalRecords);
    }

private:
    void run(size_t reader)
    {
        try {
            for (size_t chunk = reader; chunk < m_chunks; chunk += m_caches.size()) {
                std::unique_ptr<Batch> batch;
                {
                    std::unique_lock<std::mutex> lock(m_mutex);
                    std::vector<std::unique_ptr<Batch>> &free = m_free[reader];
                    m_changed.wait(lock, [&] { return m_stopping || !free.empty(); });
                    if (m_stopping)
                        return;
                    batch = std::move(free.back());
                    free.pop_back();
                }
                fill(*batch, chunk, *m_caches[reader]);
                {
                    const std::lock_guard<std::mutex> lock(m_mutex);
                    m_ready[chunk] = std::move(batch);
                }
                m_changed.notify_all();
            }
        } catch (...) {
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                if (!m_failure)
                    m_failure = std::current_exception();
            }
            m_changed.notify_all();
        }
    }

    // The chunk's records, as the query's own, read into the batch.
    void fill(Batch &batch, size_t chunk, PointFileCache &cache)
    {
        batch.count = 0;
        batch.chunk = chunk;
        const PingQuery part = partOf(chunk);
        PingResultIterator pings(part, cache);
        while (!m_stop && batch.count < batch.pings.size() && pings.next(batch.pings[batch.count]))
            ++batch.count;
    }

    // The records of the chunk, in their files.
    PingQuery partOf(size_t chunk) const
    {
        PingQuery part;
        size_t skip = chunk * batchSize;
        size_t left = batchSize;
        for (const PingQueryFile &file : m_query) {
            if (left == 0)
                break;
            if (skip >= file.records.size()) {
                skip -= file.records.size();
                continue;
            }
            const size_t take = std::min(left, file.records.size() - skip);
            const auto from = file.records.begin() + std::ptrdiff_t(skip);
            part.push_back(PingQueryFile { file.path, file.fileId, { from, from + std::ptrdiff_t(take) } });
            left -= take;
            skip = 0;
        }
        return part;
    }

    const PingQuery &m_query;
    std::vector<std::unique_ptr<PointFileCache>> m_caches;
    qint64 m_totalRecords = 0;
    size_t m_chunks = 0;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Per reading thread, the batches it may fill.
    std::vector<std::vector<std::unique_ptr<Batch>>> m_free;
    std::map<size_t, std::unique_ptr<Batch>> m_ready;
    std::unique_ptr<Batch> m_current;
    size_t m_next = 0;
    size_t m_returnedBefore = 0;
    // The first a reading thread met; the batches it did not read are never ready.
    std::exception_ptr m_failure;
    bool m_stopping = false;
    std::atomic<bool> m_stop { false };
    std::vector<std::thread> m_threads;
};

namespace {

// Whether own opens every file of the query that has records to read, and each is the file the
// caller's cache knows by its id (or, where that cache has opened none, will open).
bool opensTheSameFiles(const PingQuery &query, PointFileCache &own, PointFileCache &theirs)
{
    for (const PingQueryFile &file : query) {
        if (!file.records.empty()
            && (!own.open(file.fileId, QString::fromStdWString(file.path))
                || !theirs.isOpenedFile(file.fileId)))
            return false;
    }
    return true;
}

} // namespace

PingBatchReader::PingBatchReader(const PingQuery &query, PointFileCache &cache, bool readAhead)
{
    if (readAhead) {
        std::vector<std::unique_ptr<PointFileCache>> own;
        bool same = true;
        for (size_t j = 0; j < readingThreads && same; ++j) {
            own.push_back(std::make_unique<PointFileCache>());
            same = opensTheSameFiles(query, *own.back(), cache);
        }
        if (same)
            m_ahead = std::make_unique<Ahead>(query, std::move(own));
    }
    if (!m_ahead)
        m_inline = std::make_unique<Inline>(query, cache);
}

PingBatchReader::~PingBatchReader() = default;

bool PingBatchReader::next()
{
    return m_ahead ? m_ahead->next() : m_inline->m_iterator.next();
}

size_t PingBatchReader::size() const
{
    return m_ahead ? m_ahead->size() : 1;
}

const Data::PingResult &PingBatchReader::ping(size_t i) const
{
    return m_ahead ? m_ahead->ping(i) : m_inline->m_iterator.ping();
}

int PingBatchReader::progress(size_t i) const
{
    return m_ahead ? m_ahead->progress(i) : m_inline->m_iterator.progress();
}

} // namespace Tvl::Sp
