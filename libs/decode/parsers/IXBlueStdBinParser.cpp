#include "decode/parsers/IXBlueStdBinParser.h"

#include "util/ByteReader.h"
#include "util/TimeConversion.h"

#include <QDate>

#include <vector>

namespace Tvl::Decode {

namespace {

constexpr qint32 extendedBlockBase = 100;
constexpr qint32 externalBlockBase = 1000;
constexpr double validityTimeUnit = 0.0001;
constexpr qint64 checksumBytes = 4;

struct HeaderLayout
{
    qint32 headerBytes;
    qint32 extendedMaskOffset; // -1: no extended bitmask
    qint32 externalMaskOffset;
    qint32 sizeOffset;
    qint32 timeOffset;
};

bool headerLayout(quint8 version, HeaderLayout &layout)
{
    switch (version) {
    case 2:
        layout = { 21, -1, 7, 11, 13 };
        return true;
    case 3:
    case 4:
        layout = { 25, 7, 11, 15, 17 };
        return true;
    case 5:
        layout = { 27, 7, 11, 17, 19 };
        return true;
    default:
        return false;
    }
}

Util::ByteReader bigEndian(const char *bytes, qint64 count)
{
    return Util::ByteReader(bytes, count, QSysInfo::BigEndian);
}

quint32 u32At(const char *bytes, qint64 offset)
{
    return bigEndian(bytes + offset, 4).u32();
}

float f32At(const char *bytes, qint64 offset)
{
    return bigEndian(bytes + offset, 4).f32();
}

double f64At(const char *bytes, qint64 offset)
{
    return bigEndian(bytes + offset, 8).f64();
}

quint8 u8At(const char *bytes, qint64 offset)
{
    return static_cast<quint8>(bytes[offset]);
}

void appendBlocks(std::vector<qint32> &blocks, quint32 mask, qint32 base)
{
    for (qint32 bit = 0; bit < 32; ++bit)
        if (mask & (quint32(1) << bit))
            blocks.push_back(base + bit);
}

double wrappedLongitude(double longitude)
{
    if (longitude > 180.0)
        return longitude - 360.0;
    if (longitude < -180.0)
        return longitude + 360.0;
    return longitude;
}

} // namespace

qint32 IXBlueStdBinParser::blockSize(qint32 blockId)
{
    switch (blockId) {
    case 13:
    case 17:
    case 18:
    case 20:
        return 4;
    case 1000:
        return 5;
    case 3:
    case 11:
    case 12:
    case 14:
    case 24:
    case 1012:
    case 1013:
        return 8;
    case 0:
    case 1:
    case 4:
    case 5:
    case 6:
    case 9:
    case 10:
    case 16:
    case 19:
    case 21:
    case 22:
    case 23:
    case 25:
    case 27:
    case 28:
    case 29:
    case 30:
    case 100:
    case 101:
    case 102:
    case 103:
    case 104:
    case 1009:
        return 12;
    case 1004:
    case 1005:
        return 13;
    case 2:
    case 8:
    case 15:
    case 26:
    case 106:
        return 16;
    case 7:
    case 105:
        return 21;
    case 1011:
    case 1022:
        return 33;
    case 1010:
    case 1018:
    case 1019:
    case 1020:
    case 1021:
        return 37;
    case 1027:
        return 40;
    case 1014:
    case 1015:
    case 1016:
    case 1017:
        return 41;
    case 1001:
    case 1002:
    case 1003:
        return 46;
    case 1006:
    case 1007:
    case 1008:
        return 49;
    default:
        return 0;
    }
}

bool IXBlueStdBinParser::checksumOk(const char *bytes, qint64 length)
{
    if (!bytes || length < checksumBytes)
        return false;
    quint32 sum = 0;
    for (qint64 i = 0; i < length - checksumBytes; ++i)
        sum += static_cast<quint8>(bytes[i]);
    return sum == u32At(bytes, length - checksumBytes);
}

IXBlueNavRecord IXBlueStdBinParser::parse(const char *bytes, qint64 length)
{
    IXBlueNavRecord record;
    if (!bytes || length < 3 || bytes[0] != 'I' || bytes[1] != 'X')
        return record;
    HeaderLayout layout {};
    if (!headerLayout(u8At(bytes, 2), layout) || length < layout.headerBytes)
        return record;
    Util::ByteReader header = bigEndian(bytes, layout.headerBytes);
    header.seek(layout.sizeOffset);
    if (length < header.u16())
        return record;

    record.valid = true;
    record.checksumOk = checksumOk(bytes, length);
    record.time = u32At(bytes, layout.timeOffset) * validityTimeUnit;

    std::vector<qint32> blocks;
    appendBlocks(blocks, u32At(bytes, 3), 0);
    if (layout.extendedMaskOffset >= 0)
        appendBlocks(blocks, u32At(bytes, layout.extendedMaskOffset), extendedBlockBase);
    appendBlocks(blocks, u32At(bytes, layout.externalMaskOffset), externalBlockBase);

    qint64 offset = layout.headerBytes;
    for (const qint32 blockId : blocks) {
        const qint64 size = blockSize(blockId);
        if (length - offset < size)
            break;
        decodeBlock(record, blockId, bytes + offset);
        offset += size;
    }
    return record;
}

void IXBlueStdBinParser::decodeBlock(IXBlueNavRecord &record, qint32 blockId, const char *block)
{
    switch (blockId) {
    case 0:
        record.attitudeValid = true;
        record.heading = f32At(block, 0);
        record.roll = f32At(block, 4);
        record.pitch = f32At(block, 8);
        break;
    case 1:
        record.attitudeSdValid = true;
        record.headingSd = f32At(block, 0);
        record.rollSd = f32At(block, 4);
        record.pitchSd = f32At(block, 8);
        break;
    case 2:
        record.heaveValid = true;
        record.heaveNoFilter = f32At(block, 0);
        record.heave = f32At(block, 4);
        break;
    case 3: {
        const double time = u32At(block, 0) * validityTimeUnit;
        record.smartHeaveDelayed = time != record.time;
        record.smartHeaveTime = time;
        record.smartHeave = f32At(block, 4);
        // A delayed value would put an old heave at the telegram's time.
        if (!record.smartHeaveDelayed)
            record.heave = record.smartHeave;
        break;
    }
    case 7:
        record.positionValid = true;
        record.latitude = f64At(block, 0);
        record.longitude = wrappedLongitude(f64At(block, 8));
        record.altitudeIsGeoidal = u8At(block, 16) == 0;
        record.altitude = f32At(block, 17);
        break;
    case 8:
        record.positionSdValid = true;
        record.northSd = f32At(block, 0);
        record.eastSd = f32At(block, 4);
        record.altitudeSd = f32At(block, 12);
        break;
    case 13: {
        const qint32 day = u8At(block, 0);
        const qint32 month = u8At(block, 1);
        const qint32 year = bigEndian(block + 2, 2).u16();
        // A date the device has not set yet (zeros) would give a nonsense absolute time.
        if (!QDate::isValid(year, month, day))
            break;
        record.time = Util::secondsFromDateAndTimeOfDay(year, month, day, record.time);
        record.smartHeaveTime
            = Util::secondsFromDateAndTimeOfDay(year, month, day, record.smartHeaveTime);
        record.dateValid = true;
        break;
    }
    case 15: {
        const quint32 word = u32At(block, 0);
        if (word & 0x2U)
            record.insStatus = 1;
        else if (word & 0x1U)
            record.insStatus = 2 + ((word >> 4) & 0x1U);
        else
            record.insStatus = 0;
        break;
    }
    case 1001:
    case 1002:
    case 1003:
        decodeGnss(record, block);
        break;
    default:
        break;
    }
}

void IXBlueStdBinParser::decodeGnss(IXBlueNavRecord &record, const char *block)
{
    const quint8 slot = u8At(block, 4);
    if (slot >= IXBlueNavRecord::gnssSlotCount)
        return;
    IXBlueNavRecord::Gnss &gnss = record.gnss[slot];
    gnss.gnssId = slot;
    gnss.time = u32At(block, 0) * validityTimeUnit;
    gnss.valid = gnss.time != 0.0;
    gnss.latitude = f64At(block, 6);
    gnss.longitude = f64At(block, 14);
    gnss.geoidSeparation = f32At(block, 42);
    gnss.height = double(f32At(block, 22)) + double(gnss.geoidSeparation);
    gnss.quality = u8At(block, 5);
    gnss.latitudeSd = f32At(block, 26);
    gnss.longitudeSd = f32At(block, 30);
    gnss.altitudeSd = f32At(block, 34);
    m_lastGeoidSeparation = gnss.geoidSeparation;
}

} // namespace Tvl::Decode
