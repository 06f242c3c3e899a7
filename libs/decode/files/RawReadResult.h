#pragma once

#include "data/IData.h"

#include <QtGlobal>

#include <memory>
#include <vector>

namespace Tvl::Decode {

// One record read by a raw reader.
struct RawReadResult
{
    static constexpr int StatusRecord = 0;
    static constexpr int StatusEnd = 1;

    int status = StatusEnd;
    qint64 offset = 0; // record start from the start of the data
    qint64 length = 0;
    int recordType = 0;
    std::vector<Data::IData_Ptr> items;
    Data::IData_Ptr resultItem; // a ping, fix or vehicle position, or null
};

} // namespace Tvl::Decode
