#include "acquisition/packetizers/PacketizerR2Sonic.h"

#include <cstring>

namespace Tvl::Decode {

namespace {

constexpr const char *packetNames[] = { "BTH0", "SNI0", "TPX0", "WCD0", "AID0", "STH0", "STS0" };
constexpr qint64 minimumPacketBytes = 8;

bool isPacketName(const uint8_t *at)
{
    for (const char *name : packetNames) {
        if (std::memcmp(at, name, 4) == 0) {
            return true;
        }
    }
    return false;
}

IO::PacketFraming r2SonicFraming()
{
    IO::PacketFraming framing;
    framing.maxLength = PacketizerR2Sonic::MaxBufferedBytes;
    return framing;
}

} // namespace

PacketizerR2Sonic::PacketizerR2Sonic()
    : PacketizerBase(r2SonicFraming())
{ }

PacketizerR2Sonic::~PacketizerR2Sonic() = default;

qint32 PacketizerR2Sonic::kind() const
{
    return Kind;
}

std::unique_ptr<IO::IPacketizer> PacketizerR2Sonic::clone() const
{
    return std::make_unique<PacketizerR2Sonic>(*this);
}

std::vector<IO::DataMessage_Ptr> PacketizerR2Sonic::packetize(
    const IO::ByteVector &bytes, double systemTime, double upTime)
{
    takeBytes(bytes, systemTime, upTime);
    IO::ByteVector &data = buffer();

    std::vector<IO::DataMessage_Ptr> packets;
    qint64 position = 0;
    while (static_cast<qint64>(data.size()) - position >= 4) {
        const uint8_t *at = data.data() + position;
        if (!isPacketName(at)) {
            ++position;
            continue;
        }
        // The size is not in yet.
        if (static_cast<qint64>(data.size()) - position < minimumPacketBytes) {
            break;
        }
        // Sizes from the wire in 64 bits.
        const qint64 size = (static_cast<qint64>(at[4]) << 24) | (static_cast<qint64>(at[5]) << 16)
            | (static_cast<qint64>(at[6]) << 8) | static_cast<qint64>(at[7]);
        if (size < minimumPacketBytes) {
            ++position;
            continue;
        }
        if (position + size > static_cast<qint64>(data.size())) {
            break;
        }
        const char *packet = reinterpret_cast<const char *>(at);
        R2Sonic::PacketMergerBase *merger = nullptr;
        if (std::memcmp(at, "SNI0", 4) == 0) {
            merger = &m_snippets;
        } else if (std::memcmp(at, "TPX0", 4) == 0) {
            merger = &m_truePix;
        }
        if (!merger) {
            packets.push_back(
                IO::makeDataMessage(portId(), upTime, systemTime, IO::ByteVector(at, at + size)));
        } else if (merger->addPacket(packet, size) == R2Sonic::PacketMergerBase::Ready) {
            const QByteArray &joined = merger->output();
            packets.push_back(IO::makeDataMessage(portId(), upTime, systemTime,
                IO::ByteVector(joined.begin(), joined.end())));
        }
        consumeBytes(position + size, systemTime, upTime);
        position = 0;
    }
    if (static_cast<qint64>(data.size()) > MaxBufferedBytes) {
        data.clear();
    }
    return packets;
}

} // namespace Tvl::Decode
