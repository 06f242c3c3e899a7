#include "decode/decoders/DecoderResonSeabat8K.h"

#include "data/raw/RawDataMbe.h"
#include "decode/parsers/Seabat8KParser.h"

namespace Tvl::Decode {

DecoderResonSeabat8K::DecoderResonSeabat8K()
    : m_parser(std::make_shared<Seabat8K::Parser>())
{ }

DecoderResonSeabat8K::~DecoderResonSeabat8K() = default;

qint32 DecoderResonSeabat8K::kind() const
{
    return decoderKind;
}

void DecoderResonSeabat8K::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

DecodeResult DecoderResonSeabat8K::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;
    const Seabat8K::Parser &p = *m_parser;
    if (!m_parser->parsePacket(packet.bytes, packet.byteCount)
        || (p.messageType != 23 && p.messageType != 24))
        return result;

    result.messageId = p.messageType == 23 ? 10044 : 10045;
    auto item = std::make_shared<Data::RawDataMbe>(packet.deviceId, 0);
    item->setTimeTag(packet.timeTag - p.latencyMs * 0.001);
    item->setDecodedTime(p.time);
    item->setPingNumber(p.pingNumber);
    item->setTxFrequency(p.frequencyKHz * 1000);
    item->setSoundVelocity(p.soundVelocity);
    std::vector<Data::MbeBeam> &beams = item->beams();
    beams.resize(size_t(p.beamCount));
    for (size_t i = 0; i < beams.size(); ++i) {
        Data::MbeBeam &beam = beams[i];
        const quint8 q = p.qualities[i];
        beam.beamNumber = qint32(i + 1);
        beam.beamAngle = -p.beamAngles[i];
        beam.tiltAngle = p.tiltAngle;
        beam.travelTime = p.sampleRate == 0 ? p.ranges[i] : double(p.ranges[i]) / p.sampleRate;
        beam.intensity = p.intensities[i];
        beam.quality = q;
        beam.flags = 0;
        if (q & 0x4)
            beam.flags |= 0x400;
        if (q & 0x8)
            beam.flags |= 0x200;
        if (bool(q & 0x1) != bool(q & 0x2))
            beam.flags |= 0x100;
    }
    result.items.push_back(item);
    result.status = DecodeResult::StatusDecoded;
    return result;
}

} // namespace Tvl::Decode
