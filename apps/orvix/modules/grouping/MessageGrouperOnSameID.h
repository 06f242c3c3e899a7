#pragma once

#include "modules/grouping/MessageGrouperBase.h"
#include "modules/grouping/PendingGroup.h"

#include <cstddef>

// Grouping mode "same id": a group ends when a packet with another group
// number arrives; that packet opens the next group. The last group of a
// stream therefore goes out only with the first packet of the next one, or
// when it is flushed.
class MessageGrouperOnSameID : public MessageGrouperBase
{
public:
    static constexpr std::size_t defaultMaxPending = 20;

    MessageGrouperOnSameID();
    ~MessageGrouperOnSameID() override;

    void configure(const Tvl::SurveyConfig::Devices::IDecoder_Ptr &decoder) override;
    void reset() override;
    int addMessage(const Tvl::IO::DataMessage_Ptr &packet, const DecodedPacket &decoded) override;
    bool flushPending() override;

private:
    PendingGroup m_pending;
    std::size_t m_maxPending = defaultMaxPending;
};
