#include "geodesy/export/StagedOutput.h"

#include "geodesy/export/CheckedFileSystem.h"

#include "util/FileReplacement.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_string.h>
#include <gdal.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace Tvl {
namespace GDALWrapper {

namespace {

bool fail(QString *error, const QString &text)
{
    if (error != nullptr)
        *error = text;
    return false;
}

QString systemReason(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

const char *const lockName = ".staging.lock";
// Seconds after which a staging folder without a lock is taken as left by a killed export.
constexpr qint64 unlockedAge = 600;

// The staging folders' names before their number: the target's name without its dots, since
// GDAL's archive paths end the archive at the first ".kmz/" or ".zip/" they meet, so
// "/.chart.kmz-1/chart.kmz" would be read as a member of the archive ".chart.kmz".
QString stagingPrefix(const QFileInfo &target)
{
    return QLatin1Char('.') + target.fileName().replace(QLatin1Char('.'), QLatin1Char('_')) + QLatin1Char('-');
}

// The staging folders of one target are numbered from 1, so that they are found by name
// whatever the folder holds; more exports of one target at a time than this are refused.
constexpr int stagingSlots = 32;

// Removes the staging folder at path when its owner is gone (its lock is stale, or missing for
// long): an export that was killed. A running export keeps its own.
void clearLeftover(const QString &path)
{
    const QFileInfo entry(path);
    if (entry.isSymLink() || !entry.isDir())
        return;
    const QString lockPath = QDir(path).filePath(QLatin1String(lockName));
    // An export makes its folder a moment before it locks it; one that never locked it was
    // killed in that moment, and its folder has not changed since.
    if (!QFileInfo::exists(lockPath) && entry.lastModified().secsTo(QDateTime::currentDateTime()) < unlockedAge)
        return;
    QLockFile lock(lockPath);
    lock.setStaleLockTime(0);
    if (lock.tryLock(0))
        QDir(path).removeRecursively();
}

// Removes what killed exports of target left under the unique names a staging folder takes where
// every number is taken: this account's folders of such a name that hold an export's lock
// (another account's are not its to clear, and a user's own hidden folder may bear a name alike),
// each as clearLeftover() judges it.
void clearUniqueLeftovers(const QString &folder, const QFileInfo &target)
{
    const QString prefix = stagingPrefix(target);
    constexpr int uniqueLength = 6;
    const QStringList names
        = QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (name.size() != prefix.size() + uniqueLength || !name.startsWith(prefix))
            continue;
        const QString path = folder + QLatin1Char('/') + name;
        struct stat entry {};
        struct stat lock {};
        if (::lstat(QFile::encodeName(path).constData(), &entry) == 0 && S_ISDIR(entry.st_mode)
            && entry.st_uid == ::geteuid()
            && ::lstat(QFile::encodeName(path + QLatin1Char('/') + QLatin1String(lockName)).constData(), &lock) == 0
            && S_ISREG(lock.st_mode))
            clearLeftover(path);
    }
}

} // namespace

// A staging folder made for one export, removed with what it holds unless told to stay.
class StagingFolder
{
public:
    StagingFolder(const QString &path, const QString &error)
        : m_path(path)
        , m_error(error)
    { }
    ~StagingFolder()
    {
        if (m_autoRemove && isValid())
            QDir(m_path).removeRecursively();
    }
    StagingFolder(const StagingFolder &) = delete;
    StagingFolder &operator=(const StagingFolder &) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    QString path() const { return m_path; }
    QString errorString() const { return m_error; }
    void setAutoRemove(bool on) { m_autoRemove = on; }

private:
    QString m_path;
    QString m_error;
    bool m_autoRemove = true;
};

namespace {

// A new staging folder for target in folder, the first free number taken, after what killed
// exports of the target left there was removed.
std::unique_ptr<StagingFolder> makeStaging(const QString &folder, const QFileInfo &target)
{
    const QString stem = folder + QLatin1Char('/') + stagingPrefix(target);
    for (int n = 1; n <= stagingSlots; ++n) {
        const QString path = stem + QString::number(n);
        struct stat entry {};
        if (::lstat(QFile::encodeName(path).constData(), &entry) == 0)
            clearLeftover(path);
    }
    int code = EEXIST;
    for (int n = 1; n <= stagingSlots && code == EEXIST; ++n) {
        const QString path = stem + QString::number(n);
        if (::mkdir(QFile::encodeName(path).constData(), 0700) == 0)
            return std::make_unique<StagingFolder>(path, QString());
        code = errno;
    }
    if (code == EEXIST) {
        // Every number taken, also by another account where the folder is shared: a name no
        // one can take first. What killed exports of this account left under such names is
        // cleared first, found by a listing of the folder that only this case needs.
        clearUniqueLeftovers(folder, target);
        QByteArray unique = QFile::encodeName(stem) + "XXXXXX";
        if (::mkdtemp(unique.data()) != nullptr)
            return std::make_unique<StagingFolder>(QFile::decodeName(unique), QString());
        code = errno;
    }
    const QString reason = code == EEXIST
        ? QStringLiteral("%1 exports of %2 are running").arg(stagingSlots).arg(target.fileName())
        : systemReason(code);
    return std::make_unique<StagingFolder>(QString(), reason);
}

// Whether the disk of folder finds entry under another case too (exFAT, FAT, SMB shares): its
// name with the case of each letter turned is there. No listing, so it costs the same in any
// folder.
bool foldsCase(const QDir &folder, const QString &entry)
{
    QString turned = entry;
    for (QChar &c : turned)
        c = c.isUpper() ? c.toLower() : c.toUpper();
    return turned != entry && QFileInfo::exists(folder.filePath(turned));
}

// The files of the dataset now at target that a create at that path would remove: the files
// GDAL lists for it and, for a shapefile, those its driver removes by their extensions. Only
// files of the target's folder named after the target are taken.
QStringList earlierFiles(const QFileInfo &target)
{
    QStringList files;
    if (!target.isFile())
        return files;
    GDALDriverH driver = nullptr;
    CPLPushErrorHandler(CPLQuietErrorHandler);
    // GDAL finds the files beside a dataset by listing its folder, at a cost that grows with the
    // folder (a folder of one export per line); asked for by name they cost the same in any.
    const CPLString readDir = CPLGetThreadLocalConfigOption("GDAL_DISABLE_READDIR_ON_OPEN", "");
    CPLSetThreadLocalConfigOption("GDAL_DISABLE_READDIR_ON_OPEN", "YES");
    GDALDatasetH earlier = GDALOpenEx(QFile::encodeName(target.absoluteFilePath()).constData(),
        GDAL_OF_RASTER | GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
    if (earlier != nullptr) {
        char **list = GDALGetFileList(earlier);
        for (int i = 0; list != nullptr && list[i] != nullptr; ++i)
            files << QFile::decodeName(list[i]);
        CSLDestroy(list);
        driver = GDALGetDatasetDriver(earlier);
        if (driver != nullptr && std::strcmp(GDALGetDriverShortName(driver), "ESRI Shapefile") == 0) {
            const bool upper = target.suffix() == target.suffix().toUpper();
            for (const char *extension :
                { "shp", "shx", "dbf", "sbn", "sbx", "prj", "idm", "ind", "qix", "cpg", "qpj" }) {
                const QString name = QString::fromLatin1(extension);
                files << target.dir().filePath(
                    target.completeBaseName() + QLatin1Char('.') + (upper ? name.toUpper() : name));
            }
        }
        GDALClose(earlier);
    }
    QStringList own;
    const QString stem = target.completeBaseName() + QLatin1Char('.');
    const QString named = target.fileName() + QLatin1Char('.');
    for (const QString &file : files) {
        const QFileInfo info(file);
        if (!info.isFile() || info.absoluteDir() != target.absoluteDir()
            || !info.fileName().startsWith(stem, Qt::CaseInsensitive) || own.contains(info.absoluteFilePath()))
            continue;
        // A dataset of another kind that the earlier one only points to (the image of a
        // ground overlay, the sources of a virtual raster) is the user's own.
        if (info.absoluteFilePath() != target.absoluteFilePath()
            && !info.fileName().startsWith(named, Qt::CaseInsensitive)) {
            GDALDriverH kind = GDALIdentifyDriverEx(
                QFile::encodeName(info.absoluteFilePath()).constData(), GDAL_OF_RASTER | GDAL_OF_VECTOR, nullptr, nullptr);
            if (kind != nullptr && kind != driver)
                continue;
        }
        own << info.absoluteFilePath();
    }
    CPLSetThreadLocalConfigOption("GDAL_DISABLE_READDIR_ON_OPEN", readDir.empty() ? nullptr : readDir.c_str());
    CPLPopErrorHandler();
    return own;
}

// Renames every entry of from into to; a folder meets a folder of the same name by its entries,
// as a driver writing over an earlier export does (the tiles of a super-overlay).
bool renameInto(const QDir &from, const QDir &to, QString *error)
{
    for (const QFileInfo &entry :
        from.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (entry.fileName() == QLatin1String(lockName))
            continue;
        const QString place = to.filePath(entry.fileName());
        if (entry.isDir() && QFileInfo(place).isDir()) {
            if (!renameInto(QDir(entry.filePath()), QDir(place), error))
                return false;
            continue;
        }
        // A rename within the folder's file system takes the place of the old file at once.
        if (std::rename(QFile::encodeName(entry.filePath()).constData(), QFile::encodeName(place).constData()) != 0)
            return fail(error, QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(place), systemReason(errno)));
    }
    return true;
}

// Where a set copied in place keeps the earlier files' bytes, in its staging folder, until the
// new set is whole.
const char *const earlierName = ".staging.earlier";

// One export's hold on the files it copies into, so that a second export of them (another
// instance) does not write them at the same time: neither set would be whole.
class InPlaceHold
{
public:
    // False where another holds the file; a disk that keeps no such locks holds nothing.
    bool take(const QString &file)
    {
        m_handle = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
        return m_handle < 0 || ::flock(m_handle, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
    }
    InPlaceHold() = default;
    ~InPlaceHold()
    {
        if (m_handle >= 0)
            ::close(m_handle);
    }
    InPlaceHold(const InPlaceHold &) = delete;
    InPlaceHold &operator=(const InPlaceHold &) = delete;

private:
    int m_handle = -1;
};

// A staged file and the existing file at its place, which keeps its entry in the folder.
struct InPlaceCopy
{
    QString name;
    QFile source;
    QFile file;
    qint64 before = 0;
    // The earlier file's bytes.
    QFile earlier;
    // Of the earlier set only, removed once the new set is written.
    bool stale = false;
    // Written over or removed: only these are put back.
    bool changed = false;
};

// Whether writing over a file's bytes takes new room on its disk: a copy-on-write disk (btrfs)
// writes each changed block elsewhere and frees the old one only once the new one is there; a
// file marked to be written in place there (chattr +C, a nodatacow mount) is not.
bool overwriteTakesRoom(int handle)
{
    struct statfs disk {};
    if (::fstatfs(handle, &disk) != 0 || disk.f_type != BTRFS_SUPER_MAGIC)
        return false;
    int flags = 0;
    return ::ioctl(handle, FS_IOC_GETFLAGS, &flags) != 0 || (flags & FS_NOCOW_FL) == 0;
}

// Writes the file's first length bytes over themselves, cuts it at its own size and syncs it: on a
// disk where an overwrite takes new room, whose free count is no promise of it (btrfs: metadata,
// chunks), this asks the disk for the room the overwrite takes while the bytes stay as they are.
bool rewriteOwnBytes(QFile &file, qint64 length, QString *reason)
{
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (qint64 at = 0; at < length;) {
        const qint64 got = file.seek(at) ? file.read(buffer.data(), std::min<qint64>(buffer.size(), length - at)) : -1;
        if (got <= 0) {
            *reason = file.errorString();
            return false;
        }
        if (!file.seek(at) || !Util::writeWhole(file, buffer.constData(), got, reason))
            return false;
        at += got;
    }
    if (::ftruncate(file.handle(), off_t(file.size())) != 0) {
        *reason = systemReason(errno);
        return false;
    }
    return Util::syncToDisk(file, reason);
}

// Takes the room every file of the set grows by before a byte of any earlier file changes, so a
// disk without room for the whole set refuses with none of them touched; on a disk where an
// overwrite takes new room, that is the room of every byte written, asked of the disk by writing
// the earlier bytes over themselves. False with the reason and the name of the file that could
// not be opened or had no room.
bool reserveSet(std::vector<std::unique_ptr<InPlaceCopy>> &set, QString *reason, QString *failed)
{
    qint64 unreserved = 0;
    int disk = -1;
    for (const std::unique_ptr<InPlaceCopy> &copy : set) {
        *failed = copy->name;
        if (!copy->source.open(QIODevice::ReadOnly)) {
            *reason = copy->source.errorString();
            return false;
        }
        // Unbuffered: a write the disk refused leaves no bytes behind to land over the earlier
        // ones put back.
        if (!copy->file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
            *reason = copy->file.errorString();
            return false;
        }
        copy->before = copy->file.size();
        const qint64 size = copy->source.size();
        if (overwriteTakesRoom(copy->file.handle())) {
            // The blocks over the earlier bytes; those past them are reserved below.
            struct statvfs room {};
            const qint64 block = ::fstatvfs(copy->file.handle(), &room) == 0 && room.f_bsize > 0 ? qint64(room.f_bsize) : 4096;
            unreserved += (std::min(size, copy->before) + block - 1) / block * block;
            disk = copy->file.handle();
            if (!rewriteOwnBytes(copy->file, std::min(size, copy->before), reason))
                return false;
            // The disk's commit frees the blocks the rewrite left for the overwrite to take.
            ::syncfs(disk);
        }
        if (size <= copy->before)
            continue;
        if (::fallocate(copy->file.handle(), FALLOC_FL_KEEP_SIZE, 0, off_t(size)) == 0)
            continue;
        if (errno != EOPNOTSUPP) {
            *reason = systemReason(errno);
            return false;
        }
        // The disk takes no reservation: its free room must hold what all of them grow by.
        unreserved += size - copy->before;
        disk = copy->file.handle();
    }
    struct statvfs room {};
    if (unreserved > 0
        && (::fstatvfs(disk, &room) != 0 || qint64(room.f_bavail) * qint64(room.f_frsize) < unreserved)) {
        failed->clear();
        *reason = systemReason(ENOSPC);
        return false;
    }
    return true;
}

// Gives back the room taken past the end of the files that were not written whole: those not
// reached, the one whose write stopped part way, and the one whose reservation failed after
// taking part of it (ext4). A cut at the file's own end frees it; a hole punched past the end
// does not on every disk (ext4 keeps it).
void releaseSet(std::vector<std::unique_ptr<InPlaceCopy>> &set)
{
    for (const std::unique_ptr<InPlaceCopy> &copy : set) {
        if (copy->file.isOpen() && copy->file.flush())
            static_cast<void>(::ftruncate(copy->file.handle(), off_t(copy->file.size())));
    }
}

// The bytes of from, read from its start, from the start of to, which then ends with them and is
// synced when asked. A cut is asked for only where the size differs: on a disk short of room for
// its metadata (btrfs) it can fail.
bool copyBytes(QFile &from, QFile &to, bool sync, QString *reason)
{
    if (!from.seek(0) || !to.seek(0)) {
        *reason = from.errorString();
        return false;
    }
    const qint64 size = from.size();
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (qint64 at = 0; at < size;) {
        const qint64 got = from.read(buffer.data(), buffer.size());
        if (got <= 0) {
            *reason = from.errorString();
            return false;
        }
        if (!Util::writeWhole(to, buffer.constData(), got, reason))
            return false;
        at += got;
    }
    if (to.size() != size && !to.resize(size)) {
        *reason = to.errorString();
        return false;
    }
    return !sync || Util::syncToDisk(to, reason);
}

// Makes to the same bytes as from writing only the blocks that differ, and syncs it: where a
// write over a file takes new room (btrfs), a write that failed took none for the blocks it did
// not reach, and writing them again might find none.
bool writeDiffering(QFile &from, QFile &to, QString *reason)
{
    constexpr qint64 block = 4096;
    const qint64 size = from.size();
    QByteArray want(1 << 20, Qt::Uninitialized);
    QByteArray have(1 << 20, Qt::Uninitialized);
    for (qint64 at = 0; at < size;) {
        const qint64 got = from.seek(at) ? from.read(want.data(), std::min<qint64>(want.size(), size - at)) : -1;
        const qint64 had = to.seek(at) ? to.read(have.data(), got) : -1;
        if (got <= 0 || had < 0) {
            *reason = got <= 0 ? from.errorString() : to.errorString();
            return false;
        }
        // Each run of differing blocks in one write.
        for (qint64 first = 0; first < got;) {
            const auto differs = [&](qint64 b) {
                const qint64 length = std::min(block, got - b);
                return b + length > had || std::memcmp(want.constData() + b, have.constData() + b, size_t(length)) != 0;
            };
            if (!differs(first)) {
                first += block;
                continue;
            }
            qint64 end = first + block;
            while (end < got && differs(end))
                end += block;
            end = std::min(end, got);
            if (!to.seek(at + first) || !Util::writeWhole(to, want.constData() + first, end - first, reason))
                return false;
            first = end;
        }
        at += got;
    }
    if (to.size() != size && !to.resize(size)) {
        *reason = to.errorString();
        return false;
    }
    return Util::syncToDisk(to, reason);
}

// The earlier file's bytes into a file of folder, before any of the set is written over.
bool keepEarlier(InPlaceCopy &copy, const QDir &folder, QString *reason)
{
    copy.earlier.setFileName(folder.filePath(copy.name));
    if (!copy.earlier.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered)) {
        *reason = copy.earlier.errorString();
        return false;
    }
    return copyBytes(copy.file, copy.earlier, false, reason);
}

// The earlier bytes back in a file of the set that was written over or removed. Where even that
// finds no room on a disk where a write over a file takes new room, a free count being no promise
// of it there, the file is emptied and the disk's commit frees its blocks before they are written.
bool putBack(InPlaceCopy &copy, QString *reason)
{
    if (!copy.file.isOpen() && !copy.file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        *reason = copy.file.errorString();
        return false;
    }
    // The disk's commit first gives back the room the failed writes had taken.
    const bool takesRoom = overwriteTakesRoom(copy.file.handle());
    if (takesRoom)
        ::syncfs(copy.file.handle());
    if (writeDiffering(copy.earlier, copy.file, reason))
        return true;
    // The reason stays the write's when this cannot be done either.
    if (!takesRoom || ::ftruncate(copy.file.handle(), 0) != 0 || ::syncfs(copy.file.handle()) != 0)
        return false;
    return writeDiffering(copy.earlier, copy.file, reason);
}

} // namespace

StagedOutput::StagedOutput(const QString &target)
    : m_target(QFileInfo(target).absoluteFilePath())
{
    if (!stageBeside())
        stageElsewhere();
}

StagedOutput::~StagedOutput()
{
    if (m_written->isValid())
        CheckedFileSystem::forget(m_written->path());
}

bool StagedOutput::stageBeside()
{
    const QFileInfo info(m_target);
    // Beside the target, so that the renames stay on one file system.
    m_written = makeStaging(info.absolutePath(), info);
    if (!m_written->isValid()) {
        m_besideError = m_written->errorString();
        return false;
    }
    lockStaging();
    return true;
}

void StagedOutput::lockStaging()
{
    m_lock = std::make_unique<QLockFile>(QDir(m_written->path()).filePath(QLatin1String(lockName)));
    m_lock->setStaleLockTime(0);
    m_lock->tryLock(0);
}

// A folder that takes no new entries still lets its files be written: the output is staged in
// the temporary folder and copied into the files of the earlier export, when they are all there.
bool StagedOutput::stageElsewhere()
{
    const QFileInfo target(m_target);
    // The driver may name the files it writes in a case of its own (a shapefile's "Line001.shp"
    // for "Line001.SHP"): the earlier file under the name asked for, its extension in either
    // case, or the whole name in either case.
    const QString name = target.fileName();
    const QString stem = target.completeBaseName() + QLatin1Char('.');
    bool earlier = false;
    for (const QString &spelling : { name, stem + target.suffix().toLower(), stem + target.suffix().toUpper(),
             name.toLower(), name.toUpper() }) {
        const QFileInfo info(target.absoluteDir().filePath(spelling));
        if (info.isFile()) {
            earlier = info.isWritable();
            break;
        }
    }
    if (!earlier)
        return false;
    auto elsewhere = makeStaging(QDir::tempPath(), target);
    if (!elsewhere->isValid()) {
        m_besideError += QStringLiteral(", nor in the temporary folder %1: %2")
                             .arg(QDir::toNativeSeparators(QDir::tempPath()), elsewhere->errorString());
        return false;
    }
    m_written = std::move(elsewhere);
    m_inPlace = true;
    lockStaging();
    return true;
}

bool StagedOutput::isValid() const
{
    return m_written->isValid();
}

QString StagedOutput::errorString() const
{
    return QStringLiteral("Cannot write to the folder %1: %2")
        .arg(QDir::toNativeSeparators(QFileInfo(m_target).absolutePath()), m_besideError);
}

QString StagedOutput::path() const
{
    // The path after the prefix stays absolute: GDAL hands it on as it is to some calls of the
    // system (removing a file) in place of the handler's own.
    return CheckedFileSystem::gdalPath(folderPath());
}

QString StagedOutput::folderPath() const
{
    return QDir(m_written->path()).filePath(QFileInfo(m_target).fileName());
}

QStringList StagedOutput::stagedEntries() const
{
    QStringList entries = QDir(m_written->path()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    entries.removeAll(QLatin1String(lockName));
    return entries;
}

bool StagedOutput::writeRefused() const
{
    QString file;
    return isValid() && !CheckedFileSystem::refusedWrite(m_written->path(), &file).isEmpty();
}

bool StagedOutput::madeNothing() const
{
    return !isValid() || stagedEntries().isEmpty();
}

QString StagedOutput::noRoomReason(qint64 bytes) const
{
    struct statvfs disk {};
    if (!isValid() || ::statvfs(QFile::encodeName(m_written->path()).constData(), &disk) != 0
        || qint64(disk.f_bavail) * qint64(disk.f_frsize) >= std::max<qint64>(bytes, 4096))
        return QString();
    return systemReason(ENOSPC);
}

bool StagedOutput::copyInPlace(const QStringList &entries, const QStringList &stale, QString *error)
{
    const QDir to = QFileInfo(m_target).absoluteDir();
    const QDir written(m_written->path());
    // Every file must have its place already, or nothing is changed.
    for (const QString &name : entries) {
        const QFileInfo place(to.filePath(name));
        if (!QFileInfo(written.filePath(name)).isFile() || !place.isFile() || !place.isWritable())
            return fail(error, QStringLiteral("Cannot write %1: %2")
                                   .arg(QDir::toNativeSeparators(place.filePath()), m_besideError));
    }
    // What the new set does not have must go for the set to be whole: where the folder lets no
    // file be removed, nothing is written over either.
    if (!stale.isEmpty() && ::access(QFile::encodeName(to.absolutePath()).constData(), W_OK) != 0)
        return fail(error, QStringLiteral("Cannot write %1: the earlier export's file cannot be removed (%2)")
                               .arg(QDir::toNativeSeparators(to.filePath(stale.front())), systemReason(errno)));
    InPlaceHold hold;
    if (!hold.take(to.filePath(entries.front())))
        return fail(error, QStringLiteral("Cannot write %1: another export is writing into it")
                               .arg(QDir::toNativeSeparators(to.filePath(entries.front()))));
    // The files written over, then those of the earlier set to remove.
    std::vector<std::unique_ptr<InPlaceCopy>> set;
    std::vector<std::unique_ptr<InPlaceCopy>> removed;
    std::vector<InPlaceCopy *> all;
    const auto add = [&](std::vector<std::unique_ptr<InPlaceCopy>> &list, const QString &name) {
        list.push_back(std::make_unique<InPlaceCopy>());
        list.back()->name = name;
        list.back()->source.setFileName(written.filePath(name));
        list.back()->file.setFileName(to.filePath(name));
        list.back()->stale = &list == &removed;
        all.push_back(list.back().get());
    };
    for (const QString &name : entries)
        add(set, name);
    for (const QString &name : stale)
        add(removed, name);
    QString reason;
    QString failed;
    bool whole = reserveSet(set, &reason, &failed);
    // The earlier files are kept beside the staged ones until the new set is whole, so that a set
    // the disk stops part way is put back as it was, whatever its free count said before.
    const QString temporary = QDir::toNativeSeparators(QFileInfo(written.path()).absolutePath());
    // Not the name of a file staged: an output may bear it.
    QString keptName = QLatin1String(earlierName);
    while (entries.contains(keptName, Qt::CaseInsensitive))
        keptName += QLatin1Char('_');
    const QDir kept(written.filePath(keptName));
    if (whole && !written.mkdir(keptName)) {
        failed.clear();
        reason = QStringLiteral("the earlier files cannot be kept in the temporary folder %1 while they are written").arg(temporary);
        whole = false;
    }
    for (InPlaceCopy *copy : all) {
        QString refused;
        if (!whole)
            break;
        if (!copy->file.isOpen() && !copy->file.open(QIODevice::ReadOnly)) {
            failed = copy->name;
            reason = copy->file.errorString();
            whole = false;
        } else if (!keepEarlier(*copy, kept, &refused)) {
            failed.clear();
            reason = QStringLiteral("%1 cannot be kept in the temporary folder %2 while it is written: %3")
                         .arg(QDir::toNativeSeparators(copy->file.fileName()), temporary, refused);
            whole = false;
        }
    }
    for (InPlaceCopy *copy : all) {
        if (!whole)
            break;
        failed = copy->name;
        copy->changed = true;
        if (!copy->stale) {
            whole = copyBytes(copy->source, copy->file, true, &reason);
            continue;
        }
        copy->file.close();
        whole = ::unlink(QFile::encodeName(copy->file.fileName()).constData()) == 0;
        if (!whole) {
            copy->changed = false;
            reason = QStringLiteral("the earlier export's file cannot be removed (%1)").arg(systemReason(errno));
        }
    }
    if (whole)
        return true;
    QStringList notBack;
    for (InPlaceCopy *copy : all) {
        QString refused;
        if (copy->changed && !putBack(*copy, &refused))
            notBack << QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(copy->file.fileName()), refused);
        copy->earlier.close();
    }
    releaseSet(set);
    if (notBack.isEmpty())
        QDir(kept).removeRecursively();
    // What could not be copied stays whole where it was staged, under a name that the clearing
    // of staging folders leaves alone: the user takes it from there.
    m_written->setAutoRemove(false);
    m_lock.reset();
    const QFileInfo staged(m_written->path());
    // Not a staging folder's name, nor one an earlier such copy has, nor a link's that leads
    // nowhere (another account's in a shared folder), over which the rename fails.
    const auto taken = [](const QString &path) {
        struct stat entry {};
        return ::lstat(QFile::encodeName(path).constData(), &entry) == 0;
    };
    QString keep = staged.absoluteDir().filePath(staged.fileName().mid(1));
    for (int n = 2; taken(keep) && n < 1000; ++n)
        keep = staged.absoluteDir().filePath(staged.fileName().mid(1) + QLatin1Char('-') + QString::number(n));
    if (!QDir().rename(staged.absoluteFilePath(), keep))
        keep = staged.absoluteFilePath();
    const QString what = failed.isEmpty() ? QDir::toNativeSeparators(m_target)
                                          : QDir::toNativeSeparators(to.filePath(failed));
    QString text = QStringLiteral("Cannot write %1: %2").arg(what, reason);
    if (!notBack.isEmpty()) {
        // Under a name the user finds beside the new export.
        QString earlierFolder = QDir(keep).filePath(QStringLiteral("earlier export"));
        if (!QDir().rename(QDir(keep).filePath(keptName), earlierFolder))
            earlierFolder = QDir(keep).filePath(keptName);
        text += QStringLiteral("; %1 could not be put back as it was: the earlier files are in %2")
                    .arg(notBack.join(QStringLiteral(", ")), QDir::toNativeSeparators(earlierFolder));
    }
    return fail(error, text + QStringLiteral(" (the whole export is in %1)").arg(QDir::toNativeSeparators(keep)));
}

// The earlier dataset's files that the new one did not write. On a disk that folds case an earlier
// file's name may be another spelling of a file written.
QStringList StagedOutput::staleFiles(const QStringList &earlier, const QStringList &entries) const
{
    const QDir to = QFileInfo(m_target).absoluteDir();
    bool folds = false;
    for (const QString &entry : entries) {
        if (entry.toLower() != entry.toUpper()) {
            folds = foldsCase(to, entry);
            break;
        }
    }
    QStringList stale;
    for (const QString &old : earlier) {
        if (!QFileInfo::exists(old))
            continue;
        const QString name = QFileInfo(old).fileName();
        bool written = false;
        for (const QString &entry : entries)
            written = written || entry.compare(name, folds ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
        if (!written)
            stale << name;
    }
    return stale;
}

bool StagedOutput::moveIn(QString *error)
{
    if (!isValid())
        return fail(error, errorString());
    const QDir to = QFileInfo(m_target).absoluteDir();
    // A driver's library may hold a file open past the dataset's close.
    CheckedFileSystem::flush(m_written->path());
    QString file;
    const QString reason = CheckedFileSystem::refusedWrite(m_written->path(), &file);
    if (!reason.isEmpty() && m_inPlace)
        // The refusal came from the temporary folder the export was staged in, not the target's.
        return fail(error, QStringLiteral("Cannot write %1: %2 in the temporary folder %3, where it was staged as %4 takes no new file (%5)")
                               .arg(QDir::toNativeSeparators(to.filePath(file)), reason,
                                   QDir::toNativeSeparators(QFileInfo(m_written->path()).absolutePath()),
                                   QDir::toNativeSeparators(to.absolutePath()), m_besideError));
    if (!reason.isEmpty())
        return fail(error, QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(to.filePath(file)), reason));
    const QStringList entries = stagedEntries();
    if (entries.isEmpty())
        return fail(error, QStringLiteral("%1 was not made").arg(QDir::toNativeSeparators(m_target)));
    const QStringList earlier = earlierFiles(QFileInfo(m_target));
    // Written into the earlier files, the set is put back whole when any of it fails, the
    // removal of what the new set does not have included.
    if (m_inPlace)
        return copyInPlace(entries, staleFiles(earlier, entries), error);
    if (!renameInto(QDir(m_written->path()), to, error))
        return false;
    for (const QString &name : staleFiles(earlier, entries)) {
        if (!QFile::remove(to.filePath(name)))
            return fail(error, QStringLiteral("%1 is written, but %2 of the earlier export could not be removed")
                                   .arg(QDir::toNativeSeparators(m_target), QDir::toNativeSeparators(to.filePath(name))));
    }
    return true;
}

bool StagedOutput::writeFile(const QString &target,
    const std::function<bool(const QString &path, QString *error)> &write, QString *error)
{
    error->clear();
    StagedOutput staging(target);
    if (!staging.isValid()) {
        *error = staging.errorString();
        return false;
    }
    return write(staging.folderPath(), error) && staging.moveIn(error);
}

} // namespace GDALWrapper
} // namespace Tvl
