#include "util/FileReplacement.h"

#include "util/FilePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QPair>
#include <QSet>
#include <QThread>
#include <QVector>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace Tvl::Util {

namespace {

// Enough to keep small stream writes (XML tokens, records) from costing a system call each.
constexpr int HeldBytes = 64 * 1024;

#ifdef Q_OS_UNIX
// The mark of the new file a save writes beside its path: the path's file name and the new
// file's inode. Qt gives it a name only at the commit, path + "." + six letters, just before it
// renames it over the path; a kill between leaves it so. A copy of a file is another inode.
constexpr char ReplacementMark[] = "user.tvl.replacement";

// Where the disk holds no extended attributes (FAT, exFAT, many shares) the mark is a file of
// its own beside the new file: the new file's name and this suffix, which no save's new file
// ends in.
constexpr char MarkFileSuffix[] = ".tvl-saving";

QByteArray markOf(const QString &fileName, quint64 inode)
{
    return QFile::encodeName(fileName) + '\n' + QByteArray::number(inode);
}

bool isReplacementName(const QString &name)
{
    if (name.size() < 8 || name.at(name.size() - 7) != QLatin1Char('.'))
        return false;
    for (int i = name.size() - 6; i < name.size(); ++i) {
        const char c = name.at(i).toLatin1();
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    }
    return true;
}

// Each folder once per process: what a killed save left is there from before this process.
void removeLeftReplacementsOnce(const QString &folder)
{
    struct stat status { };
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0)
        return;
    // Never destroyed: a save from another static's destructor at exit still finds it.
    struct Folders {
        QMutex mutex;
        QSet<QPair<quint64, quint64>> done;
    };
    static Folders *const folders = new Folders;
    {
        QMutexLocker locker(&folders->mutex);
        const QPair<quint64, quint64> identity(quint64(status.st_dev), quint64(status.st_ino));
        if (folders->done.contains(identity))
            return;
        folders->done.insert(identity);
    }
    removeLeftReplacements(folder);
}
#endif

} // namespace

void claimReplacementFile(QFileDevice &file)
{
#ifdef Q_OS_UNIX
    const int handle = file.handle();
    struct stat written { };
    struct stat atPath { };
    const QFileInfo path(file.fileName());
    // A save that writes the file itself (no folder rights for a new one) has nothing to mark.
    if (handle < 0 || ::fstat(handle, &written) != 0
        || (::stat(QFile::encodeName(path.filePath()).constData(), &atPath) == 0
            && written.st_ino == atPath.st_ino && written.st_dev == atPath.st_dev))
        return;
    // Qt writes a link's file beside the file it names, under that file's name.
    const QFileInfo target(path.isSymLink() && !path.canonicalFilePath().isEmpty()
            ? path.canonicalFilePath()
            : path.filePath());
    // Held while it is written; the lock goes with the save's end, or with its program.
    ::flock(handle, LOCK_EX | LOCK_NB);
    const QByteArray mark = markOf(target.fileName(), quint64(written.st_ino));
    QByteArray markFile;
    if (::fsetxattr(handle, ReplacementMark, mark.constData(), size_t(mark.size()), 0) != 0) {
        // The new file's name, as the system has it (Qt does not give it).
        const QFileInfo named(QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(handle)));
        // The system names the folder by its own path, not through a link the user took to it.
        const QString folder = named.absolutePath();
        if (isReplacementName(named.fileName())
            && (folder == target.absolutePath()
                || folder == QFileInfo(target.absolutePath()).canonicalFilePath())) {
            markFile = QFile::encodeName(named.absoluteFilePath()) + MarkFileSuffix;
            const int made = ::open(markFile.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (made >= 0)
                ::close(made);
            else
                markFile.clear();
        }
    }
    // Put in place, it is no save's new file: a user may rename it to the pattern of one. Qt's
    // settings commit it where we cannot follow, so at the latest when the save file goes.
    const QByteArray targetPath = QFile::encodeName(target.absoluteFilePath());
    QObject::connect(&file, &QObject::destroyed, [targetPath, markFile] {
        ::removexattr(targetPath.constData(), ReplacementMark);
        if (!markFile.isEmpty())
            ::unlink(markFile.constData());
    });
    removeLeftReplacementsOnce(target.absolutePath());
#else
    Q_UNUSED(file);
#endif
}

void removeLeftReplacements(const QString &folder)
{
#ifdef Q_OS_UNIX
    struct Left {
        QByteArray path;
        struct stat held;
        int handle;
    };
    QVector<Left> left;
    QVector<QByteArray> markFiles;
    const QStringList entries
        = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    const QString markSuffix = QString::fromLatin1(MarkFileSuffix);
    for (const QString &entry : entries) {
        const QByteArray path = QFile::encodeName(folder) + '/' + QFile::encodeName(entry);
        if (entry.endsWith(markSuffix) && isReplacementName(entry.chopped(markSuffix.size())))
            markFiles.append(path);
        if (!isReplacementName(entry))
            continue;
        struct stat atPath { };
        if (::lstat(path.constData(), &atPath) != 0)
            continue;
        const QByteArray wanted = markOf(entry.left(entry.size() - 7), quint64(atPath.st_ino));
        QByteArray mark(wanted.size() + 1, '\0');
        if ((::lgetxattr(path.constData(), ReplacementMark, mark.data(), size_t(mark.size()))
                    != wanted.size()
                || !mark.startsWith(wanted))
            && !entries.contains(entry + markSuffix))
            continue;
        const int handle = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (handle < 0)
            continue;
        struct stat held { };
        if (::flock(handle, LOCK_EX | LOCK_NB) == 0 && ::fstat(handle, &held) == 0
            && held.st_ino == atPath.st_ino && held.st_dev == atPath.st_dev)
            left.append({ path, held, handle });
        else
            ::close(handle);
    }
    if (left.isEmpty() && markFiles.isEmpty())
        return;
    // Where the disk gives no unnamed new files, Qt lets go of a save's named one just before
    // it renames it over the path: that save's file is gone a moment later.
    QThread::msleep(100);
    for (const Left &file : qAsConst(left)) {
        struct stat later { };
        if (::lstat(file.path.constData(), &later) == 0 && later.st_ino == file.held.st_ino
            && later.st_dev == file.held.st_dev)
            ::unlink(file.path.constData());
        ::close(file.handle);
    }
    // A mark whose file went (removed above, or renamed in place by a save killed before it
    // removed the mark) marks nothing.
    for (const QByteArray &mark : qAsConst(markFiles)) {
        struct stat marked { };
        if (::lstat(mark.left(mark.size() - int(sizeof MarkFileSuffix - 1)).constData(), &marked) != 0
            && errno == ENOENT)
            ::unlink(mark.constData());
    }
#else
    Q_UNUSED(folder);
#endif
}

namespace {

// The copy put in place whole or not at all, its new file marked as a save's: QFile::copy writes
// an unmarked "qt_temp.XXXXXX" beside it where the disk gives no unnamed files, and a kill there
// leaves it.
bool copyWhole(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    if (FileReplacement copy(to); copy.open()) {
        // Readable by whom the file was, as QFile::copy leaves it.
        copy.setPermissions(source.permissions());
        QByteArray block(HeldBytes, Qt::Uninitialized);
        qint64 read = 0;
        while ((read = source.read(block.data(), block.size())) > 0)
            if (copy.write(block.constData(), read) != read)
                break;
        if (read == 0 && copy.commit())
            return true;
    }
    // A name that leaves no room for the new file's six letters: Qt's copy, whose new file has
    // a short name of its own.
    source.close();
    return (!QFile::exists(to) || QFile::remove(to)) && QFile::copy(from, to);
}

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
    // A file of the path keeps its rights; a new one takes its folder's group access.
    const bool made = !QFileInfo::exists(m_file.fileName());
    // Unbuffered: each write out reaches the system at once, so its count is the disk's answer.
    if (!m_file.open(WriteOnly | Unbuffered)) {
        setErrorString(m_file.errorString());
        return false;
    }
    if (made)
        takeFolderGroupAccess(int(m_file.handle()), QFileInfo(m_file.fileName()).absolutePath());
    claimReplacementFile(m_file);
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
        if (!copyWhole(m_file.fileName(), backup))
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
#ifdef Q_OS_UNIX
    // The file in the path's place is no save's new file any more.
    ::removexattr(QFile::encodeName(m_file.fileName()).constData(), ReplacementMark);
#endif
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

QString newFileRefusal(const QString &path)
{
    QFile probe(path);
    if (path.isEmpty() || probe.exists())
        return QString();
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return probe.errorString();
    const QByteArray page(4096, '\0');
    const bool written = probe.write(page) == page.size() && probe.flush();
    const QString reason = written ? QString() : probe.errorString();
    probe.close();
    probe.remove();
    return reason;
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
#ifdef Q_OS_UNIX
    // One system write: Qt's own write goes on with the rest of a short one, and a line another
    // program appends in between would land inside this one.
    const int handle = file.handle();
    if (handle >= 0 && (file.openMode() & QIODevice::Unbuffered) != 0 && file.flush()) {
        ssize_t written = -1;
        do
            written = ::write(handle, bytes.constData(), size_t(bytes.size()));
        while (written < 0 && errno == EINTR);
        if (written == bytes.size())
            return true;
        if (written < 0) {
            *reason = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        // The part the disk took is cut off again only while it still ends the file: a line
        // another program appended behind it stays, and a file it cut is not lengthened.
        struct statvfs disk { };
        *reason = ::fstatvfs(handle, &disk) == 0 && disk.f_bavail == 0
            ? QString::fromLocal8Bit(std::strerror(ENOSPC))
            : QStringLiteral("The disk took %1 of the %2 bytes").arg(written).arg(bytes.size());
        struct stat status { };
        const off_t ownEnd = ::lseek(handle, 0, SEEK_CUR);
        if (written > 0 && ownEnd >= written && ::fstat(handle, &status) == 0
            && status.st_size == ownEnd && ::ftruncate(handle, ownEnd - written) == 0)
            ::lseek(handle, ownEnd - written, SEEK_SET);
        return false;
    }
#endif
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

QString writeFailureReason(const QFileDevice &file, int code)
{
    const QString reason = file.errorString();
    if ((reason.isEmpty() || reason == QLatin1String("Unknown error")) && code != 0)
        return QString::fromLocal8Bit(std::strerror(code));
    return reason;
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
