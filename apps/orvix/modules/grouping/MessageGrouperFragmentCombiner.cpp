#include "modules/grouping/MessageGrouperFragmentCombiner.h"

MessageGrouperFragmentCombiner::MessageGrouperFragmentCombiner() = default;

MessageGrouperFragmentCombiner::~MessageGrouperFragmentCombiner() = default;

void MessageGrouperFragmentCombiner::configure(
    const Tvl::SurveyConfig::Devices::IDecoder_Ptr &decoder)
{
    reset();
    if (decoder != nullptr)
        m_maxBytes = decoder->fragmentSize();
}

void MessageGrouperFragmentCombiner::reset()
{
    m_pending.clear();
    m_outPackets.clear();
    m_outDecoded.clear();
    m_pendingBytes = 0;
}

int MessageGrouperFragmentCombiner::addMessage(
    const Tvl::IO::DataMessage_Ptr &packet, const DecodedPacket &decoded)
{
    m_pending.append(packet, decoded);
    if (packet != nullptr)
        m_pendingBytes += static_cast<qint64>(packet->bytes.size());

    if (decoded.items.empty() && m_pendingBytes < m_maxBytes)
        return GroupIncomplete;

    m_pending.moveAllOut(m_outPackets, m_outDecoded);
    m_pendingBytes = 0;
    return GroupComplete;
}
