/*
 * Builds big-endian sonar frames in memory for the parser tests. The builder writes the header
 * when it is constructed, each chained call appends one sub-record through raw(), and bytes()
 * returns the frame with its total length filled in. Lengths and counts follow the data passed in,
 * so a broken frame is made by handing raw() odd data or by editing the bytes afterwards.
 */
#pragma once

#include "util/ByteWriter.h"

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// Hand-built multibeam frames: a 24-byte big-endian header followed by "$HSG" sub-records.
namespace SeabeamTestFrames {

// 1970-01-01 counted from 1901-01-01: 25202 days of 86400 s.
constexpr quint32 epoch1970 = 2177452800u;

// The writer appends to m_bytes of the same object, so the two belong together for the builder's
// whole life.
class FrameBuilder
{
public:
    explicit FrameBuilder(
        qint32 frameType = 6, quint32 seconds = epoch1970, quint32 microseconds = 0)
        : m_writer(m_bytes, QSysInfo::BigEndian)
    {
        m_writer.write("SYNC", 4);
        m_writer.u32(0); // patched in bytes()
        m_writer.i32(frameType);
        m_writer.u32(0);
        m_writer.u32(seconds);
        m_writer.u32(microseconds);
    }

    // A copied writer would still be tied to the byte array of the object it was copied from.
    FrameBuilder(const FrameBuilder &) = delete;
    FrameBuilder &operator=(const FrameBuilder &) = delete;

    // A sub-record with the given data bytes; the length field says how many there are.
    FrameBuilder &raw(qint32 type, const QByteArray &data)
    {
        m_writer.write("$HSG", 4);
        // Counts the data only, not the 12 bytes of tag, length and type in front of it.
        m_writer.u32(static_cast<quint32>(data.size()));
        m_writer.i32(type);
        m_writer.write(data);
        return *this;
    }

    FrameBuilder &pingInfo(quint32 pingNumber, float frequency)
    {
        QByteArray data;
        Tvl::Util::ByteWriter w(data, QSysInfo::BigEndian);
        w.u32(pingNumber);
        w.f32(frequency);
        // Fills the data up to 28 bytes: 4 for the number, 4 for the frequency and 20 unused here.
        w.zeros(5 * 4);
        return raw(1, data);
    }

    FrameBuilder &doubles(qint32 type, const std::vector<double> &values)
    {
        QByteArray data;
        Tvl::Util::ByteWriter w(data, QSysInfo::BigEndian);
        // The count goes in front of the values, so four doubles make 4 + 32 = 36 data bytes.
        w.i32(static_cast<qint32>(values.size()));
        for (const double value : values)
            w.f64(value);
        return raw(type, data);
    }

    FrameBuilder &shorts(qint32 type, const std::vector<quint16> &values)
    {
        QByteArray data;
        Tvl::Util::ByteWriter w(data, QSysInfo::BigEndian);
        w.i32(static_cast<qint32>(values.size()));
        for (const quint16 value : values)
            w.u16(value);
        return raw(type, data);
    }

    FrameBuilder &bytesArray(qint32 type, const std::vector<quint8> &values)
    {
        QByteArray data;
        Tvl::Util::ByteWriter w(data, QSysInfo::BigEndian);
        w.i32(static_cast<qint32>(values.size()));
        for (const quint8 value : values)
            w.u8(value);
        return raw(type, data);
    }

    // Entries of {kind, value}.
    FrameBuilder &soundVelocities(const std::vector<std::pair<quint16, double>> &entries)
    {
        QByteArray data;
        Tvl::Util::ByteWriter w(data, QSysInfo::BigEndian);
        w.i32(static_cast<qint32>(entries.size()));
        for (const auto &entry : entries) {
            // Entries are packed without padding, 2 + 8 = 10 bytes each.
            w.u16(entry.first);
            w.f64(entry.second);
        }
        return raw(20, data);
    }

    QByteArray bytes() const
    {
        // Patching a copy leaves the builder unchanged, so more sub-records can be added and
        // bytes() called again.
        QByteArray out = m_bytes;
        Tvl::Util::ByteWriter w(out, QSysInfo::BigEndian);
        w.seek(4);
        // The total includes the header: a frame without sub-records says 24.
        w.u32(static_cast<quint32>(out.size()));
        return out;
    }

private:
    // Must stay declared before m_writer, which is constructed on it.
    QByteArray m_bytes;
    Tvl::Util::ByteWriter m_writer;
};

// Each value is computed from its index, so rounding errors do not add up along the ramp. A count
// of 0 gives an empty list.
inline std::vector<double> ramp(int count, double first, double step)
{
    std::vector<double> values;
    for (int i = 0; i < count; ++i)
        values.push_back(first + step * i);
    return values;
}

} // namespace SeabeamTestFrames
