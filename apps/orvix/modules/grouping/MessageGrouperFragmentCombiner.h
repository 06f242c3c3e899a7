#pragma once

#include "modules/grouping/MessageGrouperBase.h"
#include "modules/grouping/PendingGroup.h"

// Grouping mode "fragment combining": fragments of one large datagram are
// collected until the decoder yields items from one of them or the bytes
// collected reach the decoder's fragment size limit.
class MessageGrouperFragmentCombiner : public MessageGrouperBase
{
public:
    static constexpr int defaultMaxBytes = 10240;

    MessageGrouperFragmentCombiner();
    ~MessageGrouperFragmentCombiner() override;

    // Takes the decoder's fragment size limit.
    void configure(const Tvl::SurveyConfig::Devices::IDecoder_Ptr &decoder) override;
    void reset() override;
    int addMessage(const Tvl::IO::DataMessage_Ptr &packet, const DecodedPacket &decoded) override;

    int maxBytes() const { return m_maxBytes; }

private:
    PendingGroup m_pending;
    qint64 m_pendingBytes = 0;
    int m_maxBytes = defaultMaxBytes;
};
