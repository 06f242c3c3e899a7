#pragma once

#include <QDataStream>
#include <QtGlobal>

namespace Tvl::Util {
class TimeStamp;
}

namespace Tvl::Data {

// True when a count read from a stream is not negative and its records of at least
// minBytesEach bytes could still be in the stream's device. Counts come from files, the
// bus or the remote link and must not be allocated unchecked.
bool countFitsInStream(const QDataStream &stream, qint32 count, qint64 minBytesEach);

// Marks the stream as corrupt so that whoever embeds the item sees the failure too.
void markCorrupt(QDataStream &stream);

// A float as 4 bytes in the stream's byte order, whatever its floating-point precision.
void writeFloat32(QDataStream &stream, float value);
float readFloat32(QDataStream &stream);

// Times are stored as seconds with 0.0 for an invalid stamp; 0.0 reads back as invalid.
void writeTime(QDataStream &stream, const Util::TimeStamp &time);
void readTime(QDataStream &stream, Util::TimeStamp &time);

} // namespace Tvl::Data
