// Feeds arbitrary bytes to the 7k data connection as the driver runs it: the network frames
// (the records and the answers to the subscription request) cut by the 7k packetizer from
// reads of random sizes, and each packet it passes decoded by the 7k decoder of the registry.
//
// Input: one byte seeding the read sizes, then the byte stream of the connection.

#include "acquisition/packetizers/PacketizerSeabat7K.h"
#include "decode/decoders/DecoderRegistry.h"
#include "decode/fuzz/DecodePackets.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

constexpr qint32 seabat7KDecoderKind = 104;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    Tvl::Decode::PacketizerSeabat7K packetizer;
    packetizer.init(1, 0.0);
    const std::unique_ptr<Tvl::Decode::IDecoder> decoder
        = Tvl::Decode::createDecoder(seabat7KDecoderKind);
    decoder->configure({}, {});

    uint32_t state = data[0] * 2654435761u + 1u;
    size_t at = 1;
    while (at < size) {
        state = state * 1664525u + 1013904223u;
        const size_t pick = state >> 20;
        const size_t length = std::min<size_t>(1 + pick, size - at);
        const Tvl::IO::ByteVector bytes(data + at, data + at + length);
        at += length;
        for (const Tvl::IO::DataMessage_Ptr &message :
            packetizer.packetize(bytes, 1676378096.0, 10.0)) {
            FuzzInput::decodePacket(*decoder,
                std::vector<char>(message->bytes.begin(), message->bytes.end()),
                message->systemTime, message->upTime);
        }
    }
    return 0;
}
