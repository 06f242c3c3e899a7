#pragma once

// Hands fuzz bytes to a decoder, one packet at a time, each in a buffer of its own size.

#include "decode/decoders/IDecoder.h"
#include "decode/fuzz/PacketStream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace FuzzInput {

inline void decodePacket(Tvl::SurveyConfig::Devices::IDecoder &decoder,
    const std::vector<char> &bytes, double timeTag, double readTime)
{
    Tvl::SurveyConfig::Devices::DecoderPacket packet;
    packet.deviceId = 1;
    packet.timeTag = timeTag;
    packet.readTime = readTime;
    packet.bytes = bytes.data();
    packet.byteCount = int(bytes.size());
    decoder.decode(packet);
}

// Every packet of the input, as PacketStream cuts them.
inline void decodePacketStream(
    Tvl::SurveyConfig::Devices::IDecoder &decoder, const uint8_t *data, size_t size, double timeTag)
{
    PacketStream stream(data, size);
    while (!stream.atEnd())
        decodePacket(decoder, stream.next(), timeTag, 10.0);
}

} // namespace FuzzInput
