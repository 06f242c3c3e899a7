#pragma once

#include <QtGlobal>

// Frames of the SBG binary protocol: sync 0xFF 0x5A, message id, class, payload length
// (u16), payload, CRC (u16), end byte 0x33; all little-endian.
namespace Tvl::Decode {

struct CrcFrameInfo
{
    // Message id in the low byte, class in the high byte; 0 for a rejected frame.
    qint32 messageId = 0;
    qint32 frameLength = 0;
};

constexpr qint32 sbgFrameOverhead = 9;

// CRC-16/KERMIT (reflected 0x1021, initial 0, no final inversion).
quint16 crc16Kermit(const quint8 *data, qint64 count);

// Sync bytes, end byte and the CRC over the bytes from the message id to the payload's end.
bool sbgFrameCrcOk(const quint8 *frame, qint64 length);

// Frames of 8 bytes or less, frames whose payload length does not fill the frame and frames
// failing their CRC (logged) give the zero result.
CrcFrameInfo checkCrcFrame(const quint8 *frame, qint64 length);

} // namespace Tvl::Decode
