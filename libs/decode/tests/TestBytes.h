/*
 * Lets tests read or overwrite a single value at an absolute byte offset. The typed peeks go
 * through one helper that positions a reader, while the patches each position a writer on the
 * caller's array. No position is kept between calls, so they can be made in any order.
 */
#pragma once

#include "util/ByteReader.h"
#include "util/ByteWriter.h"

#include <QByteArray>

// Little-endian peeks and patches of encoded records, for checking layouts by offset.
namespace TestBytes {

// Offsets count from the start of the array; the caller picks one that leaves enough bytes for the
// type read.
inline Tvl::Util::ByteReader at(const QByteArray &bytes, int offset)
{
    Tvl::Util::ByteReader reader(bytes);
    reader.seek(offset);
    return reader;
}

inline quint16 u16(const QByteArray &bytes, int offset)
{
    return at(bytes, offset).u16();
}

inline qint16 i16(const QByteArray &bytes, int offset)
{
    return at(bytes, offset).i16();
}

inline quint32 u32(const QByteArray &bytes, int offset)
{
    return at(bytes, offset).u32();
}

inline qint32 i32(const QByteArray &bytes, int offset)
{
    return at(bytes, offset).i32();
}

inline qint64 i64(const QByteArray &bytes, int offset)
{
    return at(bytes, offset).i64();
}

inline float f32(const QByteArray &bytes, int offset)
{
    return at(bytes, offset).f32();
}

inline double f64(const QByteArray &bytes, int offset)
{
    return at(bytes, offset).f64();
}

// Changes the caller's array itself, which lets a test damage one field of a record that was
// encoded correctly.
inline void putU16(QByteArray &bytes, int offset, quint16 value)
{
    Tvl::Util::ByteWriter writer(bytes);
    writer.seek(offset);
    writer.u16(value);
}

inline void putU32(QByteArray &bytes, int offset, quint32 value)
{
    Tvl::Util::ByteWriter writer(bytes);
    writer.seek(offset);
    writer.u32(value);
}

inline void putI32(QByteArray &bytes, int offset, qint32 value)
{
    Tvl::Util::ByteWriter writer(bytes);
    writer.seek(offset);
    writer.i32(value);
}

inline void putF32(QByteArray &bytes, int offset, float value)
{
    Tvl::Util::ByteWriter writer(bytes);
    writer.seek(offset);
    writer.f32(value);
}

} // namespace TestBytes
