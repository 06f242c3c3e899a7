#include "acquisition/packetizers/PacketizerEchoLogger.h"

#include <string>

namespace Tvl::IO {

namespace {

ByteVector textBytes(const char *text)
{
    return ByteVector(text, text + std::char_traits<char>::length(text));
}

} // namespace

PacketFraming PacketizerEchoLogger::binaryFraming()
{
    PacketFraming framing;
    framing.startMarker = textBytes("ECHOLOGG");
    framing.lengthOffset = 10;
    framing.lengthKind = LengthInt32;
    framing.maxLength = MaxBinaryBytes;
    framing.adjust = 0;
    framing.lengthIsTotal = true;
    return framing;
}

PacketFraming PacketizerEchoLogger::asciiFraming()
{
    PacketFraming framing;
    framing.startMarker = textBytes("#DeviceID");
    framing.endMarker = textBytes("##DataEnd\r\n");
    framing.lengthKind = LengthByMarkers;
    framing.maxLength = MaxAsciiBytes;
    framing.adjust = 0;
    framing.lengthIsTotal = true;
    return framing;
}

PacketizerEchoLogger::PacketizerEchoLogger(bool binaryMode)
    : PacketizerCheckedLength(binaryMode ? binaryFraming() : asciiFraming())
    , m_binaryMode(binaryMode)
{ }

PacketizerEchoLogger::~PacketizerEchoLogger() = default;

qint32 PacketizerEchoLogger::kind() const
{
    return Kind;
}

std::unique_ptr<IPacketizer> PacketizerEchoLogger::clone() const
{
    return std::make_unique<PacketizerEchoLogger>(*this);
}

} // namespace Tvl::IO
