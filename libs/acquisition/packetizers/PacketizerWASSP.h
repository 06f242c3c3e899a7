#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

namespace Tvl::IO {

// WASSP messages: a sync word, the whole message's length as little-endian
// int32 at offset 4 and, from a DRX processor, an end word. A frame that does
// not hold together (a zero or negative length, a wrong end word) loses its
// sync word only, and the search goes on after it.
class PacketizerWASSP : public PacketizerBase
{
public:
    static constexpr qint32 Kind = 4;
    static constexpr qint32 MaxBufferedBytes = 0x200000;

    // true: DRX messages (sync A1 B2 C3 D4, end 5E 4D 3C 2B); false: WMB-3250
    // messages (sync 5A 34 F9 77, no end word).
    explicit PacketizerWASSP(bool drx);
    ~PacketizerWASSP() override;

    qint32 kind() const override;
    std::unique_ptr<IPacketizer> clone() const override;
    qint32 findPacket(qint32 &position) override;

    static PacketFraming drxFraming();
    static PacketFraming wmb3250Framing();

    // Sync words given up because their frame did not hold together.
    qint64 brokenFrames() const { return m_brokenFrames; }

private:
    qint64 m_brokenFrames = 0;
};

} // namespace Tvl::IO
