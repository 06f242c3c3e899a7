#include "decode/parsers/MavLinkFrameWriter.h"

#include "decode/parsers/MavLinkFrameParser.h"

namespace Tvl::Decode {

namespace {

constexpr int maxPayload = 255;

} // namespace

MavLinkFrameWriter::MavLinkFrameWriter(quint8 systemId, quint8 componentId)
    : m_systemId(systemId)
    , m_componentId(componentId)
{ }

QByteArray MavLinkFrameWriter::frame(quint32 messageId, const QByteArray &payload)
{
    return frame(messageId, payload, m_componentId);
}

QByteArray MavLinkFrameWriter::frame(
    quint32 messageId, const QByteArray &payload, quint8 componentId)
{
    const qint32 extra = MavLinkFrameParser::crcExtra(messageId);
    if (extra < 0 || payload.size() > maxPayload) {
        return {};
    }
    int length = payload.size();
    while (length > 1 && payload[length - 1] == '\0') {
        --length;
    }
    QByteArray bytes;
    bytes.reserve(12 + length);
    bytes.append(char(MavLinkFrameParser::startV2));
    bytes.append(char(length));
    bytes.append('\0'); // incompatibility flags
    bytes.append('\0'); // compatibility flags
    bytes.append(char(m_sequence++));
    bytes.append(char(m_systemId));
    bytes.append(char(componentId));
    bytes.append(char(messageId & 0xFF));
    bytes.append(char((messageId >> 8) & 0xFF));
    bytes.append(char((messageId >> 16) & 0xFF));
    bytes.append(payload.left(length));
    quint16 crc = MavLinkFrameParser::crc16(bytes.constData() + 1, bytes.size() - 1);
    const char extraByte = char(extra);
    crc = MavLinkFrameParser::crc16(&extraByte, 1, crc);
    bytes.append(char(crc & 0xFF));
    bytes.append(char(crc >> 8));
    return bytes;
}

} // namespace Tvl::Decode
