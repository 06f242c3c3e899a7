#pragma once

#include "data/results/PingResult.h"
#include "decode/sp/PingQuery.h"
#include "math/OrientedBox2D.h"

#include <QString>
#include <QtGlobal>

namespace Tvl::Sp {

class PointFileCache;

// Reads the pings a query selected, one after another, through the project's cache of
// point files. Records that cannot be read are passed over. Neither the query nor the
// cache is owned.
class PingResultIterator
{
public:
    PingResultIterator(const PingQuery &query, PointFileCache &cache);
    virtual ~PingResultIterator();
    PingResultIterator(const PingResultIterator &) = delete;
    PingResultIterator &operator=(const PingResultIterator &) = delete;

    // False at the end.
    bool next();
    // The same, reading the ping into the one given (whose storage it reuses), not ping().
    bool next(Data::PingResult &into);
    const Data::PingResult &ping() const { return m_ping; }
    // Percent of the selected records returned; 100 for an empty query.
    int progress() const;
    // The footprint area of the record last read.
    Math::OrientedBox2D currentArea() const;

private:
    void advance();

    const PingQuery *m_query;
    PointFileCache *m_cache;
    quint32 m_fileIndex = 0;
    qint32 m_recordIndex = 0;
    qint32 m_totalRecords = 0;
    qint32 m_returned = 0;
    PingQueryRecord m_current;
    // The path of the file at m_pathOf, converted once for all its records.
    QString m_path;
    quint32 m_pathOf = 0xFFFFFFFFu;
    Data::PingResult m_ping;
};

} // namespace Tvl::Sp
