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

bool readToItsEnd(Tvl::Decode::ResultFileReader &reader, Tvl::Sp::PointFileCache &cache,
    const Tvl::Sp::Index &index, Tvl::Sp::Index::const_iterator entry)
{
    const QString path = index.getFilePath(entry);
    QString error = reader.readError();
    // Copies keep no count of their pings in the header: the index's count tells a header alone
    // (a copy stopped there) from an empty file.
    qint64 cutAt = reader.endedShortAt();
    if (cutAt < 0 && entry->second.pointCount > 0)
        cutAt = reader.endsBeforeItsPings();
    // A copy stopped between two records reads as whole: it ends before a record the index
    // knows. The project's writers keep the spatial index as the file's records stand; a
    // project without one keeps the checks above.
    if (error.isEmpty() && cutAt < 0 && reader.fileSize() < index.knownRecordsEnd(entry))
        cutAt = reader.fileSize();
    // Named as the cache names a file that ends before a record the index knows.
    if (error.isEmpty() && cutAt >= 0)
        error = Tvl::Decode::changedWhileRead(path, cutAt, QStringLiteral("pings"));
    if (error.isEmpty())
        return true;
    cache.noteCut(path, error);
    return false;
}
