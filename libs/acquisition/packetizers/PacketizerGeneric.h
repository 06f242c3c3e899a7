#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

namespace Tvl::Decode {

namespace Fmt {
class FormatDef;
}

// Records of a user-defined ASCII format: up to the terminator when the format
// has one, else from one header to the next; without either nothing is cut.
class PacketizerGeneric : public IO::PacketizerBase
{
public:
    static constexpr qint32 Kind = 8;
    static constexpr qint32 MaxPacketLength = 2048;

    explicit PacketizerGeneric(const Fmt::FormatDef *format = nullptr);
    ~PacketizerGeneric() override;

    qint32 kind() const override;
    std::unique_ptr<IO::IPacketizer> clone() const override;

    void setFraming(const Fmt::FormatDef &format);
    // A format by which records can be cut at all.
    static bool framesRecords(const Fmt::FormatDef &format);
};

} // namespace Tvl::Decode
