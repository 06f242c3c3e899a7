#pragma once

#include <QString>
#include <QtGlobal>

namespace Tvl::Decode {
class IResultFileReader;
}
namespace Tvl::Sp {
class PointFileCache;
}

// Opens a project's point file with a reader of the caller's own, when the file at its path is
// still the one the project knows there (the edits ask the same of the cache): a file another
// program put in its place or removed is not read, and the cache names it among its changed
// files.
bool openKnownPointFile(Tvl::Decode::IResultFileReader &reader, Tvl::Sp::PointFileCache &cache,
    qint32 fileId, const QString &path);
