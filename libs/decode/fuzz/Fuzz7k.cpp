// Feeds arbitrary bytes to the 7k decoder as a stream of packets, so that records meet the
// state earlier ones left (settings, geometry, navigation, echosounder headers).
//
// Input: one byte of options (bit 0 old bathymetry records, bit 1 slots from the system
// enumerator, bit 2 network frame, bits 3-4 the snippet record wanted), then packets, each
// a little-endian u16 length and its bytes; a length past the end takes what is left.

#include "decode/decoders/DecodeResonSeabat7K.h"
#include "decode/fuzz/DecodePackets.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using Tvl::SurveyConfig::Devices::DeviceDecodeSetup;
using Tvl::SurveyConfig::Devices::sDriverSettings;

DeviceDecodeSetup setupFor(uint8_t options)
{
    DeviceDecodeSetup setup;
    switch ((options >> 3) & 3) {
    case 1:
        setup.wantedRecordIds = { 10027 };
        break;
    case 2:
        setup.wantedRecordIds = { 10028 };
        break;
    default:
        break;
    }
    return setup;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t options = data[0];
    Tvl::Decode::DecodeResonSeabat7K decoder(options & 1, options & 2, options & 4);
    // Settings without detailed keys keep the options given above.
    decoder.configure(sDriverSettings(), setupFor(options));

    FuzzInput::decodePacketStream(decoder, data + 1, size - 1, 1676378096.0);
    return 0;
}
