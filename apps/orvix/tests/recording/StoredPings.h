#pragma once

#include "data/results/PingResult.h"
#include "decode/files/RawReadResult.h"
#include "decode/tvlraw/ReaderTvlRaw.h"

#include <QString>

#include <memory>
#include <vector>

// The ping records of a result file, in file order.
inline std::vector<std::shared_ptr<const Tvl::Data::PingResult>> storedPings(const QString &path)
{
    Tvl::Decode::ReaderTvlRaw reader;
    std::vector<std::shared_ptr<const Tvl::Data::PingResult>> pings;
    if (!reader.open(path))
        return pings;
    for (;;) {
        Tvl::Decode::RawReadResult result;
        reader.readNext(result);
        if (result.status != Tvl::Decode::RawReadResult::StatusRecord)
            break;
        if (auto ping = std::dynamic_pointer_cast<const Tvl::Data::PingResult>(result.resultItem))
            pings.push_back(ping);
    }
    return pings;
}
