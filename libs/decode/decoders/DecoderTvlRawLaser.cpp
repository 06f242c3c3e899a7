#include "decode/decoders/DecoderTvlRawLaser.h"

#include "data/raw/RawDataLaser.h"

#include <QByteArray>

#include <memory>

namespace Tvl::Decode {

DecoderTvlRawLaser::DecoderTvlRawLaser() = default;

DecoderTvlRawLaser::~DecoderTvlRawLaser() = default;

qint32 DecoderTvlRawLaser::kind() const
{
    return decoderKind;
}

void DecoderTvlRawLaser::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

DecodeResult DecoderTvlRawLaser::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.messageId = rawLaserMessage;
    result.timeTag = packet.timeTag;
    if (!packet.bytes || packet.byteCount <= 0)
        return result;
    auto item = std::make_shared<Data::RawDataLaser>();
    // A packet too short for its points leaves the item empty; it is published all the same.
    item->fromByteArray(QByteArray::fromRawData(packet.bytes, packet.byteCount));
    item->getSource().first = packet.deviceId;
    item->setTimeTag(packet.timeTag);
    result.items.push_back(item);
    result.status = DecodeResult::StatusDecoded;
    return result;
}

} // namespace Tvl::Decode
