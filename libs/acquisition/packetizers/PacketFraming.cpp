#include "acquisition/packetizers/PacketFraming.h"

#include <algorithm>

namespace Tvl::IO {

qint32 lengthFieldWidth(qint32 lengthKind)
{
    switch (lengthKind) {
    case LengthInt32:
    case LengthInt32Alias:
    case LengthInt32BigEndian:
        return 4;
    case LengthUInt16:
        return 2;
    case LengthUInt8:
        return 1;
    default:
        return 0;
    }
}

bool hasLengthField(qint32 lengthKind)
{
    return lengthKind != LengthByMarkers && lengthKind != LengthFixed;
}

qint32 findMarker(const ByteVector &buffer, const ByteVector &marker, qint32 start)
{
    const std::size_t from = static_cast<std::size_t>(std::max(start, 0));
    if (from > buffer.size()) {
        return -1;
    }
    const auto first = buffer.begin() + static_cast<std::ptrdiff_t>(from);
    if (marker.empty()) {
        return static_cast<qint32>(from);
    }
    const auto found = std::search(first, buffer.end(), marker.begin(), marker.end());
    if (found == buffer.end()) {
        return -1;
    }
    return static_cast<qint32>(found - buffer.begin());
}

} // namespace Tvl::IO
