#include "decode/sp/PingBatchReader.h"

#include "data/results/PingResult.h"
#include "decode/sp/PingResultIterator.h"
#include "decode/sp/PointFileCache.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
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

class PingBatchReader::Ahead
{
public:
    struct Read
    {
        Data::PingResult ping;
        int progress = 0;
    };
    // Kept and handed round: its pings keep their storage for the next batch.
    struct Batch
    {
        std::vector<Read> pings = std::vector<Read>(batchSize);
        size_t count = 0;
    };

    Ahead(const PingQuery &query, std::unique_ptr<PointFileCache> cache)
        : m_cache(std::move(cache))
        , m_iterator(query, *m_cache)
    {
        // One the caller works on, one being read and two waiting.
        for (int i = 0; i < 4; ++i)
            m_free.push_back(std::make_unique<Batch>());
        m_thread = std::thread([this] { run(); });
    }

    ~Ahead()
    {
        m_stop = true;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    bool next()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_current) {
            m_free.push_back(std::move(m_current));
            m_changed.notify_all();
        }
        m_changed.wait(lock, [this] { return !m_filled.empty() || m_ended; });
        if (m_filled.empty())
            return false;
        m_current = std::move(m_filled.front());
        m_filled.pop_front();
        return true;
    }

    const Batch &current() const { return *m_current; }

private:
    void run()
    {
        try {
            for (;;) {
                std::unique_ptr<Batch> batch;
                {
                    std::unique_lock<std::mutex> lock(m_mutex);
                    m_changed.wait(lock, [this] { return m_stopping || !m_free.empty(); });
                    if (m_stopping)
                        return;
                    batch = std::move(m_free.back());
                    m_free.pop_back();
                }
                const bool more = fill(*batch);
                {
                    const std::lock_guard<std::mutex> lock(m_mutex);
                    if (batch->count > 0)
                        m_filled.push_back(std::move(batch));
                    else
                        m_free.push_back(std::move(batch));
                    m_ended = !more;
                }
                m_changed.notify_all();
                if (!more)
                    return;
            }
        } catch (const std::exception &) {
            // Out of memory for a copy: the pings read so far are handed on, the rest are not
            // read, as records that cannot be read are passed over.
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_ended = true;
            }
            m_changed.notify_all();
        }
    }

    // False at the end of the query or when stopped.
    bool fill(Batch &batch)
    {
        batch.count = 0;
        while (batch.count < batch.pings.size()) {
            if (m_stop)
                return false;
            Read &into = batch.pings[batch.count];
            if (!m_iterator.next(into.ping))
                return false;
            into.progress = m_iterator.progress();
            ++batch.count;
        }
        return true;
    }

    std::unique_ptr<PointFileCache> m_cache;
    PingResultIterator m_iterator;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::unique_ptr<Batch>> m_free;
    std::deque<std::unique_ptr<Batch>> m_filled;
    std::unique_ptr<Batch> m_current;
    bool m_ended = false;
    bool m_stopping = false;
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
};

namespace {

// Whether own opens every file of the query that has records to read, and each is the file the
// caller's cache knows by its id (or, where that cache opened none yet, will open).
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
        auto own = std::make_unique<PointFileCache>();
        if (opensTheSameFiles(query, *own, cache))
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
    return m_ahead ? m_ahead->current().count : 1;
}

const Data::PingResult &PingBatchReader::ping(size_t i) const
{
    return m_ahead ? m_ahead->current().pings[i].ping : m_inline->m_iterator.ping();
}

int PingBatchReader::progress(size_t i) const
{
    return m_ahead ? m_ahead->current().pings[i].progress : m_inline->m_iterator.progress();
}

} // namespace Tvl::Sp
