#include "acquisition/packetizers/PacketizerSeabat7K.h"

#include <cstring>

namespace Tvl::Decode {

namespace {

constexpr qint64 frameLength = PacketizerSeabat7K::NetworkFrameLength;
constexpr qint64 packetSizeOffset = 12;
constexpr qint64 totalPacketsOffset = 4;

quint16 u16At(const IO::ByteVector &bytes, qint64 at)
{
    const auto i = static_cast<std::size_t>(at);
    return static_cast<quint16>(bytes[i] | (bytes[i + 1] << 8));
}

quint32 u32At(const IO::ByteVector &bytes, qint64 at)
{
    const auto i = static_cast<std::size_t>(at);
    return static_cast<quint32>(bytes[i]) | (static_cast<quint32>(bytes[i + 1]) << 8)
        | (static_cast<quint32>(bytes[i + 2]) << 16) | (static_cast<quint32>(bytes[i + 3]) << 24);
}

void putU32(IO::ByteVector &bytes, qint64 at, quint32 value)
{
    for (int k = 0; k < 4; ++k) {
        bytes[static_cast<std::size_t>(at + k)] = static_cast<uint8_t>(value >> (8 * k));
    }
}

IO::PacketFraming seabat7KFraming()
{
    IO::PacketFraming framing;
    // Protocol version 5 with the data at offset 36.
    framing.startMarker = { 0x05, 0x00, 0x24, 0x00 };
    framing.lengthOffset = 16;
    framing.lengthKind = IO::LengthInt32;
    // The base's bound only guards against runaway growth: the search keeps
    // its own window and waits for announced transmissions up to the cap.
    framing.maxLength = static_cast<qint32>(
        PacketizerSeabat7K::MaxTransmissionBytes + PacketizerSeabat7K::SearchWindowBytes);
    framing.adjust = 0;
    framing.lengthIsTotal = true;
    return framing;
}

} // namespace

bool PacketizerSeabat7K::FrameHeader::isValid() const
{
    return (version == 5 || version == 6) && totalRecords == 1 && sequence < totalPackets
        && dataOffset != 0;
}

bool PacketizerSeabat7K::FrameHeader::isFirstFrame() const
{
    return isValid() && sequence == 0;
}

bool PacketizerSeabat7K::startsTransmission(const char *bytes, qint64 count)
{
    if (bytes == nullptr || count < frameLength)
        return false;
    IO::ByteVector frame(bytes, bytes + frameLength);
    FrameHeader header;
    header.version = u16At(frame, 0);
    header.dataOffset = u16At(frame, 2);
    header.totalPackets = u32At(frame, 4);
    header.totalRecords = u16At(frame, 8);
    header.sequence = u32At(frame, 20);
    return header.isFirstFrame();
}

PacketizerSeabat7K::PacketizerSeabat7K()
    : PacketizerBase(seabat7KFraming())
{ }

PacketizerSeabat7K::~PacketizerSeabat7K() = default;

qint32 PacketizerSeabat7K::kind() const
{
    return Kind;
}

std::unique_ptr<IO::IPacketizer> PacketizerSeabat7K::clone() const
{
    return std::make_unique<PacketizerSeabat7K>(*this);
}

qint32 PacketizerSeabat7K::findPacket(qint32 &position)
{
    if (position < 0) {
        keepSearchWindow();
        return 0;
    }
    for (;;) {
        const qint64 first = findFirstFrame();
        if (first < 0) {
            keepSearchWindow();
            position = -1;
            return 0;
        }
        dropFront(first);
        position = 0;

        const FrameHeader header = headerAt(0);
        // Sizes from the wire in 64 bits: the product must not wrap.
        const qint64 needed = static_cast<qint64>(header.totalSize)
            + static_cast<qint64>(header.totalPackets) * frameLength;
        if (needed > MaxTransmissionBytes) {
            dropTransmission(static_cast<qint64>(framing().startMarker.size()));
            continue;
        }
        const qint64 walked = walkFrames(header);
        if (walked == 0) {
            return 0;
        }
        if (walked < 0) {
            dropTransmission(-walked);
            continue;
        }
        const qint64 length = static_cast<qint64>(header.totalSize) + frameLength;
        if (static_cast<qint64>(bufferedBytes().size()) < length) {
            return 0;
        }
        if (header.totalPackets == 1) {
            return static_cast<qint32>(length);
        }
        return static_cast<qint32>(joinFrames(header));
    }
}

PacketizerSeabat7K::FrameHeader PacketizerSeabat7K::headerAt(qint64 offset) const
{
    const IO::ByteVector &bytes = bufferedBytes();
    FrameHeader header;
    header.version = u16At(bytes, offset);
    header.dataOffset = u16At(bytes, offset + 2);
    header.totalPackets = u32At(bytes, offset + 4);
    header.totalRecords = u16At(bytes, offset + 8);
    header.transmissionId = u16At(bytes, offset + 10);
    header.packetSize = u32At(bytes, offset + 12);
    header.totalSize = u32At(bytes, offset + 16);
    header.sequence = u32At(bytes, offset + 20);
    return header;
}

qint64 PacketizerSeabat7K::findFirstFrame() const
{
    const IO::ByteVector &bytes = bufferedBytes();
    const qint64 buffered = static_cast<qint64>(bytes.size());
    const auto &marker = framing().startMarker;
    qint64 p = IO::findMarker(bytes, marker, 0);
    while (p >= 0) {
        // A header needs more than its own 36 bytes buffered before it counts.
        if (p + frameLength >= buffered) {
            return -1;
        }
        if (headerAt(p).isFirstFrame()) {
            return p;
        }
        if (p + 4 + frameLength >= buffered) {
            return -1;
        }
        p = IO::findMarker(bytes, marker, static_cast<qint32>(p + 4));
    }
    return -1;
}

qint64 PacketizerSeabat7K::walkFrames(const FrameHeader &first) const
{
    const qint64 buffered = static_cast<qint64>(bufferedBytes().size());
    qint64 offset = 0;
    qint64 dataBytes = 0;
    for (quint32 i = 0; i < first.totalPackets; ++i) {
        if (offset + frameLength > buffered) {
            return 0;
        }
        const FrameHeader frame = headerAt(offset);
        const bool fits = frame.isValid() && frame.transmissionId == first.transmissionId
            && frame.sequence == i && frame.packetSize >= frameLength;
        if (!fits) {
            // Give up what was walked; the frame found here may start the
            // next transmission. A bad first frame loses its marker only.
            return offset == 0 ? -static_cast<qint64>(framing().startMarker.size()) : -offset;
        }
        if (offset + static_cast<qint64>(frame.packetSize) > buffered) {
            return 0;
        }
        offset += frame.packetSize;
        dataBytes += static_cast<qint64>(frame.packetSize) - frameLength;
    }
    // Data parts shorter than the total would make the packet take bytes of
    // the next transmission.
    if (dataBytes < static_cast<qint64>(first.totalSize)) {
        return -offset;
    }
    return offset;
}

qint64 PacketizerSeabat7K::joinFrames(const FrameHeader &first)
{
    IO::ByteVector &bytes = buffer();
    qint64 write = first.packetSize;
    qint64 read = first.packetSize;
    for (quint32 i = 1; i < first.totalPackets; ++i) {
        const qint64 size = u32At(bytes, read + packetSizeOffset);
        const qint64 data = size - frameLength;
        std::memmove(bytes.data() + write, bytes.data() + read + frameLength,
            static_cast<std::size_t>(data));
        write += data;
        read += size;
    }
    bytes.erase(bytes.begin() + write, bytes.begin() + read);
    const qint64 length = static_cast<qint64>(first.totalSize) + frameLength;
    putU32(bytes, packetSizeOffset, static_cast<quint32>(length));
    putU32(bytes, totalPacketsOffset, 1);
    return length;
}

void PacketizerSeabat7K::dropFront(qint64 count)
{
    if (count <= 0) {
        return;
    }
    IO::ByteVector &bytes = buffer();
    bytes.erase(bytes.begin(), bytes.begin() + count);
    m_droppedBytes += count;
}

void PacketizerSeabat7K::dropTransmission(qint64 count)
{
    dropFront(count);
    ++m_droppedTransmissions;
}

void PacketizerSeabat7K::keepSearchWindow()
{
    const qint64 buffered = static_cast<qint64>(bufferedBytes().size());
    if (buffered > SearchWindowBytes) {
        dropFront(buffered - SearchWindowBytes);
    }
}

} // namespace Tvl::Decode
