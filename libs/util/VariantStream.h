#pragma once

class QDataStream;
class QVariant;

namespace Tvl::Util {

// Reads a variant in its stream form, but only of a plain value type: booleans, numbers,
// characters, texts, byte arrays, dates and times, points, sizes, rectangles, lines,
// colours, and lists and maps of such values. Loading any other type from outside bytes
// runs that type's own reader (images, cursors, brushes), and Qt's containers reserve
// whatever count they are given; so another type, a count larger than the bytes left or a
// nesting deeper than MaxDepth marks the stream corrupt instead. False, with an invalid
// value, when nothing plain was read.
bool readPlainVariant(QDataStream &stream, QVariant &value);

// True for the types readPlainVariant reads, containers included.
bool isPlainVariantType(int typeId);

} // namespace Tvl::Util
