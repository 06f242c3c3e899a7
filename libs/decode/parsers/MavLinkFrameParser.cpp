#include "decode/parsers/MavLinkFrameParser.h"

#include "util/ByteReader.h"

namespace Tvl::Decode {

namespace {

constexpr qint64 headerV1 = 6;
constexpr qint64 headerV2 = 10;
constexpr qint64 checksumBytes = 2;
constexpr qint64 signatureBytes = 13;
constexpr quint8 signedFlag = 0x01;

struct ExtraEntry
{
    quint32 messageId;
    quint8 extra;
};

// The messages this suite reads or sees often, with the CRC extra of their definitions.
constexpr ExtraEntry extras[] = {
    { 0, 50 }, // HEARTBEAT
    { 1, 124 }, // SYS_STATUS
    { 30, 39 }, // ATTITUDE
    { 33, 104 }, // GLOBAL_POSITION_INT
    { 39, 254 }, // MISSION_ITEM
    { 40, 230 }, // MISSION_REQUEST
    { 44, 221 }, // MISSION_COUNT
    { 45, 232 }, // MISSION_CLEAR_ALL
    { 47, 153 }, // MISSION_ACK
    { 51, 196 }, // MISSION_REQUEST_INT
    { 76, 152 }, // COMMAND_LONG
    { 77, 143 }, // COMMAND_ACK
    { 109, 185 }, // RADIO_STATUS
    { 132, 85 }, // DISTANCE_SENSOR
    { 141, 47 }, // ALTITUDE
    { 173, 83 }, // RANGEFINDER
    { 178, 47 }, // AHRS2
    { 253, 83 }, // STATUSTEXT
};

} // namespace

quint16 MavLinkFrameParser::crc16(const char *bytes, qint64 count, quint16 crc)
{
    for (qint64 i = 0; i < count; ++i) {
        quint8 tmp = quint8(static_cast<quint8>(bytes[i]) ^ quint8(crc & 0xFF));
        tmp = quint8(tmp ^ quint8(tmp << 4));
        crc = quint16((crc >> 8) ^ (quint16(tmp) << 8) ^ (quint16(tmp) << 3) ^ (tmp >> 4));
    }
    return crc;
}

qint32 MavLinkFrameParser::crcExtra(quint32 messageId)
{
    for (const ExtraEntry &entry : extras)
        if (entry.messageId == messageId)
            return entry.extra;
    return -1;
}

qint64 MavLinkFrameParser::frameLength() const
{
    if (m_pending.isEmpty())
        return 0;
    const bool v2 = quint8(m_pending[0]) == startV2;
    const qint64 header = v2 ? headerV2 : headerV1;
    if (m_pending.size() < (v2 ? 3 : 2))
        return 0;
    const qint64 payload = quint8(m_pending[1]);
    qint64 length = header + payload + checksumBytes;
    if (v2 && (quint8(m_pending[2]) & signedFlag))
        length += signatureBytes;
    return length;
}

std::vector<MavLinkFrame> MavLinkFrameParser::feed(const char *bytes, qint64 count)
{
    std::vector<MavLinkFrame> frames;
    for (qint64 i = 0; bytes && i < count; ++i) {
        const quint8 byte = static_cast<quint8>(bytes[i]);
        if (m_pending.isEmpty() && byte != startV1 && byte != startV2)
            continue;
        m_pending.append(char(byte));
        const qint64 length = frameLength();
        if (length > 0 && m_pending.size() == length)
            finishFrame(frames);
    }
    return frames;
}

void MavLinkFrameParser::finishFrame(std::vector<MavLinkFrame> &frames)
{
    const bool v2 = quint8(m_pending[0]) == startV2;
    const qint64 header = v2 ? headerV2 : headerV1;
    const qint64 payloadLength = quint8(m_pending[1]);
    Util::ByteReader reader(m_pending);
    MavLinkFrame frame;
    if (v2) {
        reader.seek(4);
        frame.sequence = reader.u8();
        frame.systemId = reader.u8();
        frame.componentId = reader.u8();
        frame.messageId = reader.u16();
        frame.messageId |= quint32(reader.u8()) << 16;
    } else {
        reader.seek(2);
        frame.sequence = reader.u8();
        frame.systemId = reader.u8();
        frame.componentId = reader.u8();
        frame.messageId = reader.u8();
    }
    reader.seek(header + payloadLength);
    const quint16 received = reader.u16();
    // A message outside the table cannot be checked: its bytes, found by the length alone,
    // are stepped over and never read.
    const qint32 extra = crcExtra(frame.messageId);
    if (extra < 0) {
        ++m_unknown;
        m_pending.clear();
        return;
    }
    quint16 crc = crc16(m_pending.constData() + 1, header - 1 + payloadLength);
    const char extraByte = char(extra);
    crc = crc16(&extraByte, 1, crc);
    if (crc != received) {
        ++m_errors;
        // The byte that ended the bad frame may itself start the next one.
        const bool restart = quint8(m_pending.back()) == startV2;
        m_pending.clear();
        if (restart)
            m_pending.append(char(startV2));
        return;
    }
    frame.payload = m_pending.mid(int(header), int(payloadLength));
    m_pending.clear();
    frames.push_back(std::move(frame));
}

} // namespace Tvl::Decode
