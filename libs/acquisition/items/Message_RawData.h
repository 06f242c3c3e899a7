#pragma once

#include "acquisition/packetizers/DataMessage.h"
#include "data/IData.h"
#include "decode/decoders/DecodeResult.h"

#include <vector>

namespace Tvl::OrvixShared {

// One completed packet group of one device on the bus (kind 504): the group's
// packets with their clock times and, one per packet in the same order, what
// the device's decoder made of each, holding the items that were kept.
class Message_RawData : public Data::IData
{
public:
    static constexpr qint32 Kind = 504;

    Message_RawData() = default;
    Message_RawData(std::vector<SurveyConfig::Devices::DecodeResult> decodedPackets,
        std::vector<IO::DataMessage_Ptr> groupPackets);
    ~Message_RawData() override;

    qint32 getKind() const override;
    void clear() override;

    std::vector<SurveyConfig::Devices::DecodeResult> decoded;
    std::vector<IO::DataMessage_Ptr> packets;
};

} // namespace Tvl::OrvixShared
