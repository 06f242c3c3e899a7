#include "acquisition/packetizers/PacketizerKmAll.h"

#include <cstring>

namespace Tvl::Decode {

namespace {

constexpr qint64 typeOffset = 4;
constexpr qint64 keyOffset = 16;
constexpr qint64 countOffset = 20;
constexpr qint64 numberOffset = 22;
constexpr qint64 partitionHeaderBytes = 24;
constexpr qint64 trailerBytes = 4;
// Scanning stops when no more than this is left after the position.
constexpr qint64 scanMargin = 20;

quint32 u32At(const uint8_t *bytes)
{
    return static_cast<quint32>(bytes[0]) | (static_cast<quint32>(bytes[1]) << 8)
        | (static_cast<quint32>(bytes[2]) << 16) | (static_cast<quint32>(bytes[3]) << 24);
}

quint16 u16At(const uint8_t *bytes)
{
    return static_cast<quint16>(bytes[0] | (bytes[1] << 8));
}

void putU32(uint8_t *bytes, quint32 value)
{
    for (int k = 0; k < 4; ++k) {
        bytes[k] = static_cast<uint8_t>(value >> (8 * k));
    }
}

bool isLetter(uint8_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool startsDatagram(const uint8_t *at)
{
    return at[typeOffset] == '#' && isLetter(at[5]) && isLetter(at[6]) && isLetter(at[7]);
}

// 0 for #MRZ, 1 for #MWC, -1 for datagrams that are never split.
int joinerIndex(const uint8_t *datagram)
{
    if (std::memcmp(datagram + typeOffset, "#MRZ", 4) == 0) {
        return 0;
    }
    if (std::memcmp(datagram + typeOffset, "#MWC", 4) == 0) {
        return 1;
    }
    return -1;
}

} // namespace

PacketizerKmAll::PacketizerKmAll() = default;
PacketizerKmAll::~PacketizerKmAll() = default;

qint32 PacketizerKmAll::kind() const
{
    return Kind;
}

std::unique_ptr<IO::IPacketizer> PacketizerKmAll::clone() const
{
    return std::make_unique<PacketizerKmAll>(*this);
}

std::vector<IO::DataMessage_Ptr> PacketizerKmAll::packetize(
    const IO::ByteVector &bytes, double systemTime, double upTime)
{
    takeBytes(bytes, systemTime, upTime);
    IO::ByteVector &data = buffer();

    std::vector<IO::DataMessage_Ptr> packets;
    qint64 position = 0;
    while (static_cast<qint64>(data.size()) - position > scanMargin) {
        const uint8_t *at = data.data() + position;
        // Sizes from the wire in 64 bits.
        const qint64 length = startsDatagram(at) ? static_cast<qint64>(u32At(at)) : 0;
        if (length < MinDatagramBytes) {
            ++position;
            continue;
        }
        if (position + length > static_cast<qint64>(data.size())) {
            break;
        }
        IO::ByteVector packet;
        const int index = joinerIndex(at);
        if (index < 0 || u16At(at + countOffset) <= 1) {
            packet.assign(at, at + length);
        } else {
            packet = join(m_joiners[static_cast<std::size_t>(index)], at, length);
        }
        if (!packet.empty()) {
            packets.push_back(IO::makeDataMessage(portId(), upTime, systemTime, std::move(packet)));
        }
        consumeBytes(position + length, systemTime, upTime);
        position = 0;
    }
    if (static_cast<qint64>(data.size()) > MaxBufferedBytes) {
        data.clear();
    }
    return packets;
}

IO::ByteVector PacketizerKmAll::join(Joiner &joiner, const uint8_t *datagram, qint64 length)
{
    const quint16 count = u16At(datagram + countOffset);
    const quint16 number = u16At(datagram + numberOffset);
    // Such a datagram has no place among the parts; taking it would corrupt
    // the joined one.
    if (length < MinPartitionedBytes || number == 0 || number > count) {
        ++m_droppedDatagrams;
        return {};
    }
    const quint32 key = u32At(datagram + keyOffset);
    if (key != joiner.key || joiner.parts.size() != count) {
        joiner.parts.assign(count, {});
        joiner.received.assign(count, false);
        joiner.key = key;
    }
    IO::ByteVector &part = joiner.parts[number - 1U];
    // A partition received again replaces the first copy.
    if (number == 1) {
        part.assign(datagram, datagram + length - trailerBytes);
    } else {
        part.assign(datagram + partitionHeaderBytes, datagram + length - trailerBytes);
    }
    joiner.received[number - 1U] = true;
    for (const bool in : joiner.received) {
        if (!in) {
            return {};
        }
    }
    joiner.received.assign(count, false);
    IO::ByteVector joined;
    for (IO::ByteVector &p : joiner.parts) {
        joined.insert(joined.end(), p.begin(), p.end());
        p.clear();
    }
    const auto total = static_cast<quint32>(joined.size() + trailerBytes);
    putU32(joined.data(), total);
    joined[countOffset] = 1;
    joined[countOffset + 1] = 0;
    joined.resize(joined.size() + trailerBytes);
    putU32(joined.data() + joined.size() - trailerBytes, total);
    joiner.lastJoined = joined;
    return joined;
}

} // namespace Tvl::Decode
