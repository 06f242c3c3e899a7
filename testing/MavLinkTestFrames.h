#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QtGlobal>

#include <map>
#include <vector>

// A MAVLink reader and writer of the tests' own, from the public message definitions
// (common set): CRC-16/MCRF4XX over the frame after its start byte and the message's CRC
// extra byte; MAVLink 2 frames carry their payload without trailing zeros.
namespace MavLinkTestFrames {

inline quint16 x25(const QByteArray &bytes, quint16 crc = 0xFFFF)
{
    for (char c : bytes) {
        quint8 tmp = quint8(quint8(c) ^ quint8(crc & 0xFF));
        tmp = quint8(tmp ^ (tmp << 4));
        crc = quint16((crc >> 8) ^ (tmp << 8) ^ (tmp << 3) ^ (tmp >> 4));
    }
    return crc;
}

// CRC extra bytes and the full payload lengths of the messages the tests use.
inline int crcExtra(quint32 id)
{
    static const std::map<quint32, int> extras { { 0, 50 }, { 1, 124 }, { 30, 39 }, { 39, 254 },
        { 40, 230 }, { 44, 221 }, { 45, 232 }, { 47, 153 }, { 51, 196 }, { 76, 152 }, { 77, 143 },
        { 253, 83 } };
    const auto it = extras.find(id);
    return it == extras.end() ? -1 : it->second;
}

struct Frame
{
    quint32 id = 0;
    quint8 sequence = 0;
    quint8 system = 0;
    quint8 component = 0;
    bool v2 = true;
    // Padded with zeros to its full length by the reader's caller when needed.
    QByteArray payload;
};

inline QByteArray v2(
    quint32 id, QByteArray payload, quint8 system = 1, quint8 component = 1, quint8 sequence = 0)
{
    while (payload.size() > 1 && payload.endsWith('\0')) {
        payload.chop(1);
    }
    QByteArray frame;
    frame.append(char(0xFD)).append(char(payload.size())).append('\0').append('\0');
    frame.append(char(sequence)).append(char(system)).append(char(component));
    frame.append(char(id & 0xFF)).append(char((id >> 8) & 0xFF)).append(char((id >> 16) & 0xFF));
    frame.append(payload);
    quint16 crc = x25(frame.mid(1));
    crc = x25(QByteArray(1, char(crcExtra(id))), crc);
    frame.append(char(crc & 0xFF)).append(char(crc >> 8));
    return frame;
}

// Every frame of the bytes; badFrames counts those with a wrong checksum.
inline std::vector<Frame> read(const QByteArray &bytes, int *badFrames = nullptr)
{
    std::vector<Frame> frames;
    int bad = 0;
    int at = 0;
    while (at < bytes.size()) {
        const quint8 start = quint8(bytes[at]);
        if (start != 0xFD && start != 0xFE) {
            ++at;
            continue;
        }
        const bool isV2 = start == 0xFD;
        const int header = isV2 ? 10 : 6;
        if (at + header > bytes.size()) {
            break;
        }
        const int length = quint8(bytes[at + 1]);
        const int total = header + length + 2;
        if (at + total > bytes.size()) {
            break;
        }
        Frame frame;
        frame.v2 = isV2;
        frame.sequence = quint8(bytes[at + (isV2 ? 4 : 2)]);
        frame.system = quint8(bytes[at + (isV2 ? 5 : 3)]);
        frame.component = quint8(bytes[at + (isV2 ? 6 : 4)]);
        frame.id = isV2 ? quint32(quint8(bytes[at + 7])) | quint32(quint8(bytes[at + 8])) << 8
                | quint32(quint8(bytes[at + 9])) << 16
                        : quint8(bytes[at + 5]);
        frame.payload = bytes.mid(at + header, length);
        quint16 crc = x25(bytes.mid(at + 1, header - 1 + length));
        crc = x25(QByteArray(1, char(crcExtra(frame.id))), crc);
        const quint16 sent = quint16(quint8(bytes[at + header + length])
            | quint16(quint8(bytes[at + header + length + 1])) << 8);
        if (crcExtra(frame.id) >= 0 && crc == sent) {
            frames.push_back(frame);
        } else {
            ++bad;
        }
        at += total;
    }
    if (badFrames) {
        *badFrames = bad;
    }
    return frames;
}

// Little-endian fields of a payload, padded with zeros to the message's full length.
class Fields
{
public:
    Fields(const QByteArray &payload, int fullLength)
        : m_bytes(payload.leftJustified(fullLength, '\0', true))
    { }
    quint8 u8(int offset) const { return quint8(m_bytes[offset]); }
    quint16 u16(int offset) const { return quint16(u8(offset) | quint16(u8(offset + 1)) << 8); }
    float f32(int offset) const
    {
        QDataStream stream(m_bytes.mid(offset, 4));
        stream.setByteOrder(QDataStream::LittleEndian);
        stream.setFloatingPointPrecision(QDataStream::SinglePrecision);
        float value = 0;
        stream >> value;
        return value;
    }

private:
    QByteArray m_bytes;
};

// Payload builder in wire order.
class Build
{
public:
    Build()
        : m_stream(&m_bytes, QIODevice::WriteOnly)
    {
        m_stream.setByteOrder(QDataStream::LittleEndian);
        m_stream.setFloatingPointPrecision(QDataStream::SinglePrecision);
    }
    Build &u8(quint8 v)
    {
        m_stream << v;
        return *this;
    }
    Build &u16(quint16 v)
    {
        m_stream << v;
        return *this;
    }
    Build &u32(quint32 v)
    {
        m_stream << v;
        return *this;
    }
    Build &i32(qint32 v)
    {
        m_stream << v;
        return *this;
    }
    Build &f32(float v)
    {
        m_stream << v;
        return *this;
    }
    Build &raw(const QByteArray &bytes)
    {
        m_stream.writeRawData(bytes.constData(), bytes.size());
        return *this;
    }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    QDataStream m_stream;
};

// HEARTBEAT: custom_mode, type, autopilot, base_mode, system_status, mavlink_version.
inline QByteArray heartbeat(quint8 baseMode, quint8 systemStatus = 4, quint8 autopilot = 3)
{
    return Build().u32(0).u8(10).u8(autopilot).u8(baseMode).u8(systemStatus).u8(3).bytes();
}

// MISSION_ACK: target system, target component, type, mission type.
inline QByteArray missionAck(quint8 type)
{
    return Build().u8(255).u8(1).u8(type).u8(0).bytes();
}

// MISSION_REQUEST(_INT): seq, target system, target component, mission type.
inline QByteArray missionRequest(quint16 seq)
{
    return Build().u16(seq).u8(255).u8(1).u8(0).bytes();
}

} // namespace MavLinkTestFrames
