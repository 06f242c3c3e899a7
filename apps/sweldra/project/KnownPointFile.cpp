#include "project/KnownPointFile.h"

#include "decode/files/IResultFileReader.h"
#include "decode/files/ChangedWhileRead.h"
#include "decode/registry/ResultFileReader.h"
#include "decode/sp/PointFileCache.h"

#include <QFile>
#include <QFileInfo>

bool openKnownPointFile(Tvl::Decode::IResultFileReader &reader, Tvl::Sp::PointFileCache &cache,
    qint32 fileId, const QString &path)
{
    if (!reader.open(path)) {
        // Emptied (an interrupted copy) it is cut as a file cut anywhere else is.
        const QFileInfo file(path);
        if (file.isFile() && file.size() == 0) {
            cache.noteCut(path, Tvl::Decode::changedWhileRead(path, 0, QStringLiteral("pings")));
            return false;
        }
        // The reader keeps no reason for a failed open; the system's words, where it has them.
        QFile probe(path);
        cache.noteUnopened(path, probe.open(QIODevice::ReadOnly) ? QString() : probe.errorString());
        return false;
    }
    // Asked after the open: the reader holds what it opened, whatever comes to the path later.
    if (cache.isOpenedFile(fileId))
        return true;
    reader.close();
    return false;
}

bool readToItsEnd(
    Tvl::Decode::ResultFileReader &reader, Tvl::Sp::PointFileCache &cache, const QString &path)
{
    QString error = reader.readError();
    // Named as the cache names a file that ends before a record the index knows.
    if (error.isEmpty() && reader.endedShortAt() >= 0)
        error = Tvl::Decode::changedWhileRead(path, reader.endedShortAt(), QStringLiteral("pings"));
    if (error.isEmpty())
        return true;
    cache.noteCut(path, error);
    return false;
}
