#include "acquisition/packetizers/PacketizerIXBlueStdBin.h"

namespace Tvl::Decode {

namespace {

struct sHeaderLayout
{
    qint64 headerSize = 0;
    qint64 sizeOffset = 0;
};

// Header size and place of the telegram size per protocol version; a size of 0
// for versions that are not read.
sHeaderLayout headerLayout(uint8_t version)
{
    switch (version) {
    case 2:
        return { 21, 11 };
    case 3:
        return { 25, 15 };
    case 4:
        return { 25, 17 };
    case 5:
        return { 27, 17 };
    default:
        return {};
    }
}

} // namespace

IO::PacketFraming PacketizerIXBlueStdBin::defaultFraming()
{
    IO::PacketFraming framing;
    framing.startMarker = { 'I', 'X' };
    framing.lengthOffset = 11;
    framing.lengthKind = IO::LengthUInt16;
    framing.lengthIsTotal = true;
    framing.maxLength = 10000;
    return framing;
}

PacketizerIXBlueStdBin::PacketizerIXBlueStdBin()
    : PacketizerBase(defaultFraming())
{ }

PacketizerIXBlueStdBin::~PacketizerIXBlueStdBin() = default;

qint32 PacketizerIXBlueStdBin::kind() const
{
    return Kind;
}

std::unique_ptr<IO::IPacketizer> PacketizerIXBlueStdBin::clone() const
{
    return std::make_unique<PacketizerIXBlueStdBin>(*this);
}

qint32 PacketizerIXBlueStdBin::findPacket(qint32 &position)
{
    const IO::ByteVector &bytes = bufferedBytes();
    const qint64 size = static_cast<qint64>(bytes.size());
    if (size <= 2) {
        return 0;
    }
    for (qint64 at = 0; size - at >= 4; ++at) {
        if (bytes[at] != 'I' || bytes[at + 1] != 'X') {
            continue;
        }
        const sHeaderLayout layout = headerLayout(bytes[at + 2]);
        if (layout.headerSize == 0) {
            continue;
        }
        const qint64 available = size - at;
        if (available <= layout.headerSize) {
            return 0;
        }
        const qint64 field = at + layout.sizeOffset;
        const qint64 telegramSize
            = (static_cast<qint64>(bytes[field]) << 8) | static_cast<qint64>(bytes[field + 1]);
        // A telegram shorter than its own header is no telegram; waiting for it
        // would hold up the stream until the buffer bound pushed it out.
        if (telegramSize < layout.headerSize) {
            continue;
        }
        if (available < telegramSize) {
            return 0;
        }
        position = static_cast<qint32>(at);
        return static_cast<qint32>(telegramSize);
    }
    return 0;
}

} // namespace Tvl::Decode
