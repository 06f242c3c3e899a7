#pragma once

#include "acquisition/packetizers/PacketizerBase.h"
#include "acquisition/packetizers/R2SonicSnippetPacketMerger.h"
#include "acquisition/packetizers/R2SonicTruePixPacketMerger.h"

namespace Tvl::Decode {

// R2Sonic packets: a four-letter name and the big-endian size at offset 4.
// The parts of one snippet or TruePix ping are joined into one packet; other
// kinds go on as they come.
class PacketizerR2Sonic : public IO::PacketizerBase
{
public:
    static constexpr qint32 Kind = 23;
    static constexpr qint32 MaxBufferedBytes = 102400;

    PacketizerR2Sonic();
    ~PacketizerR2Sonic() override;

    qint32 kind() const override;
    std::unique_ptr<IO::IPacketizer> clone() const override;
    std::vector<IO::DataMessage_Ptr> packetize(
        const IO::ByteVector &bytes, double systemTime, double upTime) override;

private:
    R2Sonic::TruePixPacketMerger m_truePix;
    R2Sonic::SnippetPacketMerger m_snippets;
};

} // namespace Tvl::Decode
