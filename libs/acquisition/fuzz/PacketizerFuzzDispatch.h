#pragma once

// Which listed packetizer a fuzz input exercises: its first byte picks one of the registry's
// entries, so that a packetizer added to the list is fuzzed without a change here.

#include "acquisition/packetizers/PacketizerRegistry.h"

#include <cstdint>

namespace PacketizerFuzzDispatch {

// Null only when the list is empty.
inline const Tvl::IO::PacketizerEntry *entryFor(uint8_t selector)
{
    const auto &entries = Tvl::IO::packetizerEntries();
    return entries.empty() ? nullptr : &entries[selector % entries.size()];
}

} // namespace PacketizerFuzzDispatch
