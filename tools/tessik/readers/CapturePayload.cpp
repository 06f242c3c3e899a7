#include "tessik/readers/CapturePayload.h"

#include "util/ByteReader.h"

namespace {

constexpr quint16 etherIpv4 = 0x0800;
constexpr quint16 etherIpv6 = 0x86DD;
constexpr quint16 etherVlan = 0x8100;
constexpr quint16 etherQinQ = 0x88A8;
constexpr int protocolTcp = 6;
constexpr int protocolUdp = 17;

quint16 bigEndian16(const QByteArray &frame, int offset)
{
    Tvl::Util::ByteReader reader(frame, QSysInfo::BigEndian);
    return reader.seek(offset) ? reader.u16() : 0;
}

} // namespace

QByteArray CapturePayload::extract(quint32 linkType, const QByteArray &frame)
{
    switch (linkType) {
    case linkNull:
        // A 4-byte protocol family in the capturing host's order; the IP version tells.
        return fromIp(frame, 4);
    case linkRaw:
        return fromIp(frame, 0);
    case linkLinuxCooked:
        return fromIp(frame, 16);
    case linkEthernet: {
        int offset = 12;
        quint16 type = bigEndian16(frame, offset);
        while ((type == etherVlan || type == etherQinQ) && offset + 6 <= frame.size()) {
            offset += 4;
            type = bigEndian16(frame, offset);
        }
        if (type != etherIpv4 && type != etherIpv6)
            return QByteArray();
        return fromIp(frame, offset + 2);
    }
    default:
        return QByteArray();
    }
}

QByteArray CapturePayload::fromIp(const QByteArray &frame, int offset)
{
    if (offset >= frame.size())
        return QByteArray();
    const quint8 first = static_cast<quint8>(frame[offset]);
    const int version = first >> 4;
    if (version == 4) {
        const int headerBytes = (first & 0x0F) * 4;
        const int totalBytes = bigEndian16(frame, offset + 2);
        if (headerBytes < 20 || offset + 10 >= frame.size())
            return QByteArray();
        // Fragments after the first carry no transport header of their own.
        if ((bigEndian16(frame, offset + 6) & 0x1FFF) != 0)
            return QByteArray();
        const int protocol = static_cast<quint8>(frame[offset + 9]);
        // Ethernet pads short frames: the IP length says where the datagram ends.
        const int end = totalBytes >= headerBytes ? std::min(frame.size(), offset + totalBytes)
                                                  : frame.size();
        return fromTransport(frame, offset + headerBytes, end, protocol);
    }
    if (version == 6) {
        if (offset + 40 > frame.size())
            return QByteArray();
        const int payloadBytes = bigEndian16(frame, offset + 4);
        const int protocol = static_cast<quint8>(frame[offset + 6]);
        const int end = std::min(frame.size(), offset + 40 + payloadBytes);
        return fromTransport(frame, offset + 40, end, protocol);
    }
    return QByteArray();
}

QByteArray CapturePayload::fromTransport(const QByteArray &frame, int offset, int end, int protocol)
{
    int headerBytes = 0;
    if (protocol == protocolUdp)
        headerBytes = 8;
    else if (protocol == protocolTcp && offset + 12 < end)
        headerBytes = (static_cast<quint8>(frame[offset + 12]) >> 4) * 4;
    if (headerBytes == 0 || offset + headerBytes > end)
        return QByteArray();
    return frame.mid(offset + headerBytes, end - offset - headerBytes);
}
