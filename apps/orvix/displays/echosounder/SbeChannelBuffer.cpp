/*
 * Sizes the two rings of one system, finds the recorded trace nearest to a position and empties
 * the whole buffer, counters included, for a fresh start.
 */
#include "displays/echosounder/SbeChannelBuffer.h"

#include <algorithm>
#include <cmath>

namespace Display {

SbeChannelBuffer::SbeChannelBuffer()
{
    for (Ring *ring : {&soundingRing, &traceRing}) {
        ring->elements.resize(ringSize);
        ring->keys.resize(ringSize);
    }
}

int SbeChannelBuffer::findPing(double x, int kind, double tolerancePercent) const
{
    const auto &records = channel.traces;
    if (records.empty())
        return -1;
    int best = -1;
    double bestDistance = 0.0;
    double lo = records.front().xPosition(kind);
    double hi = lo;
    for (size_t i = 0; i < records.size(); ++i) {
        const double v = records[i].xPosition(kind);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const double d = std::abs(v - x);
        if (best < 0 || d < bestDistance) {
            best = int(i);
            bestDistance = d;
        }
    }
    // The miss is judged against the spread of all records: with records at 10 and 30 and x at 12,
    // 2 * 100 / 20 gives 10 percent. Without any spread only an exact hit passes as 0.
    const double range = hi - lo;
    const double percent = range > 0.0 ? std::min(100.0, bestDistance * 100.0 / range)
                                       : (bestDistance > 0.0 ? 100.0 : 0.0);
    return percent <= tolerancePercent ? best : -1;
}

void SbeChannelBuffer::clear()
{
    channel.traces.clear();
    tileDefs.clear();
    pending.clear();
    soundingRing.reset();
    traceRing.reset();
    added = 0;
    sent = 0;
    lastSentTime = 0.0;
}

} // namespace Display
