#include "modules/grouping/MessageGrouperDummy.h"

MessageGrouperDummy::MessageGrouperDummy()
{
    m_outPackets.resize(1);
    m_outDecoded.resize(1);
}

MessageGrouperDummy::~MessageGrouperDummy() = default;

int MessageGrouperDummy::addMessage(
    const Tvl::IO::DataMessage_Ptr &packet, const DecodedPacket &decoded)
{
    m_outPackets.front() = packet;
    m_outDecoded.front() = decoded;
    return GroupComplete;
}
