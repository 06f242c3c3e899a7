#include "decode/decoders/DecoderWitMotion.h"

#include "data/raw/RawDataMotion.h"
#include "math/ScalarMath.h"

#include <memory>

namespace Tvl::Decode {

DecoderWitMotion::DecoderWitMotion() = default;

DecoderWitMotion::~DecoderWitMotion() = default;

qint32 DecoderWitMotion::kind() const
{
    return decoderKind;
}

void DecoderWitMotion::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

DecodeResult DecoderWitMotion::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;

    if (m_parser.parseFrame(packet.bytes, packet.byteCount) == WitMotionParser::angleFrame) {
        const WitMotionParser::Angles angles = m_parser.angles();
        auto item = std::make_shared<Data::RawDataMotion>();
        item->getSource() = { packet.deviceId, 0 };
        item->setTimeTag(packet.timeTag);
        item->clearDecodedTime();
        // The sensor counts pitch and yaw the other way round.
        item->setPitch(-angles.pitch);
        item->setRoll(angles.roll);
        item->setHeading(Math::normalizeAngle360(-angles.yaw));
        result.items.push_back(item);
    }
    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

} // namespace Tvl::Decode
