#pragma once

#include "acquisition/bus/OrvixMessage.h"
#include "sbe/TileDef.h"
#include "sbe/TileRenderer.h"
#include "util/RingBuffer.h"

#include <deque>
#include <memory>
#include <vector>

namespace Display {

// Everything the echosounder worker keeps of one system: the raw soundings and traces,
// pings still waiting for them, the paired pings and the tiles built from them.
struct SbeChannelBuffer
{
    using Ring = Tvl::Util::RingBuffer<Tvl::OrvixShared::OrvixMessage, double, 200>;
    static constexpr int ringSize = 250;
    static constexpr size_t maxPending = 250;
    // The time span alone (up to 99999 s) would let traces of days pile up.
    static constexpr size_t maxRecords = 6000;

    SbeChannelBuffer();

    // Index of the record nearest x by that value kind, -1 when none or beyond the tolerance
    // (percent of the value range).
    int findPing(double x, int kind, double tolerancePercent) const;
    void clear();

    Tvl::Sbe::TraceChannel channel;
    std::vector<std::shared_ptr<Tvl::Sbe::TileDef>> tileDefs;
    Ring soundingRing;
    Ring traceRing;
    std::deque<Tvl::OrvixShared::OrvixMessage> pending;
    quint64 added = 0;
    quint64 sent = 0;
    double lastSentTime = 0.0;
};

} // namespace Display
