#pragma once

#include "acquisition/packetizers/DataMessage.h"

#include <QtGlobal>

namespace Tvl::IO {

// How the length of a packet is told.
enum eLengthKind : qint32
{
    LengthByMarkers = 0,
    LengthInt32 = 1,
    LengthInt32Alias = 2,
    LengthUInt16 = 3,
    // Every packet is lengthOffset bytes long.
    LengthFixed = 4,
    LengthUInt8 = 5,
    LengthInt32BigEndian = 6
};

// Framing of a byte stream: markers, a length field and a bound on the bytes
// kept between reads.
struct PacketFraming
{
    ByteVector startMarker;
    ByteVector endMarker;
    // Position of the length field counted from the packet's first byte; for
    // LengthFixed the packet length.
    qint32 lengthOffset = 0;
    qint32 lengthKind = LengthInt32;
    // Most bytes kept buffered between calls; not above 0 for none.
    qint32 maxLength = -1;
    // Added to the length read from the field.
    qint32 adjust = 0;
    // When false the field counts only the bytes after it.
    bool lengthIsTotal = true;
};

// Width in bytes of the length field of a kind; 0 for kinds without one and
// for unknown kinds.
qint32 lengthFieldWidth(qint32 lengthKind);

// Whether the kind reads its length from a field (every kind but markers-only
// and fixed length).
bool hasLengthField(qint32 lengthKind);

// First position from start (a negative start counts as 0) at which the whole
// marker lies in the buffer; -1 when there is none. An empty marker lies at
// start itself.
qint32 findMarker(const ByteVector &buffer, const ByteVector &marker, qint32 start);

} // namespace Tvl::IO
