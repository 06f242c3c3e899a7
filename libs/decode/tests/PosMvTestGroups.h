#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <cstring>
#include <vector>

// Hand-built "$GRP" groups: the 34-byte header, then fields poked in at their offsets.
namespace PosMvTestGroups {

// GPS week 2100, 302400 s of the week (GPS time), GPS-UTC offset 18 s:
// 315964800 + 2100 * 604800 + 302400 - 18 = 1586347182 = 2020-04-08 11:59:42 UTC.
constexpr qint32 week = 2100;
constexpr double secondsOfWeek = 302400.0;
constexpr double utcOffset = 18.0;
constexpr double utcTime = 1586347182.0;

class Group
{
public:
    Group(quint16 id, int length, double time1 = secondsOfWeek, double time2 = 0.0,
        quint8 timeTypes = 0x11)
        : m_bytes(std::size_t(length), '\0')
    {
        std::memcpy(m_bytes.data(), "$GRP", 4);
        put<quint16>(4, id);
        put<quint16>(6, quint16(length - 8));
        // Groups shorter than the header's time fields are for truncation tests.
        if (length >= 34) {
            put<double>(8, time1);
            put<double>(16, time2);
            m_bytes[32] = char(timeTypes);
        }
    }

    template <typename T> Group &put(int offset, T value)
    {
        std::memcpy(m_bytes.data() + std::size_t(offset), &value, sizeof(T)); // little-endian host
        return *this;
    }

    Group &text(int offset, const QByteArray &text)
    {
        std::memcpy(
            m_bytes.data() + std::size_t(offset), text.constData(), std::size_t(text.size()));
        return *this;
    }

    QByteArray bytes() const { return QByteArray(m_bytes.data(), int(m_bytes.size())); }
    operator QByteArray() const { return bytes(); }

private:
    std::vector<char> m_bytes;
};

// Primary GNSS status without channel blocks.
inline QByteArray gnssStatus(qint32 gpsWeek = week, double offset = utcOffset,
    quint8 satellites = 0, quint16 channelBytes = 0, float dgpsLatency = 2.5f)
{
    const int c = channelBytes < satellites * 20 ? satellites * 20 : channelBytes;
    return Group(3, 64 + c)
        .put<quint8>(34, 4)
        .put<quint8>(35, satellites)
        .put<quint16>(36, channelBytes)
        .put<float>(38 + c, 0.8f)
        .put<float>(42 + c, 1.2f)
        .put<float>(46 + c, dgpsLatency)
        .put<qint32>(52 + c, gpsWeek)
        .put<double>(56 + c, offset);
}

inline QByteArray vesselNavigation(double time1 = secondsOfWeek)
{
    return Group(1, 132, time1)
        .put<double>(34, 52.5)
        .put<double>(42, 4.25)
        .put<double>(50, 43.75)
        .put<double>(70, 1.5)
        .put<double>(78, -2.25)
        .put<double>(86, 271.0);
}

inline QByteArray performance(quint16 id = 2)
{
    return Group(id, 80)
        .put<float>(34, 0.5f) // north
        .put<float>(38, 0.25f) // east
        .put<float>(42, 1.0f) // down
        .put<float>(58, 0.125f) // roll
        .put<float>(62, 0.0625f) // pitch
        .put<float>(66, 0.375f); // heading
}

inline QByteArray trueHeave(double time1, double time2, double heaveDataTime, quint32 status = 3)
{
    return Group(111, 76, time1, time2)
        .put<float>(34, 0.75f)
        .put<quint32>(42, status)
        .put<float>(46, -0.5f)
        .put<double>(54, heaveDataTime);
}

// Receiver data with the given NMEA text.
inline QByteArray receiverData(const QByteArray &text)
{
    return Group(10001, 42 + text.size() + 4).put<quint16>(40, quint16(text.size())).text(42, text);
}

// XOR of "GPGGA,...,0007" = 0x73.
inline const QByteArray gga
    = "$GPGGA,115942.00,5230.0000,N,00415.0000,E,2,10,0.9,12.5,M,45.0,M,1.5,0007*73";

} // namespace PosMvTestGroups
