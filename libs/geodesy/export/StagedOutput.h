#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLockFile;

namespace Tvl {
namespace GDALWrapper {

class StagingFolder;

// The files a GDAL driver writes for one output (the file and what it puts beside it). The
// driver writes them into a hidden folder beside the output through a file system that checks
// every write and syncs each file at its close, since drivers do not all report a write the disk
// refused (some only lose it at close). moveIn() then renames them over the files of an earlier
// export only when all of them are whole on the disk, so a full disk or a failed or cancelled
// write leaves the earlier files as they were; and it removes what the earlier dataset had beside
// it that the new one did not write (overviews, statistics, a code page), as a create at the path
// would.
class StagedOutput
{
public:
    explicit StagedOutput(const QString &target);
    // Removes the staged files.
    ~StagedOutput();
    StagedOutput(const StagedOutput &) = delete;
    StagedOutput &operator=(const StagedOutput &) = delete;

    // False with errorString() when no folder can be made to stage in (a missing or read-only
    // folder, and no writable file there to take the output in place): nothing could be moved in.
    bool isValid() const;
    QString errorString() const;
    // Where the driver writes the output: the target's name in the staging folder, through the
    // checking file system.
    QString path() const;
    // For a driver whose library writes its files itself and cannot write through GDAL's files
    // (it made nothing at path()): the target's name in the staging folder. Nothing checks what
    // reaches the disk there (such libraries drop a refused write without a word): the caller
    // reads it back before moveIn().
    QString folderPath() const;
    bool madeNothing() const;
    // For such a library's failure or short file: the disk's reason when the staging folder's
    // disk has less room left than bytes (at least a page), empty otherwise.
    QString noRoomReason(qint64 bytes = 0) const;
    // True once the disk refused a write of a staged file: the output cannot be moved in, and a
    // driver still writing only fills memory (see moveIn() for the reason).
    bool writeRefused() const;
    // False with the reason (naming the file) when any staged file could not be written whole;
    // then nothing next to the target was replaced. Where the folder takes no new entries, the
    // output is copied into the earlier files, which are kept until the new set is whole and put
    // back as they were when a copy fails part way.
    bool moveIn(QString *error);
    // One file made by write at the path it is given (the target's name in a staging folder)
    // and moved in. False with the reason, empty where write gave none.
    static bool writeFile(const QString &target,
        const std::function<bool(const QString &path, QString *error)> &write, QString *error);

private:
    bool stageBeside();
    bool stageElsewhere();
    void lockStaging();
    QStringList stagedEntries() const;
    bool copyInPlace(const QStringList &entries, const QStringList &stale, QString *error);
    QStringList staleFiles(const QStringList &earlier, const QStringList &entries) const;

    QString m_target;
    std::unique_ptr<StagingFolder> m_written;
    // Tells a later export of the same target that this staging folder is in use.
    std::unique_ptr<QLockFile> m_lock;
    // The folder takes no new entries: staged in the temporary folder, then copied into the
    // existing files.
    bool m_inPlace = false;
    QString m_besideError;
};

} // namespace GDALWrapper
} // namespace Tvl
