// Feeds arbitrary bytes to any registered decoder as a stream of packets, so that records meet
// the state earlier ones left.
//
// Input: one byte picking the decoder (see DecoderFuzzDispatch.h), one byte of options
// (bits 0-1 the checksum use, bit 2 replayed records without times, bit 3 time from the
// arrival, bits 4-5 the slot set-up), then packets as PacketStream.h cuts them.

#include "decode/fuzz/DecodePackets.h"
#include "decode/fuzz/DecoderFuzzDispatch.h"

#include <cstddef>
#include <cstdint>

namespace {

using Tvl::SurveyConfig::Devices::DeviceDecodeSetup;
using Tvl::SurveyConfig::Devices::sDriverSettings;

// Raw-data kinds 1 to 6 in slots 0 to 2: what a survey configuration may ask of a device.
DeviceDecodeSetup setupFor(uint8_t options)
{
    DeviceDecodeSetup setup;
    const int variant = (options >> 4) & 3;
    for (int slot = 0; slot < variant; ++slot) {
        for (qint32 kind = 1; kind <= 6; ++kind)
            setup.slotEntries.push_back({ kind, slot });
    }
    if (variant == 3)
        setup.wantedRecordIds = { 7000, 7004, 7006, 7027, 10027, 10028 };
    return setup;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const Tvl::Decode::DecoderKindEntry *entry = DecoderFuzzDispatch::entryFor(data[0]);
    if (!entry)
        return 0;
    const uint8_t options = data[1];
    std::unique_ptr<Tvl::Decode::IDecoder> decoder = entry->create();
    sDriverSettings settings;
    settings.useCheckSum = options & 3;
    settings.timeTagMethod = (options & 8) ? 1 : 2;
    decoder->configure(settings, setupFor(options));
    const double timeTag = (options & 4) ? 0.0 : 1676378096.0;

    FuzzInput::decodePacketStream(*decoder, data + 2, size - 2, timeTag);
    return 0;
}
