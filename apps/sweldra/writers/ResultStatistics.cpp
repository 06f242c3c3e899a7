/*
 * Gathers counts and the time span ping by ping, then fills in a time for pings that carried none.
 */
#include "writers/ResultStatistics.h"

#include "data/results/PingResult.h"
#include "util/FilePaths.h"

#include <QDateTime>

#include <algorithm>

namespace Tvl::MbeProc::SWShared {

void ResultStatistics::add(const Data::PingResult &ping)
{
    ++pingCount;
    pointCount += ping.beams.size();
    // The extreme start values let the first ping set both ends: times 5, 3, 9 give 3 and 9.
    firstTime = std::min(firstTime, ping.time);
    lastTime = std::max(lastTime, ping.time);
}

void ResultStatistics::completeTimes(const QString &outputPath)
{
    // Without pings both ends still hold their start values, so they stay as they are.
    if (firstTime != 0.0 || lastTime != 0.0)
        return;
    double created = 0.0;
    double accessed = 0.0;
    double written = 0.0;
    // A file still being written under its temporary name gets its creation time now.
    if (!Util::fileTimes(outputPath, created, accessed, written) || created == 0.0)
        created = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
    firstTime = created;
    lastTime = created;
}

} // namespace Tvl::MbeProc::SWShared
