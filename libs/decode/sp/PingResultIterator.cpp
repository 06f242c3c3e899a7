/*
 * Walks a query's files and their records in order with a file index and a record index, reading
 * each ping through the shared cache until one succeeds. The indices already point past a ping
 * when it is returned, so the footprint comes from a kept copy of its record.
 */
#include "decode/sp/PingResultIterator.h"

#include "decode/sp/PointFileCache.h"
#include "math/OrientedBoxCore2D.h"

#include <limits>

namespace Tvl::Sp {

PingResultIterator::PingResultIterator(const PingQuery &query, PointFileCache &cache)
    : m_query(&query)
    , m_cache(&cache)
{
    qint64 total = 0;
    for (const PingQueryFile &file : query)
        total += static_cast<qint64>(file.records.size());
    // Summed in 64 bits and capped, so a huge selection cannot wrap the 32-bit total.
    m_totalRecords
        = static_cast<qint32>(std::min<qint64>(total, std::numeric_limits<qint32>::max()));
}

PingResultIterator::~PingResultIterator() = default;

bool PingResultIterator::next()
{
    return next(m_ping);
}

bool PingResultIterator::next(Data::PingResult &into)
{
    while (m_fileIndex < m_query->size()) {
        const PingQueryFile &file = (*m_query)[m_fileIndex];
        if (size_t(m_recordIndex) >= file.records.size()) {
            // Also a file without selected records: nothing of it is read.
            ++m_fileIndex;
            m_recordIndex = 0;
            continue;
        }
        m_current = file.records[size_t(m_recordIndex)];
        // m_pathOf starts at a value no real file index reaches, so the first file is converted
        // too.
        if (m_pathOf != m_fileIndex) {
            m_path = QString::fromStdWString(file.path);
            m_pathOf = m_fileIndex;
        }
        const bool read = m_current.recordLength > 0
            && m_cache->readPing(into, file.fileId, m_path, m_current);
        // Steps on after a failed read as well, or the loop would retry the same record forever.
        advance();
        if (read) {
            ++m_returned;
            return true;
        }
    }
    return false;
}

void PingResultIterator::advance()
{
    ++m_recordIndex;
    if (size_t(m_recordIndex) >= (*m_query)[m_fileIndex].records.size()) {
        ++m_fileIndex;
        m_recordIndex = 0;
    }
}

int PingResultIterator::progress() const
{
    if (m_totalRecords == 0)
        return 100;
    // Passed-over records count in the total only: 3 pings returned of 4 selected gives 75, even
    // at the end.
    return static_cast<int>(qint64(m_returned) * 100 / m_totalRecords);
}

Math::OrientedBox2D PingResultIterator::currentArea() const
{
    const PingQueryRecord &r = m_current;
    Math::OrientedBoxCore2D core;
    core.center[0] = 0.5 * (r.minX + r.maxX);
    core.center[1] = 0.5 * (r.minY + r.maxY);
    core.axis[0][0] = r.f1;
    core.axis[0][1] = r.f2;
    // With g1 alone set, axis (0.6, 0.8) gets the perpendicular (-0.8, 0.6).
    core.axis[1][0] = r.g1 ? -r.f2 : r.f2;
    core.axis[1][1] = r.g2 ? -r.f1 : r.f1;
    core.extent[0] = r.f4;
    core.extent[1] = r.f3;
    return Math::OrientedBox2D(core);
}

} // namespace Tvl::Sp
