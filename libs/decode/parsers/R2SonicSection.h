#pragma once

#include <QtGlobal>

namespace Tvl::Decode {

// One section of an R2Sonic packet: a two-character name, a big-endian u16 length that
// counts the four head bytes, then the body. The body is borrowed from the packet.
struct R2SonicSection
{
    const char *body = nullptr;
    quint32 bodyLength = 0;
    // The two name bytes as a little-endian number: "H0" is 12360.
    quint32 name = 0;

    static constexpr quint32 nameOf(char first, char second)
    {
        return quint32(quint8(first)) | (quint32(quint8(second)) << 8);
    }
};

} // namespace Tvl::Decode
