#pragma once

#include "store/Index.h"

#include <QString>
#include <QtGlobal>

namespace Tvl::Decode {
class IResultFileReader;
class ResultFileReader;
}
namespace Tvl::Sp {
class PointFileCache;
}

// Opens a project's point file with a reader of the caller's own, when the file at its path is
// still the one the project knows there (the edits ask the same of the cache): a file another
// program put in its place or removed is not read, and the cache notes it among its unread
// files, as it does one that does not open.
bool openKnownPointFile(Tvl::Decode::IResultFileReader &reader, Tvl::Sp::PointFileCache &cache,
    qint32 fileId, const QString &path);
// After the reading: whether the reader got to the file's end; a file cut shorter, while read or
// inside a record before it was opened, is noted in the cache. So is one that ends before the end
// of a record the entry's spatial index knows, and one whose entry holds points and that ends
// where its pings begin.
bool readToItsEnd(Tvl::Decode::ResultFileReader &reader, Tvl::Sp::PointFileCache &cache,
    const Tvl::Sp::Index &index, Tvl::Sp::Index::const_iterator entry);
