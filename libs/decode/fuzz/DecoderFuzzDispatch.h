#pragma once

// Which registered decoder a fuzz input exercises: its first byte picks one of the kinds that
// have a class, so that a decoder added to the registry is fuzzed without a change here.

#include "decode/decoders/DecoderRegistry.h"

#include <cstdint>
#include <vector>

namespace DecoderFuzzDispatch {

inline const std::vector<const Tvl::Decode::DecoderKindEntry *> &creatableKinds()
{
    static const std::vector<const Tvl::Decode::DecoderKindEntry *> kinds = [] {
        std::vector<const Tvl::Decode::DecoderKindEntry *> found;
        for (const Tvl::Decode::DecoderKindEntry &entry : Tvl::Decode::decoderKinds()) {
            if (entry.create)
                found.push_back(&entry);
        }
        return found;
    }();
    return kinds;
}

// Null only when no kind has a class.
inline const Tvl::Decode::DecoderKindEntry *entryFor(uint8_t selector)
{
    const auto &kinds = creatableKinds();
    return kinds.empty() ? nullptr : kinds[selector % kinds.size()];
}

} // namespace DecoderFuzzDispatch
