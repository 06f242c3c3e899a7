#pragma once

#include "util/ByteWriter.h"

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// Little-endian WASSP packets: sync word, length, eight-character name, the packet time in
// nanoseconds at 32, then fields written at their offsets.
namespace WASSPTestPackets {

class Packet
{
public:
    Packet(const char *name, quint64 nanoseconds, int size = 40)
        : m_bytes(size, '\0')
    {
        Tvl::Util::ByteWriter w(m_bytes);
        w.u32(0xD4C3B2A1u);
        w.u32(0);
        w.write(name, 8);
        w.seek(32);
        w.u64(nanoseconds);
    }

    Tvl::Util::ByteWriter at(qint64 offset)
    {
        Tvl::Util::ByteWriter w(m_bytes);
        w.seek(offset);
        return w;
    }

    // The length field set to the bytes written, or to what it is told.
    QByteArray bytes(qint64 lengthField = -1) const
    {
        QByteArray out = m_bytes;
        Tvl::Util::ByteWriter w(out);
        w.seek(4);
        w.u32(quint32(lengthField < 0 ? out.size() : lengthField));
        return out;
    }

private:
    QByteArray m_bytes;
};

// 2021-06-01 00:00 UTC.
constexpr double june2021 = 1622505600.0;

struct RawBeam
{
    float sample;
    float angle;
    quint8 bits;
    quint8 quality;
    float reflectivity;
};

inline QByteArray rawBathy(quint32 ping, const std::vector<RawBeam> &beams,
    quint64 nanoseconds = 36000ull * 1000000000ull, int beamCount = -1)
{
    Packet p("BATHYRAW", nanoseconds);
    auto w = p.at(42);
    w.u16(quint16(beamCount < 0 ? beams.size() : size_t(beamCount)));
    w.u32(ping);
    w.seek(52);
    w.f32(20000.0f);
    w.f32(1500.0f);
    w.seek(68);
    w.f32(160000.5f);
    w.f32(8000.0f);
    w.seek(112);
    for (const RawBeam &b : beams) {
        w.f32(b.sample);
        w.f32(b.angle);
        w.u8(b.bits);
        w.u8(0);
        w.u8(b.quality);
        w.u8(0);
        w.f32(b.reflectivity);
        w.zeros(4);
    }
    return p.bytes();
}

inline QByteArray threeBeams(quint32 ping)
{
    return rawBathy(ping,
        { { 400.0f, 30.0f, 0x10, 3, -20.5f }, { 200.0f, -15.0f, 0x20, 0, 5.0f },
            { 100.0f, 0.0f, 0x30, 1, 0.0f } });
}

inline QByteArray correctedBathy(quint32 ping, const std::vector<quint32> &intensityBits)
{
    Packet p("BATHYCOR", 36000ull * 1000000000ull);
    auto w = p.at(44);
    w.u32(quint32(intensityBits.size()));
    w.u32(ping);
    for (size_t i = 0; i < intensityBits.size(); ++i) {
        w.seek(108 + qint64(i) * 32 + 16);
        w.u32(intensityBits[i]);
        w.zeros(12);
    }
    return p.bytes();
}

inline QByteArray rawSensor(const QByteArray &text, quint8 slot, qint64 textLength = -1)
{
    Packet p("RAW_SENS", 36000ull * 1000000000ull);
    auto w = p.at(40);
    w.u8(slot);
    w.seek(44);
    w.u32(quint32(textLength < 0 ? text.size() : textLength));
    w.write(text);
    return p.bytes();
}

// Corrected bathymetry at latitude 52, longitude 4 (ping 4242, height 10, heave 0.5).
struct CorrectedBeam
{
    float east;
    float north;
    float vertical;
    float angle;
    qint32 intensity;
    quint8 accepted;
};

inline QByteArray corrected(const std::vector<CorrectedBeam> &beams)
{
    Packet p("BATHYCOR", 36000ull * 1000000000ull, 108);
    auto w = p.at(44);
    w.u32(quint32(beams.size()));
    w.u32(4242);
    w.f64(52.0);
    w.f64(4.0);
    w.f32(123.5f);
    w.f32(-1.5f);
    w.f32(2.5f);
    w.f32(0.5f);
    w.seek(88);
    w.f32(10.0f);
    w.seek(108);
    for (const CorrectedBeam &b : beams) {
        w.f32(b.east);
        w.f32(b.north);
        w.f32(b.vertical);
        w.f32(b.angle);
        w.i32(b.intensity);
        w.u16(0);
        w.u8(b.accepted);
        w.zeros(9);
    }
    return p.bytes();
}

inline QByteArray targets(
    const std::vector<std::vector<float>> &offsets, const std::vector<qint16> &levels)
{
    Packet p("WCT_DATA", 36000ull * 1000000000ull, 100);
    auto w = p.at(40);
    w.f64(52.0);
    w.f64(4.0);
    w.u32(quint32(offsets.size()));
    w.f32(45.0f);
    w.u32(17);
    w.f32(3.0f);
    w.seek(100);
    for (size_t i = 0; i < offsets.size(); ++i) {
        w.f32(offsets[i][0]);
        w.f32(offsets[i][1]);
        w.f32(offsets[i][2]);
        w.i16(levels[i]);
        w.u16(0);
    }
    return p.bytes();
}

inline const std::vector<CorrectedBeam> twoBeams
    = { { 1.5f, -2.5f, -20.25f, 30.0f, 1234, 1 }, { -3.0f, 4.0f, -21.0f, -30.0f, 99, 0 } };

} // namespace WASSPTestPackets
