#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

namespace Tvl::Decode {

// Knudsen frames: the whole frame's length as little-endian int32, then
// "HEADERSTART". Frames are found by the text; a frame whose length cannot be
// one (no room for it before the text, shorter than the text's end, longer
// than the buffer may hold) loses its text and the search goes on after it.
class PacketizerKnudsen : public IO::PacketizerBase
{
public:
    static constexpr qint32 Kind = 1;
    static constexpr qint32 MaxBufferedBytes = 327712;

    PacketizerKnudsen();
    ~PacketizerKnudsen() override;

    qint32 kind() const override;
    std::unique_ptr<IO::IPacketizer> clone() const override;
    qint32 findPacket(qint32 &position) override;

    // Markers given up because their frame could not be one.
    qint64 brokenFrames() const { return m_brokenFrames; }

private:
    IO::ByteVector m_marker;
    qint64 m_brokenFrames = 0;
};

} // namespace Tvl::Decode
