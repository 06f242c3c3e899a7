#include "drivers/USDigitalSEI/PacketizerUSDigitalSEI.h"

namespace Tvl::Decode {

namespace {

IO::PacketFraming seiFraming()
{
    IO::PacketFraming framing;
    framing.lengthKind = IO::LengthFixed;
    framing.lengthOffset = PacketizerUSDigitalSEI::ReplyLength;
    framing.maxLength = 20;
    return framing;
}

} // namespace

PacketizerUSDigitalSEI::PacketizerUSDigitalSEI()
    : PacketizerBase(seiFraming())
{ }

PacketizerUSDigitalSEI::~PacketizerUSDigitalSEI() = default;

qint32 PacketizerUSDigitalSEI::kind() const
{
    return Kind;
}

std::unique_ptr<IO::IPacketizer> PacketizerUSDigitalSEI::clone() const
{
    return std::make_unique<PacketizerUSDigitalSEI>(*this);
}

bool PacketizerUSDigitalSEI::isReply(const quint8 *data)
{
    // Address 15 (0x2F) never answers: it is not a module.
    if (data[0] < 0x20 || data[0] > 0x2E)
        return false;
    quint8 check = 0;
    for (int i = 0; i < 3; ++i)
        check ^= static_cast<quint8>((data[i] >> 4) ^ (data[i] & 0x0F));
    return (data[3] & 0x0F) == check;
}

qint32 PacketizerUSDigitalSEI::findPacket(qint32 &position)
{
    if (position < 0)
        return 0;
    const IO::ByteVector &bytes = bufferedBytes();
    const auto size = static_cast<qint64>(bytes.size());
    while (size - position >= ReplyLength) {
        if (isReply(bytes.data() + position))
            return ReplyLength;
        ++position;
    }
    return 0;
}

} // namespace Tvl::Decode
