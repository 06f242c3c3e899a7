/*
 * Packs fix results and vehicle positions into fixed-size binary records and reads them back.
 * Encoding zeroes the buffer, writes an eight-byte frame and places the fields at set offsets;
 * decoding checks size, frame and type before it reads a field. Encoder and decoder share no
 * layout table, so a change of order, width or seek in one has to be made in the other. Decoders
 * answer with the length stored in the frame, or 0 when the data is not such a record.
 */
#include "decode/files/TvlResultRecords.h"

#include "decode/files/TvlRecords.h"
#include "util/ByteReader.h"
#include "util/ByteWriter.h"

#include <algorithm>
#include <limits>

namespace Tvl::Decode {

namespace {

// The size is in bytes 0-3 and again in 6-7, the type in byte 4 and the version in byte 5, so a
// body starts at offset 8. The zero fill is needed because resize keeps old bytes and the encoders
// seek past gaps they do not write.
void startFixedRecord(QByteArray &out, int size, int type)
{
    out.resize(size);
    out.fill('\0');
    Util::ByteWriter writer(out);
    writer.u32(static_cast<quint32>(size));
    writer.u8(static_cast<quint8>(type));
    writer.u8(1);
    writer.u16(static_cast<quint16>(size));
}

// Caps the length at the int maximum: 3000000000 comes back as 2147483647 and not as a negative
// number.
int storedLength(quint32 length)
{
    return static_cast<int>(std::min<quint32>(length, std::numeric_limits<int>::max()));
}

} // namespace

void encodeFixRecord(QByteArray &out, const TvlFixRecord &fix)
{
    startFixedRecord(out, tvlFixRecordSize, TvlRecordType::Fix);
    Util::ByteWriter writer(out);
    // The body ends at byte 80 of 128; the remaining 48 bytes stay zero.
    writer.seek(8);
    writer.f64(fix.timeTag);
    writer.f64(fix.time);
    writer.i32(fix.fixFlags);
    writer.f64(fix.actualInterval);
    writer.f64(fix.timeToNext);
    writer.i32(fix.fixValue);
    writer.i32(fix.fixNumber);
    writer.f64(fix.easting);
    writer.f64(fix.northing);
    writer.f64(fix.height);
    writer.i32(fix.fixValue2);
}

int decodeFixRecord(TvlFixRecord &fix, const char *data, qint64 size)
{
    fix = TvlFixRecord();
    TvlRecordFrame frame;
    if (size < tvlFixRecordSize || !readTvlRecordFrame(data, size, frame)
        || frame.type != TvlRecordType::Fix)
        return 0;
    Util::ByteReader reader(data, size);
    reader.seek(8);
    fix.timeTag = reader.f64();
    fix.time = reader.f64();
    fix.fixFlags = reader.i32();
    fix.actualInterval = reader.f64();
    fix.timeToNext = reader.f64();
    fix.fixValue = reader.i32();
    fix.fixNumber = reader.i32();
    fix.easting = reader.f64();
    fix.northing = reader.f64();
    fix.height = reader.f64();
    fix.fixValue2 = reader.i32();
    return storedLength(frame.length);
}

void encodeVehiclePosRecord(QByteArray &out, const TvlVehiclePosRecord &position)
{
    startFixedRecord(out, tvlVehiclePosRecordSize, TvlRecordType::VehiclePos);
    Util::ByteWriter writer(out);
    writer.seek(8);
    // Ids and status keep their low 16 bits, so a status of -1 reads back as 65535.
    writer.u16(static_cast<quint16>(position.vehicleId));
    writer.u16(static_cast<quint16>(position.computationId));
    writer.u16(static_cast<quint16>(position.status));
    writer.seek(16);
    // The id doubles as the presence mark: 0 tells the decoder that there is no reference, and
    // bytes 26 to 45 then stay zero.
    writer.u16(static_cast<quint16>(position.hasReference ? position.referenceId : 0));
    writer.f64(position.time);
    if (position.hasReference) {
        writer.f64(position.referenceEasting);
        writer.f64(position.referenceNorthing);
        writer.f32(static_cast<float>(position.referenceHeight));
    }
    // An absolute seek, since the offset reached so far depends on whether a reference was
    // written.
    writer.seek(58);
    writer.f32(static_cast<float>(position.pitch));
    writer.f32(static_cast<float>(position.roll));
    writer.f32(static_cast<float>(position.gridHeading));
    writer.f32(static_cast<float>(position.heave));
    writer.f32(static_cast<float>(position.hasReference ? position.referenceHeightWL : 0.0));
    writer.f32(static_cast<float>(position.gridConvergence));
    writer.f32(static_cast<float>(position.courseOverGround));
    writer.f32(static_cast<float>(position.speedOverGround));
    writer.f32(static_cast<float>(position.scaleFactorX));
    writer.f32(static_cast<float>(position.scaleFactorY));
    writer.f32(static_cast<float>(position.scaleFactor));
}

int decodeVehiclePosRecord(TvlVehiclePosRecord &position, const char *data, qint64 size)
{
    position = TvlVehiclePosRecord();
    TvlRecordFrame frame;
    if (size < tvlVehiclePosRecordSize || !readTvlRecordFrame(data, size, frame)
        || frame.type != TvlRecordType::VehiclePos)
        return 0;
    // Another version still yields its length, so a caller can step over the record.
    if (frame.version != 1)
        return storedLength(frame.length);
    Util::ByteReader reader(data, size);
    reader.seek(8);
    position.vehicleId = reader.u16();
    position.computationId = reader.u16();
    position.status = reader.u16();
    reader.seek(16);
    const int referenceId = reader.u16();
    position.time = reader.f64();
    // The record stores a single time, so both members get it.
    position.computeTime = position.time;
    const double x = reader.f64();
    const double y = reader.f64();
    const double z = reader.f32();
    reader.seek(58);
    position.pitch = reader.f32();
    position.roll = reader.f32();
    position.gridHeading = reader.f32();
    position.heave = reader.f32();
    // Read even without a reference, to keep the floats after it in step.
    const double heightWL = reader.f32();
    position.gridConvergence = reader.f32();
    position.courseOverGround = reader.f32();
    position.speedOverGround = reader.f32();
    if (referenceId != 0) {
        position.hasReference = true;
        position.referenceId = referenceId;
        position.referenceEasting = x;
        position.referenceNorthing = y;
        position.referenceHeight = z;
        position.referenceHeightWL = heightWL;
    }
    return storedLength(frame.length);
}

} // namespace Tvl::Decode
