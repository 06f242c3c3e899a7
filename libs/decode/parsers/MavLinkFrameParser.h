#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <vector>

namespace Tvl::Decode {

// One checked MAVLink 1 or 2 frame.
struct MavLinkFrame
{
    quint32 messageId = 0;
    quint8 sequence = 0;
    quint8 systemId = 0;
    quint8 componentId = 0;
    // As received: a MAVLink 2 payload may lack its trailing zeros.
    QByteArray payload;
};

// Cuts MAVLink 1 (start byte 0xFE) and 2 (0xFD) frames out of a byte stream, across calls,
// and tests each frame's CRC-16/MCRF4XX with its message's CRC extra byte. A frame whose id
// has no CRC extra here cannot be tested, so it is stepped over by its length and only
// counted. One parser per stream: a frame left unfinished by one device must not absorb
// another device's bytes.
class MavLinkFrameParser
{
public:
    static constexpr quint8 startV1 = 0xFE;
    static constexpr quint8 startV2 = 0xFD;

    // CRC-16/MCRF4XX (the X.25 accumulation MAVLink uses), continued from crc.
    static quint16 crc16(const char *bytes, qint64 count, quint16 crc = 0xFFFF);
    // The CRC extra byte of the message, or -1 when this table does not know it.
    static qint32 crcExtra(quint32 messageId);

    // The frames completed by these bytes, in order.
    std::vector<MavLinkFrame> feed(const char *bytes, qint64 count);

    // Frames dropped for a wrong CRC.
    qint64 errorCount() const { return m_errors; }
    // Frames stepped over for an id without a CRC extra.
    qint64 unknownCount() const { return m_unknown; }

private:
    // Bytes of the whole frame, once its header is in; 0 before.
    qint64 frameLength() const;
    void finishFrame(std::vector<MavLinkFrame> &frames);

    QByteArray m_pending;
    qint64 m_errors = 0;
    qint64 m_unknown = 0;
};

} // namespace Tvl::Decode
