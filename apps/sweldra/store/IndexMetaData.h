#pragma once

#include "math/CRSDef.h"

#include <cstdint>
#include <string>

namespace Tvl::Sp {

namespace BoostArchive {
class Reader;
class Writer;
} // namespace BoostArchive

// What a project records about itself: its id, its coordinate system, where the grid's reference
// layer came from and who last claimed the project.
struct IndexMetaData
{
    static constexpr uint32_t classVersion = 2;

    void reset();
    void write(BoostArchive::Writer &out) const;
    bool read(BoostArchive::Reader &in, uint32_t version);

    // The project's id, 0 for none: the low and the high half of a random number the index
    // got when it was first written. Earlier versions keep both as read and make them 0.
    uint64_t projectId() const { return uint64_t(reserved2) << 32 | reserved1; }

    uint32_t version = classVersion;
    uint32_t reserved1 = 0;
    uint32_t reserved2 = 0;
    Math::CRSDef crs;
    std::wstring gridReferenceSource;
    std::wstring owner;
};

} // namespace Tvl::Sp
