#pragma once

#include "decode/sp/PingQuery.h"
#include "decode/sp/PingResultIterator.h"
#include "store/FileQueryResult.h"

namespace Tvl::Sp {

// Holds the records of a store query for the iterator that reads them.
struct QueryRecords
{
    explicit QueryRecords(const FileQueryResults &results);
    PingQuery query;
};

// A ping iterator over its own copy of a store query, so that it may outlive the query.
class QueryPingIterator : private QueryRecords, public PingResultIterator
{
public:
    QueryPingIterator(const FileQueryResults &results, PointFileCache &cache);
    ~QueryPingIterator() override;
};

} // namespace Tvl::Sp
