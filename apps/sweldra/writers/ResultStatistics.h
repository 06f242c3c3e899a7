#pragma once

#include <QString>

#include <cfloat>
#include <cstdint>

namespace Tvl::Data {
class PingResult;
} // namespace Tvl::Data

namespace Tvl::MbeProc::SWShared {

// Counts and time span of the pings a writer set passed on.
struct ResultStatistics
{
    uint64_t pingCount = 0;
    uint64_t pointCount = 0;
    double firstTime = DBL_MAX;
    double lastTime = -DBL_MAX;

    void add(const Data::PingResult &ping);
    // Pings without time (both ends exactly 0) take the output file's creation time (now while
    // it does not exist yet).
    void completeTimes(const QString &outputPath);
};

} // namespace Tvl::MbeProc::SWShared
