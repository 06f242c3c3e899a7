#include "decode/decoders/Record7k.h"

#include "decode/parsers/WholeNumber.h"

namespace Tvl::Decode {

namespace {

constexpr qint64 networkFrameSizeOffset = 12;
constexpr qint64 frameSizeOffset = 8;
constexpr qint64 frameTimeOffset = 20;
constexpr qint64 frameRecordTypeOffset = 32;
constexpr qint64 frameEnumeratorOffset = 42;
constexpr double radiansToDegrees = 57.29577951308232;

// Days from 1970-01-01 to 1 January of the year in the proleptic Gregorian calendar.
qint64 daysToFirstJanuary(qint64 year)
{
    // Counted from 1 March so that the leap day ends a year.
    const qint64 y = year - 1;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yearOfEra = y - era * 400;
    const qint64 dayOfYear = 306; // 1 January from 1 March
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

} // namespace

Util::ByteReader Record7k::body() const
{
    if (size <= frameLength)
        return Util::ByteReader(nullptr, 0);
    return Util::ByteReader(data + frameLength, size - frameLength);
}

bool locateRecord7k(const char *bytes, qint64 count, bool networkFrame, Record7k &record)
{
    record = Record7k();
    const qint64 offset = networkFrame ? Record7k::networkFrameLength : 0;
    if (!bytes || count <= offset + Record7k::frameLength)
        return false;

    Util::ByteReader packet(bytes, count);
    packet.seek(networkFrame ? networkFrameSizeOffset : offset + frameSizeOffset);
    const quint32 declaredSize = packet.u32();
    if (!packet.ok() || qint64(declaredSize) > count)
        return false;

    Util::ByteReader frame(bytes + offset, count - offset);
    frame.seek(frameSizeOffset);
    record.frameSize = frame.u32();
    frame.seek(frameTimeOffset);
    const quint16 year = frame.u16();
    const quint16 day = frame.u16();
    const float seconds = frame.f32();
    const quint8 hours = frame.u8();
    const quint8 minutes = frame.u8();
    frame.seek(frameRecordTypeOffset);
    record.recordType = frame.u32();
    frame.seek(frameEnumeratorOffset);
    record.systemEnumerator = frame.u16();
    if (!frame.ok())
        return false;

    record.data = bytes + offset;
    record.size = count - offset;
    record.time = seconds7k(year, day, hours, minutes, seconds);
    return true;
}

double seconds7k(quint16 year, quint16 dayOfYear, quint8 hours, quint8 minutes, float seconds)
{
    if (year == 0 && dayOfYear == 0 && hours == 0 && minutes == 0 && seconds == 0.0f)
        return 0.0;
    const qint64 days = daysToFirstJanuary(year) + qint64(dayOfYear) - 1;
    const qint64 wholeSeconds = days * 86400 + qint64(hours) * 3600 + qint64(minutes) * 60;
    return double(wholeSeconds) + double(seconds);
}

double degrees7k(double radians)
{
    return radians * radiansToDegrees;
}

qint32 truncated7k(double value)
{
    return truncatedToInt32(value);
}

qint32 rounded7k(double value)
{
    return truncated7k(value + 0.5);
}

} // namespace Tvl::Decode
