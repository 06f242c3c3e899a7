#pragma once

#include "math/PolyLine3D.h"

#include <QString>

class QIODevice;

// The area file (magic "TVLPOLY"): a 65-byte header, then per entry a record, its UTF-8 name
// and its points, all little-endian. Version 2 is written; version 1 files are read too.
namespace Tvl::Util {

class IProgress;
class TvlGeometryCollection;

// Replaces the collection's content with the file's entries. True when as many entries were
// read as the header counts; a record whose sizes do not fit the bytes left ends the read.
// On false, error says what of the file was not read.
bool readAreaFile(const QString &path, TvlGeometryCollection &collection,
    IProgress *progress = nullptr, QString *error = nullptr);
bool readAreaFile(QIODevice &device, TvlGeometryCollection &collection, IProgress *progress,
    QString *error = nullptr);

// The file is replaced only when every byte was written; a write error or a stop through the
// progress sink answers false and keeps the previous file.
bool writeAreaFile(const QString &path, const TvlGeometryCollection &collection,
    IProgress *progress = nullptr, QString *error = nullptr);
// False on a write error or a stop.
bool writeAreaFile(QIODevice &device, const TvlGeometryCollection &collection, IProgress *progress);

// The last entry's vertices; false, line untouched, when the file gives no entry.
bool loadPolyLineFromAreaFile(const QString &path, Math::PolyLine3D &line);
// One entry of id 1, named after the current time.
bool savePolyLineToAreaFile(const QString &path, const Math::PolyLine3D &line);

} // namespace Tvl::Util
