#pragma once

#include "store/sRecord.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace Tvl::Sp {

// The pings of one file that a query selected, in ascending record position.
struct FileQueryResult
{
    QString filePath;
    int32_t fileId = 0;
    int32_t fileType = 0;
    std::vector<SpatialValue> values;
};

using FileQueryResults = std::vector<FileQueryResult>;

} // namespace Tvl::Sp
