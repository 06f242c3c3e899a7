#include "SbeChannelMap.h"

#include "data/results/PingResult.h"

namespace Tvl::Drelm {

void SbeChannelMap::clear()
{
    channels.clear();
    beams.clear();
}

SbeChannel *SbeChannelMap::largestChannel()
{
    SbeChannel *largest = nullptr;
    for (auto &idAndChannel : channels) {
        if (largest == nullptr || idAndChannel.second.soundings.size() > largest->soundings.size())
            largest = &idAndChannel.second;
    }
    return largest;
}

const SbeChannel *SbeChannelMap::largestChannel() const
{
    return const_cast<SbeChannelMap *>(this)->largestChannel();
}

int SbeChannelMap::soundingCount() const
{
    size_t count = 0;
    for (const auto &idAndChannel : channels)
        count += idAndChannel.second.soundings.size();
    return static_cast<int>(count);
}

void SbeChannelMap::rebuildBeamIndex()
{
    beams.clear();
    for (auto &idAndChannel : channels) {
        for (SbeSounding &sounding : idAndChannel.second.soundings) {
            if (!sounding.ping)
                continue;
            for (Data::PingBeam &beam : sounding.ping->beams) {
                beam.systemId = idAndChannel.first;
                beams.push_back(&beam);
            }
        }
    }
}

std::map<int, QString> SbeChannelMap::channelNames() const
{
    std::map<int, QString> names;
    for (const auto &idAndChannel : channels)
        names[idAndChannel.first] = idAndChannel.second.name;
    return names;
}

} // namespace Tvl::Drelm
