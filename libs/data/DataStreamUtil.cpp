/*
 * Helpers for reading and writing data items on a QDataStream: a plausibility check for counts, a
 * corruption mark, and fixed encodings for floats and times.
 */
#include "data/DataStreamUtil.h"

#include "util/TimeStamp.h"

#include <QIODevice>

#include <cstring>

namespace Tvl::Data {

bool countFitsInStream(const QDataStream &stream, qint32 count, qint64 minBytesEach)
{
    if (count < 0)
        return false;
    const QIODevice *device = stream.device();
    if (!device)
        return false;
    // Multiplied in 64 bits so a large count cannot wrap: 1000 records of 8 bytes need 8000 bytes
    // still available.
    return qint64(count) * minBytesEach <= device->bytesAvailable();
}

void markCorrupt(QDataStream &stream)
{
    stream.setStatus(QDataStream::ReadCorruptData);
}

void writeFloat32(QDataStream &stream, float value)
{
    quint32 bits = 0;
    static_assert(sizeof(bits) == sizeof(value), "float must be 32 bits");
    // Copies the bit pattern, so NaN and -0.0 are written as they are.
    std::memcpy(&bits, &value, sizeof(bits));
    stream << bits;
}

float readFloat32(QDataStream &stream)
{
    quint32 bits = 0;
    stream >> bits;
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

void writeTime(QDataStream &stream, const Util::TimeStamp &time)
{
    stream << time.seconds();
}

void readTime(QDataStream &stream, Util::TimeStamp &time)
{
    double seconds = 0.0;
    stream >> seconds;
    // A failed read also leaves 0.0 and so clears the stamp.
    if (seconds == 0.0)
        time.clear();
    else
        time.set(seconds);
}

} // namespace Tvl::Data
