#include "decode/files/CodecTvlResult.h"

#include "data/results/PingResult.h"
#include "decode/files/TvlFileHeader.h"
#include "decode/files/TvlRecords.h"
#include "decode/files/TvlResultRecords.h"
#include "util/ByteReader.h"
#include "util/ByteWriter.h"

#include <QtEndian>
#include <QtMath>

#include <algorithm>
#include <cstring>
#include <limits>

namespace Tvl::Decode {

namespace {

constexpr int fileTypeTvlResult = 1;

struct BlockKind
{
    quint16 pingFlag;
    quint8 type;
    quint8 code;
    int elementSize;
};

// Optional per-beam blocks in the order they follow the beams.
constexpr BlockKind blockKinds[] = {
    { tvlPingIntensityFlag, 2, 7, 4 },
    { tvlPingValue16Flag, 1, 4, 2 },
    { tvlPingValue32Flag, 3, 9, 4 },
    { tvlPingUncertaintyFlag, 4, 10, 8 },
};

quint32 floatBits(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float bitsToFloat(quint32 bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void writeBlockElement(Util::ByteWriter &writer, const BlockKind &kind, const Data::PingBeam &beam)
{
    switch (kind.type) {
    case 2:
        writer.f32(beam.intensity);
        break;
    case 1:
        writer.i16(beam.value16);
        break;
    case 3:
        writer.i32(beam.value32);
        break;
    default:
        writer.f32(beam.thu);
        writer.f32(beam.tvu);
        break;
    }
}

void readBlockElement(Util::ByteReader &reader, const BlockKind &kind, Data::PingBeam &beam)
{
    switch (kind.type) {
    case 2:
        beam.intensity = reader.f32();
        break;
    case 1:
        beam.value16 = reader.i16();
        break;
    case 3:
        beam.value32 = reader.i32();
        break;
    default:
        beam.thu = reader.f32();
        beam.tvu = reader.f32();
        break;
    }
}

const BlockKind *findBlockKind(quint8 type, quint8 code)
{
    for (const BlockKind &kind : blockKinds) {
        if (kind.type == type && kind.code == code)
            return &kind;
    }
    return nullptr;
}

int clampToInt(qint64 value)
{
    return static_cast<int>(std::min<qint64>(value, std::numeric_limits<int>::max()));
}

// No record of these files comes near this length: a longer one is damaged, and a reader
// never holds more for one record.
constexpr qint64 largestRecord = 64 * 1024 * 1024;
// The largest per-beam element of the blocks above (the uncertainty pair).
constexpr qint64 largestBlockElement = 8;
// Where the beam and block counts and the beam and block sizes of a ping record lie.
constexpr int beamCountAt = 22;
constexpr int blockCountAt = 80;
constexpr int beamSizeAt = 92;
constexpr int blockHeaderSizeAt = 93;
constexpr int lineVertexCountAt = 42;
// The fields an edit changes: in the ping header and in each beam entry.
constexpr int pingCorrectionAt = 58;
constexpr int pingFlagsAt = 78;
constexpr int beamCorrectionAt = 15;
constexpr int beamFlagsAt = 19;

bool isRecordType(int type)
{
    return type >= TvlRecordType::Ping && type <= TvlRecordType::DelayedHeave;
}

// Whether a ping record may be this long: its beams at least, at most its beams and the
// blocks it announces, each with the largest element for every beam.
bool pingLengthFits(quint32 length, quint32 beamCount, quint32 blockCount)
{
    const qint64 beams = tvlPingHeaderSize + qint64(beamCount) * tvlPingBeamSize;
    if (beams > largestRecord || length < beams)
        return false;
    // Within 64 bits: the beam count is bounded by the check above.
    const qint64 block = tvlPingBlockHeaderSize + largestBlockElement * qint64(beamCount);
    return length <= std::min(largestRecord, beams + qint64(blockCount) * block);
}

// Whether the length of the record at data (at least a ping header) is one its header allows.
bool lengthFits(const char *data)
{
    const quint32 length = qFromLittleEndian<quint32>(data);
    const int type = quint8(data[4]);
    if (type == TvlRecordType::Ping) {
        return pingLengthFits(length, qFromLittleEndian<quint32>(data + beamCountAt),
            qFromLittleEndian<quint32>(data + blockCountAt));
    }
    return isRecordType(type) && length >= quint32(tvlMinimumRecordSize(type))
        && length <= largestRecord;
}

// Whether the record at data (at least a ping header) is one of this codec's result records
// in every field that can be checked without its body.
bool checksOut(const char *data)
{
    TvlRecordFrame frame;
    readTvlRecordFrame(data, tvlPingHeaderSize, frame);
    if (frame.version != 1 || !lengthFits(data))
        return false;
    switch (frame.type) {
    case TvlRecordType::Ping:
        return frame.headerSize == tvlPingHeaderSize && quint8(data[beamSizeAt]) == tvlPingBeamSize
            && quint8(data[blockHeaderSizeAt]) == tvlPingBlockHeaderSize;
    case TvlRecordType::Fix:
        return frame.headerSize == tvlFixRecordSize && frame.length == tvlFixRecordSize;
    case TvlRecordType::VehiclePos:
        return frame.headerSize == tvlVehiclePosRecordSize
            && frame.length == tvlVehiclePosRecordSize;
    case TvlRecordType::Line: {
        const qint32 vertices = qFromLittleEndian<qint32>(data + lineVertexCountAt);
        return frame.headerSize == tvlLineHeaderSize && vertices >= 0
            && frame.length == tvlLineHeaderSize + qint64(vertices) * tvlLineVertexSize;
    }
    default:
        return false;
    }
}

// Bytes from the damaged record at data to the next one that checks out, or to the first
// place where the bytes given are too few to tell.
qint64 distanceToNextRecord(const char *data, qint64 size)
{
    qint64 at = 1;
    for (; at + tvlRecordFrameSize <= size; ++at) {
        const char *record = data + at;
        const int type = quint8(record[4]);
        if (record[5] != 1
            || (type != TvlRecordType::Ping && type != TvlRecordType::Fix
                && type != TvlRecordType::VehiclePos && type != TvlRecordType::Line))
            continue;
        // A candidate too near the end is left to the next call, with more bytes.
        if (size - at < tvlPingHeaderSize || checksOut(record))
            return at;
    }
    return at;
}

// Blocks are read only while they lie wholly inside the record.
void readBlocks(
    Util::ByteReader &reader, quint32 blockCount, qint64 recordLength, Data::PingResult &ping)
{
    qint64 position = reader.position();
    for (quint32 i = 0; i < blockCount; ++i) {
        if (position + tvlPingBlockHeaderSize > recordLength)
            return;
        reader.seek(position);
        const quint32 blockLength = reader.u32();
        const quint8 type = reader.u8();
        const quint8 code = reader.u8();
        const quint32 count = reader.u32();
        if (blockLength < tvlPingBlockHeaderSize || position + blockLength > recordLength)
            return;
        const BlockKind *kind = findBlockKind(type, code);
        if (kind != nullptr
            && tvlPingBlockHeaderSize + qint64(count) * kind->elementSize <= blockLength) {
            reader.seek(position + tvlPingBlockHeaderSize);
            const size_t filled = std::min<size_t>(count, ping.beams.size());
            for (size_t b = 0; b < filled; ++b)
                readBlockElement(reader, *kind, ping.beams[b]);
        }
        position += blockLength;
    }
}

// A correction that is off before and after keeps the bytes stored for it, which reading
// does not keep; one set, changed or switched off takes the ping's value.
bool patchPingRecord(QByteArray &record, const Data::PingResult &ping)
{
    const qint64 beamCount = static_cast<qint64>(ping.beams.size());
    const QByteArray stored = record;
    Util::ByteReader reader(stored);
    const quint32 length = reader.u32();
    const quint8 type = reader.u8();
    reader.seek(beamCountAt);
    if (!reader.ok() || type != TvlRecordType::Ping || length != quint32(record.size())
        || reader.u32() != beamCount
        || tvlPingHeaderSize + beamCount * tvlPingBeamSize > record.size())
        return false;
    reader.seek(pingFlagsAt);
    const quint16 storedFlags = reader.u16();

    Util::ByteWriter writer(record);
    constexpr quint16 correctionFlag = Data::PingResult::FlagApplyCorrections;
    if ((storedFlags | ping.flags) & correctionFlag) {
        writer.seek(pingCorrectionAt);
        writer.f32(ping.verticalCorrection);
        writer.seek(pingFlagsAt);
        writer.u16(quint16((storedFlags & ~correctionFlag) | (ping.flags & correctionFlag)));
    }
    for (qint64 i = 0; i < beamCount; ++i) {
        const Data::PingBeam &beam = ping.beams[static_cast<size_t>(i)];
        const qint64 entry = tvlPingHeaderSize + i * tvlPingBeamSize;
        reader.seek(entry + beamFlagsAt);
        if ((reader.u8() | beam.flags) & tvlBeamCorrectionFlag) {
            writer.seek(entry + beamCorrectionAt);
            writer.f32(beam.verticalCorrection);
        }
        writer.seek(entry + beamFlagsAt);
        writer.u8(beam.flags);
    }
    return true;
}

} // namespace

qint64 pingRecordLength(const Data::PingResult &ping)
{
    const qint64 n = static_cast<qint64>(ping.beams.size());
    qint64 length = tvlPingHeaderSize + tvlPingBeamSize * n;
    for (const BlockKind &kind : blockKinds) {
        if (ping.flags & kind.pingFlag)
            length += tvlPingBlockHeaderSize + kind.elementSize * n;
    }
    return length;
}

qint64 tvlResultRecordStep(const char *data, qint64 size, bool afterDamage)
{
    // Right after damage a record must check out in full: random bytes could otherwise pass
    // for a record of a plausible length and hide the good ones behind it.
    if (afterDamage ? !checksOut(data) : !lengthFits(data))
        return -distanceToNextRecord(data, size);
    return qFromLittleEndian<quint32>(data);
}

CodecTvlResult::~CodecTvlResult() = default;

int CodecTvlResult::fileType() const
{
    return fileTypeTvlResult;
}

int CodecTvlResult::contentKind(const QString &) const
{
    return WholePings;
}

bool CodecTvlResult::formatOptionFlag() const
{
    return false;
}

bool CodecTvlResult::hasSystemHeads() const
{
    return true;
}

bool CodecTvlResult::decodesRecordByRecord() const
{
    return true;
}

bool CodecTvlResult::recordRunsPast(const char *data, qint64 size) const
{
    // Zeros are the reserved tail a mapped writer leaves, no record.
    if (size <= 0 || std::all_of(data, data + size, [](char c) { return c == '\0'; }))
        return false;
    return size < qint64(sizeof(quint32)) || qFromLittleEndian<quint32>(data) > size;
}

int CodecTvlResult::headerSize(bool) const
{
    return TvlFileHeader::size;
}

bool CodecTvlResult::writeFileHeader(
    QByteArray &out, const QString &, qint64, const Math::Rect2D &, double)
{
    TvlFileHeader header;
    header.setProgramVersion();
    TvlFileHeader::encode(TvlFileKind::Result, out, header);
    return out.size() == TvlFileHeader::size;
}

void CodecTvlResult::decodeHeader(FileHeaderInfo &info, const char *data, qint64 size)
{
    // A new file: damage met in another one is forgotten.
    m_afterDamage = false;
    info = FileHeaderInfo();
    info.headerSize = TvlFileHeader::size;
    if (size >= TvlFileHeader::size) {
        const TvlFileHeader header = TvlFileHeader::decode(data, size);
        info.systems = header.systems;
        info.pingCount = header.recordCount;
    }
}

void CodecTvlResult::encodePing(QByteArray &bytes, const Data::PingResult &ping, int mode)
{
    // Encoding anew would round the beams' offsets again and drop their head numbers.
    if (mode == patchMode) {
        if (!patchPingRecord(bytes, ping))
            bytes.clear();
        return;
    }
    constexpr int bothKinds = AcceptedBeams | RejectedBeams;
    if ((mode & bothKinds) != bothKinds) {
        Data::PingResult selected = ping;
        if (!(mode & AcceptedBeams))
            selected.removeAcceptedBeams();
        if (!(mode & RejectedBeams))
            selected.removeRejectedBeams();
        if (selected.beams.empty())
            bytes.clear();
        else
            encodePing(bytes, selected, bothKinds);
        return;
    }
    const qint64 length = pingRecordLength(ping);
    bytes.resize(clampToInt(length));
    bytes.fill('\0');
    Util::ByteWriter writer(bytes);

    quint32 blockCount = 0;
    for (const BlockKind &kind : blockKinds) {
        if (ping.flags & kind.pingFlag)
            ++blockCount;
    }
    const quint32 beamCount = static_cast<quint32>(ping.beams.size());

    writer.u32(static_cast<quint32>(length));
    writer.u8(TvlRecordType::Ping);
    writer.u8(1);
    writer.u16(tvlPingHeaderSize);
    writer.u16(static_cast<quint16>(ping.systemId));
    writer.i32(ping.pingNumber);
    writer.f64(ping.time);
    writer.u32(beamCount);
    writer.f64(ping.tdEasting);
    writer.f64(ping.tdNorthing);
    writer.f64(ping.tdHeight);
    writer.f32(ping.pingValueA);
    writer.f32(ping.pingValueB);
    writer.f32(ping.verticalCorrection);
    writer.f32(static_cast<float>(ping.pitch));
    writer.f32(static_cast<float>(ping.roll));
    writer.f32(static_cast<float>(ping.heading));
    writer.f32(static_cast<float>(ping.heave));
    // The computed-angles mark is not stored: angles are not part of the record.
    writer.u16(ping.flags & 0xFEFF);
    writer.u32(blockCount);
    writer.i32(static_cast<qint32>(ping.recordPosition));
    writer.i32(ping.recordLength);
    writer.u8(tvlPingBeamSize);
    writer.u8(tvlPingBlockHeaderSize);

    for (const Data::PingBeam &beam : ping.beams) {
        writer.u16(static_cast<quint16>(beam.beamNumber));
        writer.u8(beam.headNumber);
        writer.f32(static_cast<float>(beam.easting - ping.tdEasting));
        writer.f32(static_cast<float>(beam.northing - ping.tdNorthing));
        writer.f32(static_cast<float>(beam.height - ping.tdHeight));
        writer.u32(floatBits(beam.verticalCorrection));
        writer.u8(beam.flags);
        // Older files hold 0 here (no class) and older readers step over the byte.
        writer.u8(beam.classification);
    }

    for (const BlockKind &kind : blockKinds) {
        if (!(ping.flags & kind.pingFlag))
            continue;
        writer.u32(
            static_cast<quint32>(tvlPingBlockHeaderSize + kind.elementSize * qint64(beamCount)));
        writer.u8(kind.type);
        writer.u8(kind.code);
        writer.u32(beamCount);
        writer.zeros(8);
        for (const Data::PingBeam &beam : ping.beams)
            writeBlockElement(writer, kind, beam);
    }
}

int CodecTvlResult::decodePing(Data::PingResult &ping, const char *data, qint64 size)
{
    if (data == nullptr || size < tvlPingHeaderSize)
        return 0;
    const qint64 step = tvlResultRecordStep(data, size, m_afterDamage);
    m_afterDamage = step < 0;
    if (step < 0) {
        ping.clear();
        return -clampToInt(-step);
    }
    Util::ByteReader reader(data, size);
    const quint32 length = reader.u32();
    const quint8 type = reader.u8();
    if (type != TvlRecordType::Ping) {
        ping.clear();
        return clampToInt(std::min<qint64>(length, size));
    }
    if (length > size) {
        ping.clear();
        return clampToInt(size);
    }
    // The beams lie inside the record (checked above).
    reader.seek(beamCountAt);
    const quint32 beamCount = reader.u32();

    // The beams' storage stays for the next ping decoded into this one: a reader of a file's
    // pings allocates none per ping.
    std::vector<Data::PingBeam> beams = std::move(ping.beams);
    beams.clear();
    ping.clear();
    ping.beams = std::move(beams);
    reader.seek(8);
    ping.systemId = reader.u16();
    ping.pingNumber = reader.i32();
    ping.time = reader.f64();
    reader.skip(4);
    ping.tdEasting = reader.f64();
    ping.tdNorthing = reader.f64();
    ping.tdHeight = reader.f64();
    ping.pingValueA = reader.f32();
    ping.pingValueB = reader.f32();
    ping.verticalCorrection = reader.f32();
    ping.pitch = reader.f32();
    ping.roll = reader.f32();
    ping.heading = reader.f32();
    ping.heave = reader.f32();
    ping.flags = reader.u16();
    const quint32 blockCount = reader.u32();
    ping.recordPosition = reader.u32();
    ping.recordLength = reader.i32();

    ping.beams.resize(beamCount);
    // Read in place, without a check for each field.
    const char *p = data + tvlPingHeaderSize;
    for (Data::PingBeam &beam : ping.beams) {
        beam.beamNumber = qFromLittleEndian<quint16>(p);
        beam.headNumber = quint8(p[2]);
        beam.easting = ping.tdEasting + bitsToFloat(qFromLittleEndian<quint32>(p + 3));
        beam.northing = ping.tdNorthing + bitsToFloat(qFromLittleEndian<quint32>(p + 7));
        beam.height = ping.tdHeight + bitsToFloat(qFromLittleEndian<quint32>(p + 11));
        const quint32 correction = qFromLittleEndian<quint32>(p + 15);
        beam.flags = quint8(p[19]);
        beam.classification = quint8(p[20]);
        beam.verticalCorrection
            = (beam.flags & tvlBeamCorrectionFlag) ? bitsToFloat(correction) : 0.0f;
        beam.time = ping.time;
        p += tvlPingBeamSize;
    }
    reader.seek(tvlPingHeaderSize + qint64(beamCount) * tvlPingBeamSize);
    readBlocks(reader, blockCount, length, ping);
    ping.updateBeamsFromHeader();
    return clampToInt(length);
}

bool CodecTvlResult::encodeLineRecord(QByteArray &bytes, double time, const PlannedLine &line)
{
    // A line needs two vertices; fewer make an empty line.
    const int vertexCount
        = line.vertices.count() >= 2 ? static_cast<int>(line.vertices.count()) : 0;
    const qint64 length = tvlLineHeaderSize + qint64(tvlLineVertexSize) * vertexCount;
    bytes.resize(clampToInt(length));
    bytes.fill('\0');
    Util::ByteWriter writer(bytes);
    writer.u32(static_cast<quint32>(length));
    writer.u8(TvlRecordType::Line);
    writer.u8(1);
    writer.u16(tvlLineHeaderSize);
    writer.u16(0);
    writer.i32(line.lineId);
    writer.f64(time);
    writer.zeros(4);
    writer.f64(qRadiansToDegrees(line.bearingRadians));
    writer.f64(line.totalLength);
    writer.i32(vertexCount);

    writer.seek(110);
    int nameLength = std::min<int>(line.name.size(), tvlLineNameLength);
    if (nameLength > 0 && nameLength < line.name.size()
        && line.name.at(nameLength - 1).isHighSurrogate())
        --nameLength; // never store half a character
    for (int i = 0; i < nameLength; ++i)
        writer.u16(line.name.at(i).unicode());

    writer.seek(tvlLineHeaderSize);
    for (int i = 0; i < vertexCount; ++i) {
        const Math::Point3D &p = line.vertices.at(static_cast<uint32_t>(i));
        writer.f64(p.x);
        writer.f64(p.y);
        writer.f64(p.z);
        writer.f64(static_cast<size_t>(i) < line.chainages.size()
                ? line.chainages[static_cast<size_t>(i)]
                : 0.0);
        writer.zeros(16);
    }
    return true;
}

void CodecTvlResult::decodeLineRecord(LineRecordInfo &info, const char *data, qint64 size)
{
    info = LineRecordInfo();
    TvlRecordFrame frame;
    if (size <= 7 || !readTvlRecordFrame(data, size, frame) || frame.type != TvlRecordType::Line)
        return;
    info.recordLength = clampToInt(frame.length);
    if (size < frame.length || frame.length < tvlLineHeaderSize)
        return;
    Util::ByteReader reader(data, frame.length);
    reader.seek(8);
    const int value8 = reader.u16();
    const int lineId = reader.i32();
    reader.seek(42);
    const qint32 vertexCount = reader.i32();
    if (vertexCount < 0
        || tvlLineHeaderSize + qint64(vertexCount) * tvlLineVertexSize > frame.length)
        return;

    info.value8 = value8;
    info.lineId = lineId;
    reader.seek(110);
    for (int i = 0; i < tvlLineNameLength; ++i) {
        const quint16 unit = reader.u16();
        if (unit == 0)
            break;
        info.name.append(QChar(unit));
    }
    reader.seek(tvlLineHeaderSize);
    info.chainages.reserve(static_cast<size_t>(vertexCount));
    for (qint32 i = 0; i < vertexCount; ++i) {
        Math::Point3D p;
        p.x = reader.f64();
        p.y = reader.f64();
        p.z = reader.f64();
        info.vertices.addPoint(p);
        info.chainages.push_back(reader.f64());
        reader.skip(16);
    }
    info.valid = true;
}

} // namespace Tvl::Decode
