#pragma once

#include "modules/grouping/MessageGrouperBase.h"

#include <cstddef>

// The packets of the group being collected and their decoder results, two
// lists of equal length, with the two ways of handing them out as a group.
class PendingGroup
{
public:
    using DecodedPacket = MessageGrouperBase::DecodedPacket;
    using PacketList = MessageGrouperBase::PacketList;
    using DecodedList = MessageGrouperBase::DecodedList;

    void append(const Tvl::IO::DataMessage_Ptr &packet, const DecodedPacket &decoded);
    void clear();

    std::size_t size() const { return m_decoded.size(); }
    bool empty() const { return m_decoded.empty(); }
    const DecodedList &decoded() const { return m_decoded; }

    // Everything pending becomes the output; nothing stays pending.
    void moveAllOut(PacketList &outPackets, DecodedList &outDecoded);
    // Everything but the newest entry becomes the output; the newest stays
    // pending as the start of the next group.
    void moveAllButNewestOut(PacketList &outPackets, DecodedList &outDecoded);

private:
    PacketList m_packets;
    DecodedList m_decoded;
};
