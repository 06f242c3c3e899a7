#pragma once

#include "modules/grouping/MessageGrouperBase.h"
#include "modules/grouping/PendingGroup.h"

#include <cstddef>

// Grouping mode "automatic": a group ends where the group number changes,
// and the record type that ended the last group is learnt as the closing
// type, so that later groups complete on their closing record at once.
class MessageGrouperAuto : public MessageGrouperBase
{
public:
    static constexpr std::size_t defaultMaxPending = 20;

    MessageGrouperAuto();
    ~MessageGrouperAuto() override;

    // Forgets the data and what was learnt.
    void configure(const Tvl::SurveyConfig::Devices::IDecoder_Ptr &decoder) override;
    // Forgets the data, keeps the learnt closing type.
    void reset() override;
    int addMessage(const Tvl::IO::DataMessage_Ptr &packet, const DecodedPacket &decoded) override;
    bool flushPending() override;

    int closingType() const { return m_closingType; }

private:
    PendingGroup m_pending;
    std::size_t m_maxPending = defaultMaxPending;
    int m_closingType = 0;
};
