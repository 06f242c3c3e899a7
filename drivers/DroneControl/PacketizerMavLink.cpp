#include "PacketizerMavLink.h"

#include "decode/parsers/MavLinkFrameParser.h"

PacketizerMavLink::PacketizerMavLink() = default;

PacketizerMavLink::~PacketizerMavLink() = default;

qint32 PacketizerMavLink::kind() const
{
    return Kind;
}

std::unique_ptr<Tvl::IO::IPacketizer> PacketizerMavLink::clone() const
{
    return std::make_unique<PacketizerMavLink>(*this);
}

qint32 PacketizerMavLink::findPacket(qint32 &position)
{
    const Tvl::IO::ByteVector &bytes = bufferedBytes();
    if (position < 0 || bytes.size() < static_cast<std::size_t>(position) + 2) {
        return 0;
    }
    // Each search starts afresh at the position: the buffer keeps the unfinished frame.
    Tvl::Decode::MavLinkFrameParser parser;
    for (std::size_t at = static_cast<std::size_t>(position); at < bytes.size(); ++at) {
        const char byte = static_cast<char>(bytes[at]);
        // A frame stepped over for its unknown id ends a packet as well.
        if (!parser.feed(&byte, 1).empty() || parser.unknownCount() > 0) {
            return static_cast<qint32>(at + 1 - static_cast<std::size_t>(position));
        }
    }
    return 0;
}
