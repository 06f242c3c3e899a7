#include "decode/decoders/DecoderSeabeam.h"

#include "data/raw/RawDataMbe.h"

#include <memory>

namespace Tvl::Decode {

namespace {

constexpr qint32 firstSwathSlot = 1;
constexpr qint32 secondSwathSlot = 2;

} // namespace

DecoderSeabeam::DecoderSeabeam()
    : m_parser(SeabeamParser::modelWithoutTilt)
{ }

DecoderSeabeam::~DecoderSeabeam() = default;

qint32 DecoderSeabeam::kind() const
{
    return decoderKind;
}

void DecoderSeabeam::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

DecodeResult DecoderSeabeam::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;

    if (m_parser.parse(packet.bytes, packet.byteCount) == SeabeamParser::multibeamFrame) {
        for (const qint32 slot : { firstSwathSlot, secondSwathSlot }) {
            auto item = std::make_shared<Data::RawDataMbe>(packet.deviceId, slot);
            item->setTimeTag(packet.timeTag);
            m_parser.fillMbe(*item, slot == firstSwathSlot);
            result.items.push_back(item);
        }
        result.messageId = recordType;
    }
    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

} // namespace Tvl::Decode
