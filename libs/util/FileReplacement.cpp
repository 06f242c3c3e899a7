#include "util/FileReplacement.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace Tvl::Util {

namespace {

// Enough to keep small stream writes (XML tokens, records) from costing a system call each.
constexpr int HeldBytes = 64 * 1024;

} // namespace

FileReplacement::FileReplacement(const QString &path, Backup backup)
    : m_file(path)
    , m_backup(backup)
{
}

FileReplacement::~FileReplacement()
{
    cancelWriting();
}

bool FileReplacement::open(OpenMode mode)
{
    if ((mode & ReadOnly) != 0 || (mode & WriteOnly) == 0) {
        setErrorString(QStringLiteral("A replacement file is written only"));
        return false;
    }
    m_failure.clear();
    m_held.clear();
    m_heldAt = 0;
    m_size = 0;
    // Unbuffered: each write out reaches the system at once, so its count is the disk's answer.
    if (!m_file.open(WriteOnly | Unbuffered)) {
        setErrorString(m_file.errorString());
        return false;
    }
    return QIODevice::open(mode | Unbuffered);
}

bool FileReplacement::fail(const QString &reason)
{
    if (m_failure.isEmpty())
        m_failure = reason.isEmpty() ? QStringLiteral("The file could not be written") : reason;
    setErrorString(m_failure);
    return false;
}

bool FileReplacement::writeAt(qint64 at, const char *data, qint64 size)
{
    if (m_file.pos() != at && !m_file.seek(at))
        return fail(m_file.errorString());
    QString reason;
    return writeWhole(m_file, data, size, &reason) || fail(reason);
}

bool FileReplacement::writeOut()
{
    if (m_held.isEmpty())
        return true;
    if (!writeAt(m_heldAt, m_held.constData(), m_held.size()))
        return false;
    m_heldAt += m_held.size();
    m_held.clear();
    return true;
}

qint64 FileReplacement::writeData(const char *data, qint64 size)
{
    if (failed() || !m_file.isOpen())
        return -1;
    const qint64 at = pos();
    const bool follows = at == m_heldAt + m_held.size();
    if ((!follows || m_held.size() + size > HeldBytes) && !writeOut())
        return -1;
    if (m_held.isEmpty())
        m_heldAt = at;
    m_size = std::max(m_size, at + size);
    // A large block goes out as it is, without a copy.
    if (size >= HeldBytes) {
        if (!writeAt(at, data, size))
            return -1;
        m_heldAt = at + size;
        return size;
    }
    m_held.append(data, int(size));
    return size;
}

bool FileReplacement::setPermissions(QFileDevice::Permissions permissions)
{
    return m_file.setPermissions(permissions);
}

qint64 FileReplacement::readData(char *, qint64)
{
    return -1;
}

qint64 FileReplacement::size() const
{
    return m_size;
}

bool FileReplacement::seek(qint64 position)
{
    if (position < 0 || position > m_size)
        return false;
    return QIODevice::seek(position);
}

bool FileReplacement::commit(QString *error)
{
    const bool ok = commitOpen();
    if (!ok && error != nullptr)
        *error = errorString();
    return ok;
}

bool FileReplacement::commitOpen()
{
    if (!m_file.isOpen()) {
        if (errorString().isEmpty() || errorString() == QLatin1String("Unknown error"))
            setErrorString(QStringLiteral("The file was not opened for writing"));
        return false;
    }
    QIODevice::close();
    bool ok = !failed() && writeOut();
    if (ok && m_backup == KeepBackup && QFile::exists(m_file.fileName())) {
        const QString backup = m_file.fileName() + QStringLiteral(".bak");
        QFile::remove(backup);
        if (!QFile::copy(m_file.fileName(), backup))
            ok = fail(QStringLiteral("The backup copy %1 could not be written").arg(backup));
    }
    // The new bytes must be on the disk before the rename makes them the file.
    QString reason;
    if (ok && !syncToDisk(m_file, &reason))
        ok = fail(reason);
    if (!ok) {
        m_file.cancelWriting();
        m_file.commit();
        return false;
    }
    if (!m_file.commit())
        return fail(m_file.errorString());
    return true;
}

void FileReplacement::cancelWriting()
{
    if (!m_file.isOpen())
        return;
    if (isOpen())
        QIODevice::close();
    fail(QStringLiteral("The writing was cancelled"));
    m_held.clear();
    m_file.cancelWriting();
    // A cancelled save file removes its temporary file here.
    m_file.commit();
}

bool replaceFile(const QString &path, const QByteArray &bytes, QString *error,
    FileReplacement::Backup backup)
{
    FileReplacement file(path, backup);
    if (file.open())
        file.write(bytes);
    return file.commit(error);
}

namespace {

// writeWhole, with the bytes the file took before it refused the rest.
bool writeCounted(QFileDevice &file, const char *data, qint64 size, qint64 &done, QString *reason)
{
    const auto refused = [&] {
        *reason = file.errorString();
        if (reason->isEmpty() || *reason == QLatin1String("Unknown error"))
            *reason = QStringLiteral("The file could not be written");
        return false;
    };
    // A write cut short is tried again for the rest, which then gives the system's reason.
    while (done < size) {
        const qint64 written = file.write(data + done, size - done);
        if (written <= 0)
            return refused();
        done += written;
    }
    // A buffered file takes the bytes at once; only its flush tells whether the disk took them.
    while (file.bytesToWrite() > 0) {
        if (!file.flush())
            return refused();
    }
    return true;
}

} // namespace

bool writeWhole(QFileDevice &file, const char *data, qint64 size, QString *reason)
{
    qint64 done = 0;
    return writeCounted(file, data, size, done, reason);
}

bool appendWhole(QFileDevice &file, const QByteArray &bytes, QString *reason)
{
    qint64 done = 0;
    if (writeCounted(file, bytes.constData(), bytes.size(), done, reason))
        return true;
    // Cut from the size the file has now: a line another writer appended meanwhile, or a cut
    // another program made, stays as it is. A size that cannot be read (0) cuts nothing.
    const qint64 end = file.size() - done;
    if (done > 0 && end >= 0)
        file.resize(end);
    return false;
}

bool syncToDisk(QFileDevice &file, QString *reason)
{
    if (!file.flush()) {
        *reason = file.errorString();
        return false;
    }
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0) {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
#endif
    return true;
}

} // namespace Tvl::Util
