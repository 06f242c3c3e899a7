#include "decode/files/TvlRecords.h"

#include "util/ByteReader.h"
#include "util/ByteWriter.h"

namespace Tvl::Decode {

namespace {

void startRecord(QByteArray &out, int fixedSize, qint64 totalLength, int type, int version)
{
    out.resize(fixedSize);
    out.fill('\0');
    Util::ByteWriter writer(out);
    writer.u32(static_cast<quint32>(totalLength));
    writer.u8(static_cast<quint8>(type));
    writer.u8(static_cast<quint8>(version));
    writer.u16(static_cast<quint16>(fixedSize));
}

} // namespace

bool readTvlRecordFrame(const char *data, qint64 size, TvlRecordFrame &frame)
{
    Util::ByteReader reader(data, size);
    if (!reader.canRead(tvlRecordFrameSize))
        return false;
    frame.length = reader.u32();
    frame.type = reader.u8();
    frame.version = reader.u8();
    frame.headerSize = reader.u16();
    return true;
}

bool readCompleteTvlRecordFrame(const char *data, qint64 size, TvlRecordFrame &frame)
{
    return readTvlRecordFrame(data, size, frame) && frame.length >= tvlRecordFrameSize
        && frame.length <= size;
}

int tvlMinimumRecordSize(int type)
{
    switch (type) {
    case TvlRecordType::Ping:
        return 94;
    case TvlRecordType::RawPacket:
        return tvlRawPacketHeaderSize;
    case TvlRecordType::DataBlock:
        return tvlDataBlockHeaderSize;
    case TvlRecordType::Line:
        return 312;
    case TvlRecordType::Clock:
        return tvlClockHeaderSize;
    case TvlRecordType::State:
        return tvlStateRecordSize;
    case TvlRecordType::Fix:
        return 128;
    case TvlRecordType::VehiclePos:
        return 110;
    case TvlRecordType::DelayedHeave:
        return tvlDelayedHeaveRecordSize;
    default:
        return tvlRecordFrameSize;
    }
}

void encodeTvlRawPacketHeader(QByteArray &out, const TvlRawPacketHeader &header, qint64 payloadSize)
{
    startRecord(out, tvlRawPacketHeaderSize, tvlRawPacketHeaderSize + payloadSize,
        TvlRecordType::RawPacket, 1);
    Util::ByteWriter writer(out);
    writer.seek(8);
    writer.u16(static_cast<quint16>(header.deviceId));
    writer.u16(static_cast<quint16>(header.messageId));
    writer.u16(static_cast<quint16>(header.decoderKind));
    writer.f64(header.timeTag);
    writer.f64(header.readTime);
}

void encodeTvlDataBlockHeader(QByteArray &out, const TvlDataBlockHeader &header, qint64 payloadSize)
{
    startRecord(out, tvlDataBlockHeaderSize, tvlDataBlockHeaderSize + payloadSize,
        TvlRecordType::DataBlock, 1);
    Util::ByteWriter writer(out);
    writer.seek(8);
    writer.i32(header.blockId);
    writer.f64(header.time);
    writer.u8(static_cast<quint8>(header.blockKind));
}

void encodeTvlClockHeader(QByteArray &out, const TvlClockHeader &header, qint64 payloadSize)
{
    startRecord(out, tvlClockHeaderSize, tvlClockHeaderSize + payloadSize, TvlRecordType::Clock, 0);
    Util::ByteWriter writer(out);
    writer.seek(8);
    writer.i32(header.event);
    writer.f64(header.secondsSinceStartup);
    writer.f64(header.clockTime);
}

void encodeTvlStateRecord(QByteArray &out, const TvlStateRecord &record)
{
    startRecord(out, tvlStateRecordSize, tvlStateRecordSize, TvlRecordType::State, 1);
    Util::ByteWriter writer(out);
    writer.seek(8);
    writer.i32(record.state);
    writer.f64(record.secondsSinceStartup);
    writer.f64(record.clockTime);
    writer.i32(record.fileCounter);
    writer.i32(record.sequenceNumber);
    writer.i32(record.mode);
    writer.f32(record.valueA);
    writer.f32(record.valueB);
}

void encodeTvlDelayedHeaveRecord(QByteArray &out, const TvlDelayedHeaveRecord &record)
{
    startRecord(
        out, tvlDelayedHeaveRecordSize, tvlDelayedHeaveRecordSize, TvlRecordType::DelayedHeave, 1);
    Util::ByteWriter writer(out);
    writer.seek(8);
    writer.i16(static_cast<qint16>(record.sourceId));
    writer.f64(record.time);
    writer.f32(record.value18);
    writer.f32(record.delayedHeave);
    writer.f32(record.value26);
}

bool decodeTvlRawPacketHeader(const char *data, qint64 size, TvlRawPacketHeader &header)
{
    if (data == nullptr || size < tvlRawPacketHeaderSize)
        return false;
    Util::ByteReader reader(data, size);
    reader.seek(8);
    header.deviceId = reader.u16();
    header.messageId = reader.u16();
    header.decoderKind = reader.u16();
    header.timeTag = reader.f64();
    header.readTime = reader.f64();
    return true;
}

bool decodeTvlDataBlockHeader(const char *data, qint64 size, TvlDataBlockHeader &header)
{
    if (data == nullptr || size < tvlDataBlockHeaderSize)
        return false;
    Util::ByteReader reader(data, size);
    reader.seek(8);
    header.blockId = reader.i32();
    header.time = reader.f64();
    header.blockKind = reader.u8();
    return true;
}

bool decodeTvlClockHeader(const char *data, qint64 size, TvlClockHeader &header)
{
    if (data == nullptr || size < tvlClockHeaderSize)
        return false;
    Util::ByteReader reader(data, size);
    reader.seek(8);
    header.event = reader.i32();
    header.secondsSinceStartup = reader.f64();
    header.clockTime = reader.f64();
    return true;
}

bool decodeTvlStateRecord(const char *data, qint64 size, TvlStateRecord &record)
{
    if (data == nullptr || size < tvlStateRecordSize)
        return false;
    Util::ByteReader reader(data, size);
    reader.seek(8);
    record.state = reader.i32();
    record.secondsSinceStartup = reader.f64();
    record.clockTime = reader.f64();
    record.fileCounter = reader.i32();
    record.sequenceNumber = reader.i32();
    record.mode = reader.i32();
    record.valueA = reader.f32();
    record.valueB = reader.f32();
    return true;
}

bool decodeTvlDelayedHeaveRecord(const char *data, qint64 size, TvlDelayedHeaveRecord &record)
{
    if (data == nullptr || size < tvlDelayedHeaveRecordSize)
        return false;
    Util::ByteReader reader(data, size);
    reader.seek(8);
    record.sourceId = reader.i16();
    record.time = reader.f64();
    record.value18 = reader.f32();
    record.delayedHeave = reader.f32();
    record.value26 = reader.f32();
    return true;
}

} // namespace Tvl::Decode
