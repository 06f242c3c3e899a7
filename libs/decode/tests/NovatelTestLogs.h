#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstring>
#include <vector>

// Hand-built NovAtel logs with a bitwise CRC, apart from the table form in the library.
namespace NovatelTestLogs {

// GPS week 2100, 302400 s, 18 leap seconds:
// 315964800 + 2100 * 604800 + 302400 - 18 = 1586347182 = 2020-04-08 11:59:42 UTC.
constexpr double utcTime = 1586347182.0;

inline quint32 crc32(const char *data, std::size_t count)
{
    quint32 crc = 0;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= quint8(data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return crc;
}

// "#" + body + "*" + CRC in eight hex digits + CR LF.
inline QByteArray ascii(const QByteArray &body)
{
    const quint32 crc = crc32(body.constData(), std::size_t(body.size()));
    return "#" + body + "*" + QByteArray::number(crc, 16).rightJustified(8, '0') + "\r\n";
}

class Binary
{
public:
    Binary(quint16 messageId, int bodySize, quint16 week = 2100, quint32 milliseconds = 302400000)
        : m_bytes(std::size_t(28 + bodySize), '\0')
    {
        m_bytes[0] = char(0xAA);
        m_bytes[1] = char(0x44);
        m_bytes[2] = char(0x12);
        m_bytes[3] = char(28);
        put<quint16>(4, messageId);
        put<quint16>(8, quint16(bodySize));
        put<quint16>(14, week);
        put<quint32>(16, milliseconds);
    }

    template <typename T> Binary &put(int offset, T value)
    {
        std::memcpy(m_bytes.data() + std::size_t(offset), &value, sizeof(T)); // little-endian
        return *this;
    }

    // The log with its CRC appended.
    QByteArray bytes() const
    {
        QByteArray log(m_bytes.data(), int(m_bytes.size()));
        const quint32 crc = crc32(m_bytes.data(), m_bytes.size());
        for (int i = 0; i < 4; ++i)
            log.append(char((crc >> (8 * i)) & 0xFF));
        return log;
    }

private:
    std::vector<char> m_bytes;
};

inline const QByteArray header = "COM1,0,55.0,FINESTEERING,2100,302400.000,02000020,b1f6,16809;";

inline QByteArray bestGnssPos()
{
    return ascii("BESTGNSSPOSA," + header
        + "SOL_COMPUTED,NARROW_INT,51.11678928753,-114.03886216575,1064.3470,-16.2708,WGS84,"
          "0.0123,0.0234,0.0345,\"AAAA\",1.000,0.000,18,16,16,16,0,06,00,03");
}

inline QByteArray timeLog(const QByteArray &clockStatus = "VALID")
{
    return ascii("TIMEA," + header + clockStatus
        + ",1.667187222e-10,9.641617960e-10,-18.00000000000,2020,4,8,11,59,42000,VALID");
}

inline QByteArray insPva(const QByteArray &seconds = "302400.000")
{
    return ascii("INSPVAA,COM1,0,73.5,FINESTEERING,2100," + seconds + ",00000000,4c2f,1541;2100,"
        + seconds + ",51.5,-114.25,1048.5,0.1,0.2,0.3,-2.125,1.25,264.5,INS_SOLUTION_GOOD");
}

inline QByteArray insStdDev(const QByteArray &seconds = "302400.000")
{
    return ascii("INSSTDEVA,COM1,0,78.0,FINESTEERING,2100," + seconds
        + ",00000000,0000,0;0.4,0.3,0.6,0.01,0.01,0.01,0.03,0.02,0.05,26000005,0,0,01064039,0");
}

inline QByteArray insCov()
{
    return ascii("INSCOVA," + header
        + "2100,302400.000,0.25,0,0,0,0.04,0,0,0,1.0,0.0004,0,0,0,0.0009,0,0,0,0.0025");
}

inline QByteArray heaveAscii()
{
    return ascii("HEAVEA," + header + "2100,302400.000,0.35");
}

inline QByteArray insPvax()
{
    return Binary(1465, 126)
        .put<quint32>(28, 3)
        .put<quint32>(32, 56)
        .put<double>(36, 51.5)
        .put<double>(44, -114.25)
        .put<double>(52, 1064.5)
        .put<float>(60, -16.25f)
        .put<double>(88, 0.5)
        .put<double>(96, -1.5)
        .put<double>(104, 90.25)
        .put<float>(112, 0.125f)
        .put<float>(116, 0.25f)
        .put<float>(120, 0.5f)
        .put<float>(136, 0.015625f)
        .put<float>(140, 0.03125f)
        .put<float>(144, 0.0625f)
        .bytes();
}

inline QByteArray bestGnssPosBinary()
{
    return Binary(1429, 72)
        .put<quint32>(32, 50)
        .put<double>(36, -33.5)
        .put<double>(44, 151.25)
        .put<double>(52, 20.0)
        .put<float>(60, 2.5f)
        .put<float>(68, 0.5f)
        .put<float>(72, 0.25f)
        .put<float>(76, 1.0f)
        .bytes();
}

inline QByteArray heaveBinary(double heave)
{
    return Binary(1382, 20)
        .put<quint32>(28, 2100)
        .put<double>(32, 302400.0)
        .put<double>(40, heave)
        .bytes();
}

inline QByteArray timeBinary()
{
    return Binary(101, 44).put<double>(48, -18.0).bytes();
}

} // namespace NovatelTestLogs
