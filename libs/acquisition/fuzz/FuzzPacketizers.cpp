// Feeds arbitrary bytes to any listed packetizer in reads of random sizes, the way a port
// hands them over, and checks what every packetizer promises: no packet is empty or null,
// and the buffered rest stays within the bound.
//
// Input: one byte picking the packetizer (see PacketizerFuzzDispatch.h), one byte seeding
// the read sizes (bit 0 also gives a byte rate, so that times are interpolated), then the
// byte stream.

#include "acquisition/fuzz/PacketizerFuzzDispatch.h"
#include "acquisition/packetizers/PacketizerBase.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const Tvl::IO::PacketizerEntry *entry = PacketizerFuzzDispatch::entryFor(data[0]);
    if (!entry)
        return 0;
    std::unique_ptr<Tvl::IO::IPacketizer> packetizer = entry->create();
    packetizer->init(3, (data[1] & 1) ? 11520.0 : 0.0);

    // A small linear congruential sequence: the same input always gives the same reads.
    uint32_t state = data[1] * 2654435761u + 1u;
    const auto nextReadSize = [&state] {
        state = state * 1664525u + 1013904223u;
        const uint32_t pick = state >> 24;
        // Mostly short reads, now and then a long one.
        return size_t(pick < 200 ? 1 + pick % 16 : 1 + (pick << 4));
    };

    double time = 1676378096.0;
    size_t at = 2;
    bool cloned = false;
    while (at < size) {
        const size_t length = std::min(nextReadSize(), size - at);
        const Tvl::IO::ByteVector bytes(data + at, data + at + length);
        at += length;
        time += 0.01;
        for (const Tvl::IO::DataMessage_Ptr &packet : packetizer->packetize(bytes, time, time))
            if (!packet || packet->bytes.empty())
                std::abort();
        if (const auto *base = dynamic_cast<const Tvl::IO::PacketizerBase *>(packetizer.get())) {
            if (base->bufferedBytes().size() > size_t(base->bufferLimit()) + length)
                std::abort();
        }
        // Half way through, the rest goes to a copy, as when a port is reopened.
        if (!cloned && at * 2 >= size) {
            packetizer = packetizer->clone();
            cloned = true;
        }
    }
    return 0;
}
