#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace Tvl::Decode {

// Finishes MAVLink 2 frames (no signature): header, payload without its trailing zeros
// (one byte kept) and the CRC-16/MCRF4XX with the message's CRC extra byte. The sequence
// number counts up by one for every frame written.
class MavLinkFrameWriter
{
public:
    MavLinkFrameWriter(quint8 systemId, quint8 componentId);

    // Empty for a message whose CRC extra is unknown or a payload over 255 bytes.
    QByteArray frame(quint32 messageId, const QByteArray &payload);
    QByteArray frame(quint32 messageId, const QByteArray &payload, quint8 componentId);

    quint8 nextSequence() const { return m_sequence; }

private:
    quint8 m_systemId;
    quint8 m_componentId;
    quint8 m_sequence = 0;
};

} // namespace Tvl::Decode
