#pragma once

#include "decode/decoders/IDecoder.h"
#include "util/ByteWriter.h"

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// 7k packets put together field by field at the offsets of the record layouts, for the
// decoder tests and the fuzzer's seeds.
namespace Records7k {

struct Time
{
    quint16 year = 2023;
    quint16 day = 45;
    float seconds = 56.5f;
    quint8 hours = 12;
    quint8 minutes = 34;
};

// 2023-02-14 12:34:56.5 UTC, the default time of the records below.
constexpr double defaultSeconds = 1676378096.5;

struct Frame
{
    bool network = true;
    Time time;
    quint16 systemEnumerator = 0;
    // Without it the packet ends with the body, for records cut short.
    bool checksum = true;
};

class Body
{
public:
    explicit Body(int size = 0) { m_bytes.fill('\0', size); }
    Body &u8(int offset, quint8 v) { return writer(offset).u8(v), *this; }
    Body &i8(int offset, qint8 v) { return writer(offset).i8(v), *this; }
    Body &u16(int offset, quint16 v) { return writer(offset).u16(v), *this; }
    Body &u32(int offset, quint32 v) { return writer(offset).u32(v), *this; }
    Body &f32(int offset, float v) { return writer(offset).f32(v), *this; }
    Body &f64(int offset, double v) { return writer(offset).f64(v), *this; }
    const QByteArray &bytes() const { return m_bytes; }

private:
    // Little-endian at the offset; writing past the end grows the body.
    Tvl::Util::ByteWriter writer(int offset)
    {
        Tvl::Util::ByteWriter w(m_bytes);
        w.seek(offset);
        return w;
    }

    QByteArray m_bytes;
};

// Network frame (36 bytes, total size at 12), data record frame (64 bytes: size at 8,
// time at 20, record type at 32, system enumerator at 42), the body and a 4-byte checksum.
inline QByteArray packet(quint32 recordType, const QByteArray &body, const Frame &frame = {})
{
    QByteArray drf;
    Tvl::Util::ByteWriter w(drf);
    w.zeros(64);
    w.seek(8);
    const int checksumSize = frame.checksum ? 4 : 0;
    w.u32(quint32(64 + body.size() + checksumSize));
    w.seek(20);
    w.u16(frame.time.year);
    w.u16(frame.time.day);
    w.f32(frame.time.seconds);
    w.u8(frame.time.hours);
    w.u8(frame.time.minutes);
    w.seek(32);
    w.u32(recordType);
    w.seek(42);
    w.u16(frame.systemEnumerator);
    w.seek(64);
    w.write(body);
    w.zeros(checksumSize);
    if (!frame.network)
        return drf;

    QByteArray net;
    Tvl::Util::ByteWriter n(net);
    n.zeros(36);
    n.seek(12);
    n.u32(quint32(36 + drf.size()));
    n.seek(36);
    n.write(drf);
    return net;
}

inline QByteArray packet(quint32 recordType, const Body &body, const Frame &frame = {})
{
    return packet(recordType, body.bytes(), frame);
}

struct Settings
{
    quint32 pingNumber = 77;
    float frequency = 400000.75f;
    float sampleRate = 34500.0f;
    float receiverBandwidth = 12500.0f;
    float txPulseWidth = 0.000125f;
    quint32 txPulseType = 0;
    float projectorWidth = 0.015625f; // rad
    float receiveWidth = 0.03125f; // rad
    float soundVelocity = 1500.5f;
};

// Sonar settings record, 156 bytes.
inline Body sonarSettings(const Settings &s = {})
{
    Body b(156);
    b.u32(8, s.pingNumber).f32(14, s.frequency).f32(18, s.sampleRate);
    b.f32(22, s.receiverBandwidth).f32(26, s.txPulseWidth).u32(30, s.txPulseType);
    b.f32(82, s.projectorWidth).f32(122, s.receiveWidth).f32(146, s.soundVelocity);
    return b;
}

struct Detection
{
    quint16 descriptor = 0;
    float point = 0.0f; // samples
    float angle = 0.0f; // rad
    quint32 flags = 0;
    quint32 quality = 3;
    float strength = 0.0f;
};

struct RawDetections
{
    quint32 pingNumber = 77;
    quint32 fieldSize = 30;
    quint32 flags = 0;
    float samplingRate = 20000.0f;
    float transmitAngle = 0.0625f; // rad
    std::vector<Detection> detections;
    // Written as the count instead of the number of detections when not 0.
    quint32 countOverride = 0;
};

// Raw detection record: header of 99 bytes, then one field of fieldSize bytes per detection.
inline Body rawDetections(const RawDetections &r)
{
    const quint32 count = r.countOverride ? r.countOverride : quint32(r.detections.size());
    Body b(int(99 + r.detections.size() * r.fieldSize));
    b.u32(8, r.pingNumber).u32(14, count).u32(18, r.fieldSize);
    b.u32(23, r.flags).f32(27, r.samplingRate).f32(31, r.transmitAngle);
    for (std::size_t j = 0; j < r.detections.size(); ++j) {
        const Detection &d = r.detections[j];
        const int at = int(99 + j * r.fieldSize);
        b.u16(at, d.descriptor).f32(at + 2, d.point).f32(at + 6, d.angle);
        b.u32(at + 10, d.flags).u32(at + 14, d.quality);
        if (r.fieldSize >= 26)
            b.f32(at + 22, d.strength);
    }
    return b;
}

struct SnippetBeam
{
    quint16 descriptor = 0;
    quint32 start = 0;
    quint32 detection = 0;
    quint32 end = 0;
    std::vector<quint32> samples; // as many as the record says: end - start + 1, or 1
};

// Snippet record: beam count at 14, error flag at 16, flags at 18, descriptors from 46,
// then the samples of 16 bits (or 32 with flags bit 0).
inline Body snippets(
    quint32 pingNumber, quint32 flags, const std::vector<SnippetBeam> &beams, quint8 errorFlag = 0)
{
    Body b(46);
    b.u32(8, pingNumber).u16(14, quint16(beams.size())).u8(16, errorFlag).u32(18, flags);
    int at = 46;
    for (const SnippetBeam &beam : beams) {
        b.u16(at, beam.descriptor).u32(at + 2, beam.start).u32(at + 6, beam.detection);
        b.u32(at + 10, beam.end);
        at += 14;
    }
    const bool wide = flags & 1u;
    for (const SnippetBeam &beam : beams) {
        for (quint32 v : beam.samples) {
            if (wide) {
                b.u32(at, v);
                at += 4;
            } else {
                b.u16(at, quint16(v));
                at += 2;
            }
        }
    }
    return b;
}

// Calibrated snippet record: beam count at 14, descriptors from 49, float samples.
inline Body calibratedSnippets(quint32 pingNumber, const std::vector<SnippetBeam> &beams,
    const std::vector<std::vector<float>> &samples)
{
    Body b(49);
    b.u32(8, pingNumber).u16(14, quint16(beams.size()));
    int at = 49;
    for (const SnippetBeam &beam : beams) {
        b.u16(at, beam.descriptor).u32(at + 2, beam.start).u32(at + 6, beam.detection);
        b.u32(at + 10, beam.end);
        at += 14;
    }
    for (const std::vector<float> &beamSamples : samples) {
        for (float v : beamSamples) {
            b.f32(at, v);
            at += 4;
        }
    }
    return b;
}

// Echosounder header record: 164 bytes of data.
inline Body t20Header(
    quint32 pingNumber, float txFrequency, float draft = 0.0f, float draftOffset = 0.0f)
{
    Body b(164);
    b.u32(0, pingNumber).f32(16, txFrequency).f32(156, draft).f32(160, draftOffset);
    return b;
}

inline Tvl::SurveyConfig::Devices::DecodeResult decode(
    Tvl::SurveyConfig::Devices::IDecoder &decoder, const QByteArray &bytes,
    double timeTag = 1000.25, qint32 deviceId = 9)
{
    Tvl::SurveyConfig::Devices::DecoderPacket packet;
    packet.deviceId = deviceId;
    packet.timeTag = timeTag;
    packet.readTime = 3.5;
    packet.bytes = bytes.constData();
    packet.byteCount = int(bytes.size());
    return decoder.decode(packet);
}

} // namespace Records7k
