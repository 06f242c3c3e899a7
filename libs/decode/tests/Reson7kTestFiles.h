#pragma once

// Hand-built records of a Reson 7k file: framed data records with their sync pattern and
// device, and the record bodies of an installation, a ping and its detections.

#include "Records7k.h"
#include "util/ByteWriter.h"

#include <QByteArray>

namespace Reson7kTestFiles {

// A data record frame with its sync pattern and device identifier.
inline QByteArray frame(quint32 type, const Records7k::Body &body, Records7k::Time time = {},
    quint16 enumerator = 0, quint32 device = 0)
{
    QByteArray bytes = Records7k::packet(type, body, { false, time, enumerator, true });
    Tvl::Util::ByteWriter w(bytes);
    w.seek(4);
    w.u32(0x0000FFFF);
    w.seek(36);
    w.u32(device);
    return bytes;
}

inline Records7k::Body geometry()
{
    Records7k::Body body(12 + 2 * 16);
    body.u32(8, 2).f32(12, 0.125f).f32(16, 0.0625f).f32(20, 0.5f).f32(24, -0.25f);
    return body;
}

inline Records7k::Body bathymetry()
{
    Records7k::Body body(24 + 9 * 2);
    body.u32(8, 55).u32(14, 2).f32(20, 1490.25f);
    body.f32(24, 0.03f).f32(28, 0.04f);
    return body;
}

// Installation parameters: one version text, transmitter and receiver 1 m apart with equal
// rolls, motion sensor and antenna, water line 0.5 m.
inline Records7k::Body installation()
{
    Records7k::Body body(616);
    body.u16(4, 3);
    body.f32(524, 0.5f).f32(528, 2.0f).f32(532, -1.0f); // transmitter X, Y, Z
    body.f32(536, 0.25f).f32(540, 1.0f).f32(544, 2.0f); // roll, pitch, heading
    body.f32(548, 0.5f).f32(552, 3.0f).f32(556, -1.0f); // receiver
    body.f32(560, 0.25f).f32(564, 1.5f).f32(568, 2.5f);
    body.f32(572, 0.0f).f32(576, 1.0f).f32(580, 0.5f); // motion sensor
    body.f32(598, -1.0f).f32(602, 4.0f).f32(606, 10.0f); // antenna
    body.f32(612, 0.5f);
    return body;
}

inline Records7k::Body rawDetection()
{
    Records7k::RawDetections raw;
    raw.detections.resize(1);
    return Records7k::rawDetections(raw);
}

inline Records7k::Time at(float seconds)
{
    Records7k::Time time;
    time.seconds = seconds;
    return time;
}

// An attitude record (1016) of one sample.
inline Records7k::Body attitude()
{
    Records7k::Body body(1 + 18);
    body.u8(0, 1).f32(3, 0.125f);
    return body;
}

// A geographic position record (1003): latitude 0.9 rad, longitude 0.07 rad, height 12.5 m.
inline Records7k::Body position()
{
    Records7k::Body body(36);
    body.f64(8, 0.9).f64(16, 0.07).f64(24, 12.5).u8(32, 0).u8(35, 4);
    return body;
}

// Installation, settings of a SeaBat 7125, raw detections, beam geometry and bathymetry: a
// file of one ping in old-bathymetry mode.
inline QByteArray onePingFile()
{
    return frame(7030, installation()) + frame(7000, Records7k::sonarSettings(), {}, 1, 7125)
        + frame(7027, rawDetection()) + frame(7004, geometry()) + frame(7006, bathymetry());
}

// The one-ping file with a position and an attitude record: a whole recording.
inline QByteArray recordingFile()
{
    return onePingFile() + frame(1003, position()) + frame(1016, attitude());
}

} // namespace Reson7kTestFiles
