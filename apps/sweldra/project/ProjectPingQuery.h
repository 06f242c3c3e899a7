#pragma once

#include "decode/sp/PingQuery.h"
#include "store/FileQueryResult.h"

// The store's query answer in the form the ping iterator reads through the open-file cache.
Tvl::Sp::PingQuery toPingQuery(const Tvl::Sp::FileQueryResults &results);
