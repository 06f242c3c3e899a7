/*
 * Builds in-memory RDF test data from plain structs, so that a test fills in a Ping and gets the
 * bytes of one record back. The size and count fields of the record header are derived from the
 * ping's vectors and not set by hand, which keeps header and body in step. The file header is a
 * separate block with its own function, and a ready-made ping supplies known values to compare a
 * decoding against.
 */
#pragma once

#include "util/ByteWriter.h"

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// GeoSwath RDF ping records and files, little-endian: a 64-byte ping header, then the
// sample, position, attitude, heading, echosounder and sound-velocity blocks.
namespace GeoSwathTestRecords {

struct Sample
{
    quint16 number;
    qint16 phase;
    quint16 amplitude;
};

struct Position
{
    double x;
    double y;
    float height;
    double gpsTime;
    double time;
    quint8 mode;
};

struct Attitude
{
    float roll;
    float pitch;
    float heave;
    double time;
};

struct TimedValue
{
    float value;
    double time;
};

struct Echosounder
{
    float first;
    float second;
    double time;
};

struct Ping
{
    quint32 number = 1;
    double time = 1600000000.0;
    quint8 side = 1;
    std::vector<Sample> samples;
    std::vector<Position> positions;
    std::vector<Attitude> attitudes;
    std::vector<TimedValue> headings;
    std::vector<Echosounder> echosounders;
    std::vector<TimedValue> velocities;
};

// The blocks are packed without padding: 6 bytes a sample, 37 a position, 20 an attitude, 12 a
// heading or velocity and 16 an echosounder entry. The ping of fullPing() thus has 12 + 37 + 20 +
// 12 + 16 + 12 = 109 body bytes.
inline QByteArray record(const Ping &ping, int extraBytes = 0)
{
    QByteArray body;
    Tvl::Util::ByteWriter b(body);
    for (const Sample &s : ping.samples) {
        b.u16(s.number);
        b.i16(s.phase);
        b.u16(s.amplitude);
    }
    for (const Position &p : ping.positions) {
        b.f64(p.x);
        b.f64(p.y);
        b.f32(p.height);
        b.f64(p.gpsTime);
        b.f64(p.time);
        b.u8(p.mode);
    }
    for (const Attitude &a : ping.attitudes) {
        b.f32(a.roll);
        b.f32(a.pitch);
        b.f32(a.heave);
        b.f64(a.time);
    }
    for (const TimedValue &h : ping.headings) {
        b.f32(h.value);
        b.f64(h.time);
    }
    for (const Echosounder &e : ping.echosounders) {
        b.f32(e.first);
        b.f32(e.second);
        b.f64(e.time);
    }
    for (const TimedValue &v : ping.velocities) {
        b.f32(v.value);
        b.f64(v.time);
    }
    // The extra bytes count in the body size written to the header, but no block count covers
    // them.
    b.zeros(extraBytes);

    QByteArray bytes(64, '\0');
    Tvl::Util::ByteWriter h(bytes);
    h.u32(ping.number);
    h.f64(ping.time);
    h.seek(16);
    h.i32(qint32(body.size()));
    // These five counts take one byte each, so such a block may hold at most 255 entries; the
    // sample count further down has 32 bits.
    h.u8(quint8(ping.positions.size()));
    h.u8(quint8(ping.attitudes.size()));
    h.u8(quint8(ping.headings.size()));
    h.u8(quint8(ping.echosounders.size()));
    h.u8(quint8(ping.velocities.size()));
    h.seek(32);
    h.i32(qint32(ping.samples.size()));
    h.u8(ping.side);
    return bytes + body;
}

// The 544-byte file header with the model frequency and the position-time flag.
inline QByteArray fileHeader(qint32 modelFrequency = 500000, quint8 gpsTime = 1)
{
    // Bytes that are not written below stay zero.
    QByteArray bytes(544, '\0');
    Tvl::Util::ByteWriter w(bytes);
    w.seek(4);
    w.i16(544);
    w.i16(64);
    w.seek(520);
    w.i32(modelFrequency);
    w.seek(535);
    w.u8(gpsTime);
    return bytes;
}

// One of every block: two samples, a position, an attitude, a heading, an echosounder
// record and a sound velocity of 1450 m/s.
inline Ping fullPing()
{
    Ping ping;
    ping.number = 77;
    ping.side = 1;
    ping.samples = { { 1000, 16000, 0x0123 }, { 2000, -8000, 0xF123 } };
    ping.positions = { { 500000.5, 5800000.25, 12.5f, 1600000000.5, 1600000000.75, 4 } };
    ping.attitudes = { { 1.5f, -2.5f, 0.25f, 1600000001.0 } };
    ping.headings = { { 271.5f, 1600000002.0 } };
    ping.echosounders = { { 10.5f, 11.5f, 1600000003.0 } };
    ping.velocities = { { 1450.0f, 1600000004.0 } };
    return ping;
}

} // namespace GeoSwathTestRecords
