#include "decode/files/CodecFau.h"

#include "data/results/PingResult.h"
#include "decode/files/FileHeaderInfo.h"
#include "decode/files/FileTypes.h"
#include "util/ByteReader.h"
#include "util/ByteWriter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace Tvl::Decode {

namespace {

constexpr int checkedRecords = 5;
constexpr double depthLimit = 45000.0;
constexpr quint8 rejectedBit = 0x80;
constexpr char asciiSignature[] = "fau__uaf";
constexpr char utf16Signature[] = { 'f', 0, 'a', 0, 'u', 0, '_', 0 };

QSysInfo::Endian orderOf(bool bigEndian)
{
    return bigEndian ? QSysInfo::BigEndian : QSysInfo::LittleEndian;
}

bool isRejected(const Data::PingBeam &beam)
{
    return beam.flags & 0x01;
}

qint32 roundToInt(double value)
{
    return qint32(std::clamp(std::round(value), double(INT_MIN), double(INT_MAX)));
}

} // namespace

CodecFau::~CodecFau() = default;

int CodecFau::fileType() const
{
    return FileType::Fau;
}

int CodecFau::contentKind(const QString &) const
{
    return PointsByTime;
}

bool CodecFau::formatOptionFlag() const
{
    return true;
}

bool CodecFau::hasSystemHeads() const
{
    return false;
}

int CodecFau::headerSize(bool withHeader) const
{
    return withHeader ? 0 : fileHeaderSize;
}

bool CodecFau::isPlausible(const char *record) const
{
    Util::ByteReader reader(record, recordSize, orderOf(m_bigEndian));
    reader.skip(8);
    const double depth = reader.i32() / 100.0;
    const qint32 seconds = reader.i32();
    reader.seek(23);
    const double time = seconds + reader.u8() / 100.0;
    return time >= 0.0 && depth >= -depthLimit && depth <= depthLimit;
}

void CodecFau::decodeHeader(FileHeaderInfo &info, const char *data, qint64 size)
{
    info = FileHeaderInfo();
    if (!data || size < fileHeaderSize)
        return;
    if (std::memcmp(data, asciiSignature, 8) == 0 || std::memcmp(data, utf16Signature, 8) == 0) {
        m_bigEndian = false;
        info.headerSize = fileHeaderSize;
        return;
    }
    for (int i = 0; i < checkedRecords; ++i) {
        if (!isPlausible(data + i * recordSize)) {
            m_bigEndian = !m_bigEndian;
            break;
        }
    }
}

void CodecFau::decodeRecord(Data::PingBeam &beam, int beamNumber, const char *record) const
{
    Util::ByteReader reader(record, recordSize, orderOf(m_bigEndian));
    const qint32 northing = reader.i32();
    const qint32 easting = reader.i32();
    const qint32 depth = reader.i32();
    const qint32 seconds = reader.i32();
    const qint16 angle = reader.i16();
    reader.skip(2);
    const quint8 bits = reader.u8();
    const qint8 intensity = reader.i8();
    reader.skip(1);
    const quint8 hundredths = reader.u8();

    beam.intensity = float(intensity);
    beam.beamNumber = beamNumber;
    beam.value16 = qint16(bits & 0x0F);
    beam.easting = easting / 100.0;
    beam.northing = northing / 100.0;
    // In double before the sign change: the lowest int32 has no negative.
    beam.height = -double(depth) / 100.0;
    beam.verticalCorrection = 0.0f;
    beam.beamAngle = float(angle / 100.0);
    beam.time = seconds + hundredths / 100.0;
    beam.flags = (bits & rejectedBit) ? 0x03 : 0x00;
}

int CodecFau::decodePoint(Data::PingBeam &beam, QString &, qint64, const char *data, qint64 size)
{
    if (!data || size < recordSize)
        return 0;
    decodeRecord(beam, 0, data);
    return recordSize;
}

int CodecFau::decodePing(Data::PingResult &ping, const char *data, qint64 size)
{
    if (!data || size < recordSize)
        return 0;
    const qint64 count = size / recordSize;
    ping.beams.assign(size_t(count), Data::PingBeam());
    for (qint64 i = 0; i < count; ++i)
        decodeRecord(ping.beams[size_t(i)], int(i + 1), data + i * recordSize);
    ping.time = ping.beams.empty() ? 0.0 : ping.beams.front().time;
    markPingContent(ping);
    ping.deriveReferenceFromBeams();
    ping.updateBeamsFromHeader();
    return int(std::min<qint64>(size, INT_MAX));
}

bool CodecFau::markPingContent(Data::PingResult &ping)
{
    ping.flags |= 0x20 | 0x40;
    if (ping.beams.empty())
        return true;
    const auto [low, high] = std::minmax_element(ping.beams.begin(), ping.beams.end(),
        [](const Data::PingBeam &a, const Data::PingBeam &b) { return a.beamAngle < b.beamAngle; });
    // Angles stored in tenths of their value and the other way round.
    if (std::fabs(low->beamAngle) < 9.0f && std::fabs(high->beamAngle) < 9.0f) {
        for (Data::PingBeam &beam : ping.beams)
            beam.beamAngle *= -10.0f;
    }
    return true;
}

void CodecFau::encodePing(QByteArray &bytes, const Data::PingResult &ping, int mode)
{
    const int count = int(ping.beams.size());
    bytes.resize(count * recordSize);
    if (count == 0)
        return;

    if (mode == patchMode) {
        const bool pingCorrections = ping.flags & 0x01;
        Util::ByteWriter writer(bytes, orderOf(m_bigEndian));
        for (int i = 0; i < count; ++i) {
            const Data::PingBeam &beam = ping.beams[size_t(i)];
            const int record = i * recordSize;
            if ((beam.flags & 0x10) || pingCorrections) {
                writer.seek(record + 8);
                writer.i32(roundToInt(Data::getBeamZ(beam) * -100.0));
            }
            char &bits = bytes.data()[record + 20];
            bits = char(
                isRejected(beam) ? (quint8(bits) | rejectedBit) : (quint8(bits) & ~rejectedBit));
        }
        return;
    }

    bytes.fill('\0');
    Util::ByteWriter writer(bytes, orderOf(m_bigEndian));
    int written = 0;
    for (const Data::PingBeam &beam : ping.beams) {
        const bool wanted = isRejected(beam) ? (mode & RejectedBeams) : (mode & AcceptedBeams);
        if (!wanted)
            continue;
        writer.seek(written * recordSize);
        writer.i32(roundToInt(beam.northing * 100.0));
        writer.i32(roundToInt(beam.easting * 100.0));
        writer.i32(roundToInt(Data::getBeamZ(beam) * -100.0));
        const double seconds = std::floor(beam.time);
        writer.i32(qint32(std::clamp(seconds, double(INT_MIN), double(INT_MAX))));
        writer.i16(qint16(std::clamp(std::round(beam.beamAngle * 100.0), -32768.0, 32767.0)));
        writer.zeros(2);
        writer.u8(quint8((beam.value16 & 0x7F) | (isRejected(beam) ? rejectedBit : 0)));
        writer.i8(qint8(std::clamp(std::trunc(double(beam.intensity)), -128.0, 127.0)));
        writer.u8(0);
        writer.u8(quint8(std::floor((beam.time - seconds) * 100.0)));
        ++written;
    }
    bytes.resize(written * recordSize);
}

} // namespace Tvl::Decode
