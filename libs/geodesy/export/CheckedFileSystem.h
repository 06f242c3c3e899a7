#pragma once

#include <QString>

// A file system for GDAL over the local one that remembers every write the disk refused, since
// drivers do not all report one (some only lose it at close). Files are written through a buffer
// that every handle of the same file sees, and synced at their close.
namespace Tvl::GDALWrapper::CheckedFileSystem {

// The name under which GDAL reaches the local file at the absolute localPath through it.
QString gdalPath(const QString &localPath);
// The reason the disk gave for the first write it refused to a file in folder (at any depth),
// with that file's path relative to folder; empty when it refused none.
QString refusedWrite(const QString &folder, QString *file);
// Puts on the disk what files in folder still open hold back, so that they can be moved whole.
void flush(const QString &folder);
// Drops what is kept of the files in folder.
void forget(const QString &folder);

} // namespace Tvl::GDALWrapper::CheckedFileSystem
