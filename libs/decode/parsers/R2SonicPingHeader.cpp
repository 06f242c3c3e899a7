/*
 * Copies fixed-offset fields of a section body into a ping header record, with the section's name,
 * body pointer and length checked first because the copying itself tests nothing.
 */
#include "decode/parsers/R2SonicPingHeader.h"

#include "util/ByteReader.h"

namespace Tvl::Decode {

R2SonicPingHeader r2SonicPingHeaderFromBody(const char *body)
{
    Util::ByteReader reader(body, r2SonicPingHeaderBodySize, QSysInfo::BigEndian);
    R2SonicPingHeader header;
    // Offsets count from the start of the body, after the four head bytes; the seeks step over
    // words the record does not keep.
    reader.seek(24);
    const quint32 seconds = reader.u32();
    const quint32 nanoseconds = reader.u32();
    header.time = double(seconds) + double(nanoseconds) * 1e-9;
    header.pingNumber = reader.i32();
    reader.seek(40);
    header.soundVelocity = reader.f32();
    header.frequency = reader.f32();
    reader.seek(52);
    header.pulseWidth = reader.f32();
    header.txBeamWidthVertical = reader.f32();
    header.txBeamWidthHorizontal = reader.f32();
    header.txSteeringVertical = reader.f32();
    reader.seek(80);
    header.sampleRate = reader.f32();
    // This is the last field read and it sets the size limit: 110 + 2 bytes = 112, the body size a
    // header needs.
    reader.seek(110);
    header.pointCount = reader.u16();
    return header;
}

bool readR2SonicPingHeader(const R2SonicSection &section, R2SonicPingHeader &record)
{
    if (section.name != R2SonicSection::nameOf('H', '0') || !section.body
        || section.bodyLength < r2SonicPingHeaderBodySize)
        return false;
    record = r2SonicPingHeaderFromBody(section.body);
    return true;
}

} // namespace Tvl::Decode
