#pragma once

#include "data/raw/BsBeam.h"
#include "util/ByteWriter.h"

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <iterator>
#include <limits>
#include <vector>

// Big-endian R2Sonic packets built field by field: a packet name, its size, a stream id and
// sections of a two-character name, a u16 length that counts the head, and the body.
namespace R2SonicTestPackets {

inline Tvl::Util::ByteWriter writer(QByteArray &bytes)
{
    Tvl::Util::ByteWriter w(bytes, QSysInfo::BigEndian);
    w.seek(bytes.size());
    return w;
}

struct PingHeader
{
    quint32 seconds = 1700000000u;
    quint32 nanoseconds = 250000000u;
    quint32 pingNumber = 77;
    float soundSpeed = 1480.5f;
    float frequency = 400000.75f;
    float pulseWidth = 0.000125f;
    float beamWidthVertical = 0.5f;
    float beamWidthHorizontal = 0.25f;
    float steeringVertical = 0.125f;
    float sampleRate = 50000.0f;
    quint16 points = 4;

    // The section body from the model number on; at least 112 bytes.
    QByteArray body(int size = 112) const
    {
        QByteArray bytes(size, '\0');
        Tvl::Util::ByteWriter w(bytes, QSysInfo::BigEndian);
        w.seek(24);
        w.u32(seconds);
        w.u32(nanoseconds);
        w.u32(pingNumber);
        w.f32(0.5f); // ping period
        w.f32(soundSpeed);
        w.f32(frequency);
        w.f32(200.0f); // power
        w.f32(pulseWidth);
        w.f32(beamWidthVertical);
        w.f32(beamWidthHorizontal);
        w.f32(steeringVertical);
        w.seek(80);
        w.f32(sampleRate);
        w.seek(110);
        w.u16(points);
        bytes.resize(size);
        return bytes;
    }
};

class Packet
{
public:
    explicit Packet(const char *name)
    {
        m_bytes.append(name, 4);
        auto w = writer(m_bytes);
        w.u32(0);
        w.u32(1);
    }

    Packet &section(const char *name, const QByteArray &body)
    {
        return sectionSized(name, body, quint16(body.size() + 4));
    }

    // A section whose length field says what it is told, whatever the body holds.
    Packet &sectionSized(const char *name, const QByteArray &body, quint16 length)
    {
        m_bytes.append(name, 2);
        auto w = writer(m_bytes);
        w.u16(length);
        w.write(body);
        return *this;
    }

    QByteArray bytes() const
    {
        QByteArray out = m_bytes;
        Tvl::Util::ByteWriter w(out, QSysInfo::BigEndian);
        w.seek(4);
        w.u32(quint32(out.size()));
        return out;
    }

private:
    QByteArray m_bytes;
};

inline QByteArray floats(std::initializer_list<float> values)
{
    QByteArray bytes;
    auto w = writer(bytes);
    for (float v : values)
        w.f32(v);
    return bytes;
}

// A float scale followed by u16 values, as the range and intensity sections are.
inline QByteArray scaledU16(float scale, const std::vector<quint16> &values)
{
    QByteArray bytes;
    auto w = writer(bytes);
    w.f32(scale);
    for (quint16 v : values)
        w.u16(v);
    return bytes;
}

inline QByteArray u32s(std::initializer_list<quint32> values)
{
    QByteArray bytes;
    auto w = writer(bytes);
    for (quint32 v : values)
        w.u32(v);
    return bytes;
}

// Four beams: equally spaced angles from -1 to 1 rad, ranges of 100 to 400 samples of
// 1/1024 s, intensities 10 to 40 and quality nibbles C, 8, 4, 0.
inline QByteArray bathymetry(const PingHeader &header = PingHeader())
{
    return Packet("BTH0")
        .section("H0", header.body())
        .section("R0", scaledU16(1.0f / 1024.0f, { 100, 200, 300, 400 }))
        .section("A0", floats({ -1.0f, 1.0f }))
        .section("I1", scaledU16(0.0f, { 10, 20, 30, 40 }))
        .section("Q0", u32s({ 0xC8400000u }))
        .bytes();
}

// A "D1" body of the ping: first sample, angle scale and records of two
// (magnitude, angle) pairs.
inline QByteArray detections(
    quint32 ping, quint32 firstSample, float scale, const std::vector<std::vector<qint32>> &records)
{
    QByteArray bytes(52, '\0');
    Tvl::Util::ByteWriter w(bytes, QSysInfo::BigEndian);
    w.u32(ping);
    w.u32(0);
    w.u32(firstSample);
    w.u16(quint16(records.size()));
    w.seek(48);
    w.f32(scale);
    for (const std::vector<qint32> &r : records) {
        w.u16(quint16(r[0]));
        w.i16(qint16(r[1]));
        w.u16(quint16(r[2]));
        w.i16(qint16(r[3]));
    }
    return bytes;
}

// An "S1" body: beam index, samples from firstSample, gains and raw values.
inline QByteArray snippet(
    quint16 beam, quint32 firstSample, float g0, float g1, const std::vector<quint16> &raw)
{
    QByteArray bytes(28, '\0');
    Tvl::Util::ByteWriter w(bytes, QSysInfo::BigEndian);
    w.u32(77);
    w.u16(beam);
    w.u16(quint16(raw.size()));
    w.u32(firstSample);
    w.seek(16);
    w.f32(g0);
    w.f32(g1);
    w.seek(28);
    for (quint16 v : raw)
        w.u16(v);
    return bytes;
}

// A ping sampled at 10240 Hz whose beam 0 holds snippet samples 190 to 220 at level 10 but
// for a peak of 30 40 50 40 30 on samples 198 to 202. Its bathymetry gives beam 0 a range of
// `range` units of 1/1024 s: 20 of them are sample 200, the peak.
struct FootprintPing
{
    static PingHeader header(quint32 pingNumber = 77)
    {
        PingHeader h;
        h.sampleRate = 10240.0f;
        h.pingNumber = pingNumber;
        return h;
    }

    static QByteArray snippets()
    {
        std::vector<quint16> raw(31, 10);
        const quint16 peak[] = { 30, 40, 50, 40, 30 };
        std::copy(std::begin(peak), std::end(peak), raw.begin() + 8);
        return Packet("SNI0")
            .section("H0", header().body())
            .section("S1", snippet(0, 190, 1.0f, 1.0f, raw))
            .bytes();
    }

    static QByteArray bathymetry(quint32 pingNumber = 77, quint16 range = 20)
    {
        return Packet("BTH0")
            .section("H0", header(pingNumber).body())
            .section("R0", scaledU16(1.0f / 1024.0f, { range, 40, 60, 80 }))
            .section("A0", floats({ -1.0f, 1.0f }))
            .bytes();
    }

    // Footprint means at a grazing angle of 45 degrees and an opening of 2, taken as
    // amplitudes: around sample 200 the window runs from 196 to 204 (levels 10 10 30 40 50
    // 40 30 10 10); around the snippet's centre, 205, from 201 to 209 (40 30 and seven of 10).
    static constexpr double openingAngle = 2.0;
    static constexpr double grazingAngle = 45.0;
    static constexpr double meanAtTheDetection = 36.363380064446396;
    static constexpr double meanAtTheCentre = 24.65194492289776;

    static double footprintMean(const Tvl::Data::BsBeam &beam)
    {
        return beam.averageInFootprint(openingAngle, grazingAngle,
            std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max(),
            Tvl::Data::BsBeam::NoSample);
    }
};

} // namespace R2SonicTestPackets
