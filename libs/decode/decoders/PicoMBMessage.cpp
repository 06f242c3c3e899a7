#include "decode/decoders/PicoMBMessage.h"

#include "util/ByteReader.h"

namespace Tvl::Decode::PicoMBMessage {

namespace {

quint32 identifierOf(const char *bytes, qint64 count)
{
    Util::ByteReader reader(bytes, bytes ? count : 0, QSysInfo::LittleEndian);
    return reader.u32();
}

} // namespace

qint32 recordType(quint32 identifier)
{
    switch (identifier) {
    case bathymetry:
        return 10080;
    case snippets:
        return 10081;
    case waterColumn:
        return 10082;
    case microNavUnit:
        return 10083;
    case microNavExternalPort:
        return 10084;
    case unitStatus:
        return 10085;
    default:
        return 0;
    }
}

qint64 bathymetrySize(quint32 beamCount)
{
    return 36 + 4 * qint64(beamCount) + qint64(beamCount) / 4;
}

bool hasFullSize(const char *bytes, qint64 count)
{
    const quint32 identifier = identifierOf(bytes, count);
    if (identifier == unitStatus)
        return count >= unitStatusSize;
    if (identifier != bathymetry)
        return false;
    Util::ByteReader reader(bytes, count, QSysInfo::LittleEndian);
    reader.seek(24);
    const quint32 beams = reader.u32();
    return reader.ok() && bathymetrySize(beams) <= count;
}

qint64 groupKey(quint32 seconds, quint32 microseconds)
{
    return qint64(seconds % 604800u) * 1000 + qint64(microseconds / 1000u);
}

UnitStatus readUnitStatus(const char *bytes, qint64 count)
{
    UnitStatus status;
    if (identifierOf(bytes, count) != unitStatus || !hasFullSize(bytes, count))
        return status;
    Util::ByteReader reader(bytes, count, QSysInfo::LittleEndian);
    for (quint32 i = 0; i < status.words.size(); ++i) {
        reader.seek(4 + 4 * qint64(i));
        status.words[i] = reader.u32() | ((i + 1) << 28);
    }
    reader.seek(68);
    status.word68 = reader.u32();
    reader.seek(70);
    status.word70 = reader.u16();
    reader.seek(80);
    for (quint8 &b : status.bytes80)
        b = reader.u8();
    status.valid = reader.ok();
    return status;
}

} // namespace Tvl::Decode::PicoMBMessage
