#pragma once

#include "acquisition/packetizers/DataMessage.h"
#include "decode/decoders/DecodeResult.h"
#include "decode/decoders/IDecoder.h"

#include <vector>

// Collects the packets of one device, with what its decoder made of each,
// until a group (one ping, one scan, one datagram) is complete. Used from the
// data handling thread only.
class MessageGrouperBase
{
public:
    using DecodedPacket = Tvl::SurveyConfig::Devices::DecodeResult;
    using PacketList = std::vector<Tvl::IO::DataMessage_Ptr>;
    using DecodedList = std::vector<DecodedPacket>;

    // Results of addMessage; callers treat the two completions alike.
    enum AddResult : int
    {
        GroupIncomplete = 0,
        GroupComplete = 1,
        // Too much was pending: what was pending went out as a group.
        GroupForced = 2
    };

    virtual ~MessageGrouperBase();

    virtual void configure(const Tvl::SurveyConfig::Devices::IDecoder_Ptr &decoder);
    // Forgets pending and output data.
    virtual void reset();
    virtual int addMessage(const Tvl::IO::DataMessage_Ptr &packet, const DecodedPacket &decoded)
        = 0;
    // Hands out what is still pending as a group, for when no further packet
    // will close it (end of a replay, device offline). False with nothing
    // pending; a grouper that completes every group at once has none.
    virtual bool flushPending();

    // The last completed group, valid after a non-zero result of addMessage
    // until the next group completes.
    const PacketList &outPackets() const { return m_outPackets; }
    const DecodedList &outDecoded() const { return m_outDecoded; }

protected:
    MessageGrouperBase() = default;
    MessageGrouperBase(const MessageGrouperBase &) = default;
    MessageGrouperBase &operator=(const MessageGrouperBase &) = default;

    PacketList m_outPackets;
    DecodedList m_outDecoded;
};
