/*
 * Checks the framing and CRC of an SBG frame and hands out its message id and length. The framing
 * test has to come before the CRC test, which indexes the frame without looking at its length.
 */
#include "decode/parsers/SbgFrame.h"

#include "decode/parsers/ParserLog.h"

#include <array>

namespace Tvl::Decode {

namespace {

// Each entry is the CRC of one byte value after eight shifts, computed at compile time; 0x8408 is
// 0x1021 with its bits reversed, to suit the right shift.
constexpr std::array<quint16, 256> makeCrcTable()
{
    std::array<quint16, 256> table {};
    for (int i = 0; i < 256; ++i) {
        quint16 crc = quint16(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0x8408) : quint16(crc >> 1);
        table[std::size_t(i)] = crc;
    }
    return table;
}

constexpr std::array<quint16, 256> crcTable = makeCrcTable();

quint16 le16(const quint8 *p)
{
    return quint16(p[0] | (p[1] << 8));
}

} // namespace

quint16 crc16Kermit(const quint8 *data, qint64 count)
{
    quint16 crc = 0;
    for (qint64 i = 0; i < count; ++i)
        crc = quint16((crc >> 8) ^ crcTable[(data[i] ^ crc) & 0xFF]);
    return crc;
}

namespace {

bool framed(const quint8 *frame, qint64 length)
{
    return frame && length >= sbgFrameOverhead && frame[0] == 0xFF && frame[1] == 0x5A
        && frame[length - 1] == 0x33;
}

bool crcMatches(const quint8 *frame, qint64 length)
{
    // Five bytes stay out of the sum: two sync, two CRC and the end byte. A 9-byte frame sums
    // bytes 2 to 5 and compares with bytes 6 and 7.
    return crc16Kermit(frame + 2, length - 5) == le16(frame + length - 3);
}

} // namespace

bool sbgFrameCrcOk(const quint8 *frame, qint64 length)
{
    return framed(frame, length) && crcMatches(frame, length);
}

CrcFrameInfo checkCrcFrame(const quint8 *frame, qint64 length)
{
    if (!framed(frame, length))
        return {};
    if (!crcMatches(frame, length)) {
        qCDebug(lcDecodeParsers) << "Checksum Failed";
        return {};
    }
    const qint32 payloadLength = le16(frame + 4);
    // The payload must fill the frame, so that reading its fields stays inside it.
    if (payloadLength + sbgFrameOverhead != length)
        return {};
    return { le16(frame + 2), payloadLength + sbgFrameOverhead };
}

} // namespace Tvl::Decode
