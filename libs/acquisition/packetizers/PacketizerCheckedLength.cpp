#include "acquisition/packetizers/PacketizerCheckedLength.h"

#include <algorithm>

namespace Tvl::IO {

PacketizerCheckedLength::PacketizerCheckedLength(const PacketFraming &framing)
    : PacketizerBase(framing)
{ }

PacketizerCheckedLength::~PacketizerCheckedLength() = default;

qint32 PacketizerCheckedLength::findPacket(qint32 &position)
{
    const ByteVector &marker = framing().startMarker;
    while (position >= 0) {
        qint64 length = 0;
        if (!declaredLength(position, length) || !isImpossible(length)) {
            return PacketizerBase::findPacket(position);
        }
        ++m_brokenFrames;
        ByteVector &bytes = buffer();
        const auto skip = static_cast<qint64>(position) + static_cast<qint64>(marker.size());
        bytes.erase(bytes.begin(), bytes.begin() + std::max<qint64>(skip, 1));
        position = marker.empty() ? 0 : findMarker(bytes, marker, 0);
        if (bytes.empty()) {
            return 0;
        }
    }
    return 0;
}

bool PacketizerCheckedLength::isImpossible(qint64 length) const
{
    const PacketFraming &f = framing();
    qint64 shortest = static_cast<qint64>(f.lengthOffset) + lengthFieldWidth(f.lengthKind);
    if (!f.lengthIsTotal) {
        shortest += f.adjust;
    }
    return length < shortest || length > bufferLimit();
}

} // namespace Tvl::IO
