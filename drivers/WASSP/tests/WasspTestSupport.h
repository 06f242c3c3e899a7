#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cstring>

namespace WasspTestSupport {

// A DRX frame laid out by hand: sync A1 B2 C3 D4, total length, name, zero
// body, end word 5E 4D 3C 2B.
inline QByteArray drxMessage(const char *name, int length)
{
    QByteArray bytes(length, '\0');
    qToLittleEndian<quint32>(0xD4C3B2A1u, bytes.data());
    qToLittleEndian<quint32>(quint32(length), bytes.data() + 4);
    std::memcpy(bytes.data() + 8, name, 8);
    qToLittleEndian<quint32>(0x2B3C4D5Eu, bytes.data() + length - 4);
    return bytes;
}

inline quint32 u32(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

inline float f32(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<float>(bytes.constData() + at);
}

template <typename T> void put(QByteArray &bytes, int at, T value)
{
    qToLittleEndian<T>(value, bytes.data() + at);
}

} // namespace WasspTestSupport
