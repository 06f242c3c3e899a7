#pragma once

#include "util/ByteWriter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// NCOM/MCOM packets for tests, with the three byte-sum checksums filled in.
namespace NcomTestPackets {

class Packet
{
public:
    explicit Packet(bool ncom)
        : m_ncom(ncom)
        , m_bytes(ncom ? 72 : 84, '\0')
    {
        m_bytes[0] = char(ncom ? 0xE7 : 0xE8);
        // A channel the reader ignores unless a test sets one.
        m_bytes[ncom ? 62 : 74] = char(0xFF);
    }

    Packet &milliseconds(quint16 value)
    {
        writer(1).u16(value);
        return *this;
    }
    Packet &position(double latitude, double longitude, float altitude)
    {
        Tvl::Util::ByteWriter out = writer(23);
        out.f64(latitude);
        out.f64(longitude);
        out.f32(altitude);
        return *this;
    }
    // Heading, pitch and roll in 1e-6 rad, signed 24-bit.
    Packet &angles(qint32 heading, qint32 pitch, qint32 roll)
    {
        put24(52, heading);
        put24(55, pitch);
        put24(58, roll);
        return *this;
    }
    // In 0.002 m units; MCOM only.
    Packet &heave(qint16 heave, qint16 delayed)
    {
        Tvl::Util::ByteWriter out = writer(62);
        out.i16(heave);
        out.i16(delayed);
        return *this;
    }
    Packet &channel(quint8 number, const QByteArray &data)
    {
        const int at = m_ncom ? 62 : 74;
        m_bytes[at] = char(number);
        m_bytes.replace(at + 1, 8, data.left(8));
        return *this;
    }

    QByteArray bytes() const
    {
        QByteArray out = m_bytes;
        const auto sum = [&out](int last) {
            quint32 total = 0;
            for (int i = 1; i <= last; ++i)
                total += quint8(out[i]);
            return char(total & 0xFF);
        };
        out[22] = sum(21);
        out[61] = sum(60);
        out[out.size() - 1] = sum(out.size() - 2);
        return out;
    }

private:
    Tvl::Util::ByteWriter writer(int offset)
    {
        Tvl::Util::ByteWriter out(m_bytes);
        out.seek(offset);
        return out;
    }
    void put24(int offset, qint32 value)
    {
        const quint32 raw = quint32(value) & 0xFFFFFFU;
        m_bytes[offset] = char(raw & 0xFF);
        m_bytes[offset + 1] = char((raw >> 8) & 0xFF);
        m_bytes[offset + 2] = char((raw >> 16) & 0xFF);
    }

    bool m_ncom;
    QByteArray m_bytes;
};

// Channel 0: GPS minutes and position mode.
inline QByteArray minutes(qint32 count, quint8 mode)
{
    QByteArray data(8, '\0');
    Tvl::Util::ByteWriter out(data);
    out.i32(count);
    data[5] = char(mode);
    return data;
}

// Channels 3 and 5: three 16-bit values and the age byte.
inline QByteArray accuracies(qint32 first, qint32 second, qint32 third, quint8 age)
{
    QByteArray data(8, '\0');
    Tvl::Util::ByteWriter out(data);
    out.u16(quint16(first));
    out.u16(quint16(second));
    out.u16(quint16(third));
    data[6] = char(age);
    return data;
}

// Collects the debug output while it lives; one per test at a time.
class MessageCatcher
{
public:
    MessageCatcher()
    {
        catcher() = this;
        m_previous = qInstallMessageHandler(&MessageCatcher::handle);
    }
    ~MessageCatcher()
    {
        qInstallMessageHandler(m_previous);
        catcher() = nullptr;
    }
    MessageCatcher(const MessageCatcher &) = delete;
    MessageCatcher &operator=(const MessageCatcher &) = delete;

    QStringList messages;

private:
    static MessageCatcher *&catcher()
    {
        static MessageCatcher *current = nullptr;
        return current;
    }
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        if (catcher())
            catcher()->messages.append(message);
    }

    QtMessageHandler m_previous = nullptr;
};

} // namespace NcomTestPackets
