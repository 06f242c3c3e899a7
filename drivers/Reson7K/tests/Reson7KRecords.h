#pragma once

#include "Reson7KTestSupport.h"

#include <QByteArray>

#include <cstring>

// 7k data records as a sonar sends them (without network frames), for the tests that feed
// the driver.
namespace Reson7KRecords {

using Reson7KTestSupport::LeBytes;

inline quint32 floatBits(float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline quint64 doubleBits(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A 7k data record: the 64-byte data record frame (version 5, header offset
// 60, sync pattern, size, a time on day 100 of 2026, record type), the body
// and a zero checksum.
inline QByteArray record7k(quint32 type, const QByteArray &body)
{
    const int size = 64 + body.size() + 4;
    LeBytes frame(64);
    frame.put<quint16>(0, 5).put<quint16>(2, 60).put<quint32>(4, 0x0000FFFF);
    frame.put<quint32>(8, quint32(size)).put<quint16>(20, 2026).put<quint16>(22, 100);
    frame.put<quint32>(24, floatBits(12.5f)).put<quint8>(28, 10).put<quint8>(29, 20);
    frame.put<quint16>(30, 1).put<quint32>(32, type).put<quint32>(36, 7125);
    return frame.bytes() + body + QByteArray(4, '\0');
}

// Sonar settings: ping 42, sound velocity 1500 m/s at body offset 146.
inline QByteArray sonarSettings()
{
    LeBytes body(156);
    body.put<quint32>(8, 42).put<quint32>(14, floatBits(400000.0f));
    body.put<quint32>(146, floatBits(1500.0f));
    return record7k(7000, body.bytes());
}

// Raw detections: ping 42, two detections of 22 bytes from body offset 99.
inline QByteArray rawDetections()
{
    LeBytes body(99 + 2 * 22);
    body.put<quint32>(8, 42).put<quint32>(14, 2).put<quint32>(18, 22);
    body.put<quint32>(27, floatBits(30000.0f));
    for (int j = 0; j < 2; ++j) {
        const int at = 99 + 22 * j;
        body.put<quint16>(at, quint16(j)).put<quint32>(at + 2, floatBits(1200.0f + 10.0f * j));
        body.put<quint32>(at + 6, floatBits(j == 0 ? -0.5f : 0.5f)).put<quint32>(at + 10, 2);
        body.put<quint32>(at + 14, 1);
    }
    return record7k(7027, body.bytes());
}

// Position: latitude and longitude in radians, height, type 0 (geographic).
inline QByteArray position()
{
    LeBytes body(37);
    body.put<quint64>(8, doubleBits(0.9)).put<quint64>(16, doubleBits(0.05));
    body.put<quint64>(24, doubleBits(10.0)).put<quint8>(35, 1);
    return record7k(1003, body.bytes());
}

inline QByteArray rollPitchHeave()
{
    LeBytes body(12);
    body.put<quint32>(0, floatBits(0.01f)).put<quint32>(4, floatBits(-0.02f));
    body.put<quint32>(8, floatBits(0.3f));
    return record7k(1012, body.bytes());
}

} // namespace Reson7KRecords
