#pragma once

#include "acquisition/packetizers/IPacketizer.h"

#include <memory>
#include <vector>

namespace Tvl::IO {

// One row of the list of packetizer classes. Kind numbers are shared between classes, so a
// row is named by its class and, for a class listed with several settings, its variant.
struct PacketizerEntry
{
    const char *className = nullptr;
    const char *variant = "";
    std::unique_ptr<IPacketizer> (*create)() = nullptr;
};

// Every packetizer class of the library, each with the settings the drivers use.
const std::vector<PacketizerEntry> &packetizerEntries();

} // namespace Tvl::IO
