#include "acquisition/items/Message_RawData.h"

#include <utility>

namespace Tvl::OrvixShared {

Message_RawData::Message_RawData(std::vector<SurveyConfig::Devices::DecodeResult> decodedPackets,
    std::vector<IO::DataMessage_Ptr> groupPackets)
    : decoded(std::move(decodedPackets))
    , packets(std::move(groupPackets))
{ }

Message_RawData::~Message_RawData() = default;

qint32 Message_RawData::getKind() const
{
    return Kind;
}

void Message_RawData::clear()
{
    decoded.clear();
    packets.clear();
}

} // namespace Tvl::OrvixShared
