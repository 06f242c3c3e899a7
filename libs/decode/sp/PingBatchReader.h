#pragma once

#include "decode/sp/PingQuery.h"

#include <QtGlobal>

#include <memory>

namespace Tvl::Data {
class PingResult;
}

namespace Tvl::Sp {

class PointFileCache;

// Reads the pings a query selects, in its order, a batch at a time. Read ahead, the batches
// come from threads of their own a few batches before they are asked for, so that decoding the
// point files runs beside the caller's work on the batch before; each thread reads through a
// cache of its own, and only where the files it opens are those the caller's cache knows (else,
// as without reading ahead, each batch is the one ping the caller's thread just read through
// the caller's cache, as a PingResultIterator reads it).
class PingBatchReader
{
public:
    PingBatchReader(const PingQuery &query, PointFileCache &cache, bool readAhead);
    // Whether the batches are read ahead.
    bool readsAhead() const { return m_ahead != nullptr; }
    ~PingBatchReader();
    PingBatchReader(const PingBatchReader &) = delete;
    PingBatchReader &operator=(const PingBatchReader &) = delete;

    // False at the end; otherwise the next pings are in ping(0) to ping(size() - 1). The
    // pings of the batch before are no longer valid.
    bool next();
    size_t size() const;
    const Data::PingResult &ping(size_t i) const;
    // Percent of the selected records read up to and with ping(i).
    int progress(size_t i) const;

    // Records a batch read ahead is read from, and the threads reading them.
    static constexpr size_t batchSize = 256;
    static constexpr size_t readingThreads = 3;

private:
    class Inline;
    class Ahead;
    std::unique_ptr<Inline> m_inline;
    std::unique_ptr<Ahead> m_ahead;
};

} // namespace Tvl::Sp
