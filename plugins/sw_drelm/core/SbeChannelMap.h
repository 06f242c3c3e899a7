#pragma once

#include "SbeChannel.h"

#include <QString>

#include <map>
#include <vector>

namespace Tvl::Data {
struct PingBeam;
} // namespace Tvl::Data

namespace Tvl::Drelm {

// The editor's store of the line: channels by ascending system id, and every beam of every
// sounding in channel, sounding and beam order (the plot's points).
class SbeChannelMap
{
public:
    std::map<int, SbeChannel> channels;
    std::vector<Data::PingBeam *> beams;

    // Drops every channel with its pings and raw items, and the beam list.
    void clear();
    // The channel with the most soundings, the lowest id among equals; null when empty.
    SbeChannel *largestChannel();
    const SbeChannel *largestChannel() const;
    int soundingCount() const;
    // Renews the beam list; each beam's system id becomes its channel's id (its file id stays,
    // the host writes edits back by it).
    void rebuildBeamIndex();
    std::map<int, QString> channelNames() const;
};

} // namespace Tvl::Drelm
