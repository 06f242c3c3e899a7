#pragma once

#include <QString>
#include <QTemporaryDir>

namespace Tvl {
namespace GDALWrapper {

// The files a GDAL driver writes for one output (the file and what it puts beside it). The
// driver writes them into memory; moveIn() then writes each next to the output, checking every
// byte and syncing it, and only when all of them are on the disk renames them over the files of
// an earlier export. Drivers do not all report a write the disk refused (some only lose it at
// close), so a full disk or a failed or cancelled write leaves the earlier files as they were.
class StagedOutput
{
public:
    explicit StagedOutput(const QString &target);
    // Drops what is still held in memory.
    ~StagedOutput();
    StagedOutput(const StagedOutput &) = delete;
    StagedOutput &operator=(const StagedOutput &) = delete;

    // False with errorString() when no folder can be made beside the target (a missing or
    // read-only folder): nothing could be moved in.
    bool isValid() const { return m_written.isValid(); }
    QString errorString() const;
    // Where the driver writes the output: the target's name in the memory folder.
    QString path() const { return m_path; }
    // For a driver whose library writes its files itself and cannot write into memory (it made
    // nothing there): the target's name in the folder beside the target. What it writes there is
    // moved in as it is, unchecked, as such files always were.
    QString folderPath() const;
    bool madeNothing() const;
    // False with the reason (naming the file) when any staged file could not be written whole;
    // then nothing next to the target was replaced.
    bool moveIn(QString *error);

private:
    QString m_target;
    QString m_folder;
    QString m_path;
    // Beside the target, so that the renames stay on one file system.
    QTemporaryDir m_written;
};

} // namespace GDALWrapper
} // namespace Tvl
