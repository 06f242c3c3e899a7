#include "modules/grouping/PendingGroup.h"

#include <utility>

void PendingGroup::append(const Tvl::IO::DataMessage_Ptr &packet, const DecodedPacket &decoded)
{
    m_packets.push_back(packet);
    m_decoded.push_back(decoded);
}

void PendingGroup::clear()
{
    m_packets.clear();
    m_decoded.clear();
}

void PendingGroup::moveAllOut(PacketList &outPackets, DecodedList &outDecoded)
{
    outPackets = std::move(m_packets);
    outDecoded = std::move(m_decoded);
    clear();
}

void PendingGroup::moveAllButNewestOut(PacketList &outPackets, DecodedList &outDecoded)
{
    if (empty()) {
        outPackets.clear();
        outDecoded.clear();
        return;
    }
    Tvl::IO::DataMessage_Ptr newestPacket = std::move(m_packets.back());
    DecodedPacket newestDecoded = std::move(m_decoded.back());
    m_packets.pop_back();
    m_decoded.pop_back();
    moveAllOut(outPackets, outDecoded);
    append(newestPacket, newestDecoded);
}
