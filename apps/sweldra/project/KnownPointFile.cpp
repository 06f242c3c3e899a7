#include "project/KnownPointFile.h"

#include "decode/files/IResultFileReader.h"
#include "decode/sp/PointFileCache.h"

bool openKnownPointFile(Tvl::Decode::IResultFileReader &reader, Tvl::Sp::PointFileCache &cache,
    qint32 fileId, const QString &path)
{
    if (!reader.open(path)) {
        cache.noteUnopened(path, reader.readError());
        return false;
    }
    // Asked after the open: the reader holds what it opened, whatever comes to the path later.
    if (cache.isOpenedFile(fileId))
        return true;
    reader.close();
    return false;
}

bool readToItsEnd(
    Tvl::Decode::IResultFileReader &reader, Tvl::Sp::PointFileCache &cache, const QString &path)
{
    const QString error = reader.readError();
    if (error.isEmpty())
        return true;
    cache.noteCut(path, error);
    return false;
}
