#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

namespace Tvl::Util {

// A new file written beside its path that takes the path's place only when every byte of it has
// reached the disk; a short write, a failed flush or sync, or a cancel leaves the old file byte
// for byte, and errorString() tells why ("No space left on device"). Streams write into it like
// into a QSaveFile; seeking back (to rewrite a header) is allowed.
class FileReplacement : public QIODevice
{
public:
    // Before the rename, the old file is copied to path + ".bak".
    enum Backup { NoBackup, KeepBackup };

    explicit FileReplacement(const QString &path, Backup backup = NoBackup);
    // Drops the new file unless it was committed.
    ~FileReplacement() override;
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    // Write-only; false with errorString() when the temporary file cannot be made.
    bool open(OpenMode mode = WriteOnly) override;
    // Writes out what is held, syncs it and renames it over the path. False, with errorString()
    // (also in error) and the old file kept, when opening, any write or any step here failed.
    bool commit(QString *error = nullptr);
    // For a writer that fails on its own: the old file stays and commit() refuses.
    void cancelWriting();
    // True once a write fell short; commit() then refuses.
    bool failed() const { return !m_failure.isEmpty(); }
    QString fileName() const { return m_file.fileName(); }
    // Of the new file, before any byte is written to it.
    bool setPermissions(QFileDevice::Permissions permissions);

    bool isSequential() const override { return false; }
    qint64 size() const override;
    bool seek(qint64 position) override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool commitOpen();
    bool writeAt(qint64 at, const char *data, qint64 size);
    bool writeOut();
    bool fail(const QString &reason);

    QSaveFile m_file;
    Backup m_backup;
    QByteArray m_held;
    qint64 m_heldAt = 0;
    qint64 m_size = 0;
    QString m_failure;
};

// The bytes as the whole new content of path, through a FileReplacement. False with the reason
// in error and path as it was when they could not all be written.
bool replaceFile(const QString &path, const QByteArray &bytes, QString *error = nullptr,
    FileReplacement::Backup backup = FileReplacement::NoBackup);

// For the new file a save writes beside its path (a QSaveFile's, open): marks it as a save's and
// holds it while it is written, and removes, once per folder and process, the marked new files
// of killed saves there that nobody holds.
void claimReplacementFile(QFileDevice &file);
// Removes the new files that saves killed before their rename left in the folder: those marked as
// a save's that nobody holds; a file of the same pattern without the mark stays.
void removeLeftReplacements(const QString &folder);

// Why a new file at the path cannot be written, in the system's words: its name refused, or a
// page of it (a full disk still takes a name); empty when it can, or when a file is there. The
// file made to tell is removed.
QString newFileRefusal(const QString &path);

// The bytes into an open file and out of its buffer; false with the system's reason when any
// of them was refused.
bool writeWhole(QFileDevice &file, const char *data, qint64 size, QString *reason);
// The bytes at the end of an unbuffered file in one write, all or none: the part the disk took
// is cut off again while it ends the file, so that the next bytes do not run on from it. False
// with the system's reason.
bool appendWhole(QFileDevice &file, const QByteArray &bytes, QString *reason);
// What was written to the file, on the disk; false with the system's reason.
bool syncToDisk(QFileDevice &file, QString *reason);
// Why a write to the file or its flush failed: Qt's reason, or after a write the disk cut short
// (a quota, a disk that filled), for which Qt gives none, the system's answer in errno, which the
// caller cleared before the call.
QString writeFailureReason(const QFileDevice &file, int code);

} // namespace Tvl::Util
