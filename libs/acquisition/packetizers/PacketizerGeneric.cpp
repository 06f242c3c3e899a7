#include "acquisition/packetizers/PacketizerGeneric.h"

#include "decode/formats/FormatDef.h"

namespace Tvl::Decode {

namespace {

IO::ByteVector latin1Bytes(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    return IO::ByteVector(bytes.begin(), bytes.end());
}

} // namespace

PacketizerGeneric::PacketizerGeneric(const Fmt::FormatDef *format)
{
    IO::PacketFraming framing;
    framing.lengthKind = IO::LengthByMarkers;
    PacketizerBase::setFraming(framing);
    if (format)
        setFraming(*format);
}

PacketizerGeneric::~PacketizerGeneric() = default;

qint32 PacketizerGeneric::kind() const
{
    return Kind;
}

std::unique_ptr<IO::IPacketizer> PacketizerGeneric::clone() const
{
    return std::make_unique<PacketizerGeneric>(*this);
}

void PacketizerGeneric::setFraming(const Fmt::FormatDef &format)
{
    IO::PacketFraming framing = this->framing();
    framing.startMarker.clear();
    framing.endMarker.clear();
    // The header takes no part in framing when there is a terminator.
    if (!format.Terminator.isEmpty())
        framing.endMarker = latin1Bytes(format.Terminator);
    else
        framing.startMarker = latin1Bytes(format.headerText());
    framing.maxLength = MaxPacketLength;
    PacketizerBase::setFraming(framing);
}

bool PacketizerGeneric::framesRecords(const Fmt::FormatDef &format)
{
    return !format.Terminator.isEmpty() || !format.headerText().isEmpty();
}

} // namespace Tvl::Decode
