#include "modules/grouping/MessageGrouperAuto.h"

MessageGrouperAuto::MessageGrouperAuto() = default;

MessageGrouperAuto::~MessageGrouperAuto() = default;

void MessageGrouperAuto::configure(const Tvl::SurveyConfig::Devices::IDecoder_Ptr &)
{
    reset();
    m_maxPending = defaultMaxPending;
    m_closingType = 0;
}

void MessageGrouperAuto::reset()
{
    m_pending.clear();
    m_outPackets.clear();
    m_outDecoded.clear();
}

int MessageGrouperAuto::addMessage(
    const Tvl::IO::DataMessage_Ptr &packet, const DecodedPacket &decoded)
{
    // A packet outside every group goes out alone and leaves the pending group be.
    if (decoded.groupId == 0) {
        m_outPackets.assign(1, packet);
        m_outDecoded.assign(1, decoded);
        return GroupComplete;
    }

    qint64 lastGroup = 0;
    int lastType = -1;
    const DecodedList &pending = m_pending.decoded();
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
        if (it->groupId != 0) {
            lastGroup = it->groupId;
            lastType = it->messageId;
            break;
        }
    }

    m_pending.append(packet, decoded);

    if (lastType != -1 && decoded.groupId != lastGroup) {
        m_closingType = lastType;
        m_pending.moveAllButNewestOut(m_outPackets, m_outDecoded);
        return GroupComplete;
    }
    if (decoded.messageId == m_closingType) {
        m_pending.moveAllOut(m_outPackets, m_outDecoded);
        return GroupComplete;
    }
    if (m_pending.size() > m_maxPending) {
        m_closingType = 0;
        m_pending.moveAllOut(m_outPackets, m_outDecoded);
        return GroupForced;
    }
    return GroupIncomplete;
}

bool MessageGrouperAuto::flushPending()
{
    if (m_pending.empty())
        return false;
    m_pending.moveAllOut(m_outPackets, m_outDecoded);
    return true;
}
