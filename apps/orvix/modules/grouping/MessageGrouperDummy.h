#pragma once

#include "modules/grouping/MessageGrouperBase.h"

// Grouping mode "none": every packet is a group of one. The outputs always
// hold exactly one packet and one decoder result.
class MessageGrouperDummy : public MessageGrouperBase
{
public:
    MessageGrouperDummy();
    ~MessageGrouperDummy() override;

    int addMessage(const Tvl::IO::DataMessage_Ptr &packet, const DecodedPacket &decoded) override;
};
