#include "modules/grouping/MessageGrouperOnSameID.h"

MessageGrouperOnSameID::MessageGrouperOnSameID() = default;

MessageGrouperOnSameID::~MessageGrouperOnSameID() = default;

void MessageGrouperOnSameID::configure(const Tvl::SurveyConfig::Devices::IDecoder_Ptr &)
{
    reset();
    m_maxPending = defaultMaxPending;
}

void MessageGrouperOnSameID::reset()
{
    m_pending.clear();
    m_outPackets.clear();
    m_outDecoded.clear();
}

int MessageGrouperOnSameID::addMessage(
    const Tvl::IO::DataMessage_Ptr &packet, const DecodedPacket &decoded)
{
    // Group numbers are compared at their full 64 bits: ping counters past
    // 2^31 must not look like a new group on every packet.
    const qint64 lastGroup = m_pending.empty() ? 0 : m_pending.decoded().back().groupId;

    m_pending.append(packet, decoded);
    const std::size_t pending = m_pending.size();

    const bool overflow = pending > m_maxPending;
    if (overflow || (decoded.groupId != lastGroup && pending >= 2)) {
        m_pending.moveAllButNewestOut(m_outPackets, m_outDecoded);
        return overflow ? GroupForced : GroupComplete;
    }
    return GroupIncomplete;
}

bool MessageGrouperOnSameID::flushPending()
{
    if (m_pending.empty())
        return false;
    m_pending.moveAllOut(m_outPackets, m_outDecoded);
    return true;
}
