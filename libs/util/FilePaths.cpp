/*
 * Gathers the program's work on files and folders for a Unix system: building and comparing paths,
 * finding free names, testing and changing rights, listing, copying and removing entries, reading
 * times, and looking up programs and processes. Paths go in and out as QString and turn into the
 * file system's bytes just before a direct system call, while the other steps go through Qt.
 * Listing runs on two tracks: QDir gives the names Qt can decode, and a separate readdir walk
 * finds the others. Calls keep no state between them except the shared data folder, which sits
 * behind a mutex. Failure comes back as false, an empty string or list, or a time of 0, so callers
 * have to look at the result.
 */
#include "util/FilePaths.h"

#include "util/TimeConversion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTextCodec>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tvl::Util {

namespace {

const QString anyFile = QStringLiteral("*.*");

QString slashes(const QString &path)
{
    QString text = path;
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return text;
}

// QFileInfo::exists follows links, so it reports a link whose target is gone as missing. The
// second test counts such a link as present, since its name is taken all the same.
bool exists(const QString &path)
{
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

// The callers pass kinds without QDir::Hidden, so names that begin with a dot are left out. The
// order is whatever the disk gives; a caller that needs one has to sort.
QStringList listEntries(
    const QString &folder, const QStringList &filters, QDir::Filters kind, bool fullPaths)
{
    QDir dir(folder);
    dir.setNameFilters(filters);
    dir.setFilter(kind | QDir::NoDotAndDotDot);
    dir.setSorting(QDir::Unsorted);
    QStringList names = dir.entryList();
    if (fullPaths) {
        for (QString &name : names)
            name = QDir::toNativeSeparators(joinPath(folder, name));
    }
    return names;
}

// The length of the well-formed UTF-8 sequence at bytes[at]; 0 where none begins there.
int utf8SequenceLength(const QByteArray &bytes, int at)
{
    // The position must lie within the bytes. As an example, C3 A9 has the lead bits of a two-byte
    // form: code starts as 3, takes in the low six bits 0x29, and becomes (3 << 6) | 0x29 = 0xE9,
    // which is not below 0x80, so the answer is 2.
    const auto lead = uchar(bytes[at]);
    if (lead < 0x80)
        return 1;
    int length = 0;
    uint code = 0;
    uint least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the name is refused here, before the loop could read past
    // the last byte.
    if (at + length > bytes.size())
        return 0;
    for (int k = 1; k < length; ++k) {
        const auto next = uchar(bytes[at + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // The bits can fit and the sequence still be malformed. C0 80 yields 0, which is below the
    // 0x80 that two bytes must at least encode, and ED A0 80 yields 0xD800, a surrogate. Both give
    // 0.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// Qt lists a name whose bytes decode without a fault. A round trip through decodeName is no
// test of it: a leading byte order mark is dropped on the way, so that its name comes back shorter.
bool decodable(const QByteArray &name)
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QTextCodec::codecForLocale()->toUnicode(name.constData(), name.size(), &state);
    // A sequence broken off at the end of the name is counted as remaining, not as invalid, so
    // both counts have to be 0.
    return state.invalidChars == 0 && state.remainingChars == 0;
}

// An invalid time becomes 0.0, the same value the callers use for a time that cannot be read.
double seconds(const QDateTime &time)
{
    return time.isValid() ? secondsFromQDateTime(time.toUTC()) : 0.0;
}

// Guards the settable shared folder.
struct SharedFolder
{
    QMutex mutex;
    QString path = QStringLiteral("/var/lib");
};

SharedFolder &sharedFolder()
{
    // Built on the first call, which C++ makes safe between threads, so the order in which static
    // objects start up does not matter. The caller must hold the mutex while it uses the path.
    static SharedFolder folder;
    return folder;
}

// Closes a descriptor on every way out.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    { }
    ~FileDescriptor()
    {
        // A negative number stands for a failed open and leaves nothing to close.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Two copies would close the same number twice, and the second close could hit a descriptor
    // opened in between.
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

QString fileExtension(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at the very start does not begin an extension: ".profile" has none, while "a.tar.gz"
    // gives "gz". A name ending in a dot gives an empty string as well.
    return dot >= 1 ? name.mid(dot + 1) : QString();
}

void removeExtension(QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
}

QString withoutExtension(const QString &name)
{
    QString result = name;
    removeExtension(result);
    return result;
}

QString withExtension(const QString &path, const QString &extension, bool keepExisting)
{
    // A path that ends in a dot has an empty extension and so is not kept: "report." with "txt"
    // goes on to be cut at the dot and becomes "report.txt".
    if (keepExisting && !fileExtension(path).isEmpty())
        return path;
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const QString base = dot >= 1 ? path.left(dot) : path;
    return base + QLatin1Char('.') + extension;
}

// The extension is read before it is cut off, then put back behind the insertion: "photo.jpg" with
// "_2" becomes "photo_2.jpg".
QString insertBeforeExtension(const QString &name, const QString &insertion)
{
    const QString extension = fileExtension(name);
    QString result = withoutExtension(name) + insertion;
    if (!extension.isEmpty())
        result += QLatin1Char('.') + extension;
    return result;
}

// The first filter in the list that contains the pattern wins, so the order of the list decides.
// For "x.TXT" the pattern is "*.TXT", which is found in "Text (*.txt)" because case is ignored.
QString filterForSuffix(const QString &fileName, const QStringList &filters)
{
    const QString pattern = QStringLiteral("*.") + QFileInfo(fileName).suffix();
    for (const QString &filter : filters) {
        if (filter.contains(pattern, Qt::CaseInsensitive))
            return filter;
    }
    return QString();
}

QString filterForFile(const QString &fileName, const QString &filterText)
{
    // Qt's file dialogs separate their filters with two semicolons, which is the form taken apart
    // here.
    return filterForSuffix(fileName, filterText.split(QStringLiteral(";;"), Qt::SkipEmptyParts));
}

// Backslashes are turned into slashes before cleanPath runs, so that it sees them as separators
// and can resolve "..": "a\b" with "../c" becomes "a/b/../c" and then "a/c". Nothing is looked up
// on the disk.
QString joinPath(const QString &folder, const QString &name)
{
    return QDir::cleanPath(slashes(folder + QLatin1Char('/') + name));
}

// The extension may come with or without its dot, and an empty one adds no dot at all.
QString joinPathExt(const QString &folder, const QString &baseName, const QString &extension)
{
    if (extension.isEmpty())
        return joinPath(folder, baseName);
    if (extension.startsWith(QLatin1Char('.')))
        return joinPath(folder, baseName + extension);
    return joinPath(folder, baseName + QLatin1Char('.') + extension);
}

// Compares the text alone, without regard to case. Links, ".." and doubled slashes are not
// resolved, so two spellings of one file can still count as different.
bool samePath(const QString &a, const QString &b)
{
    return QDir::toNativeSeparators(slashes(a))
               .compare(QDir::toNativeSeparators(slashes(b)), Qt::CaseInsensitive)
        == 0;
}

QString listedSpelling(const QString &folder, const QString &name)
{
    const QStringList names = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // The exact spelling is looked for first, so that where "a" and "A" both exist the one asked
    // for is returned and not its neighbour.
    if (names.contains(name))
        return name;
    const auto listed = std::find_if(names.begin(), names.end(),
        [&name](const QString &n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
    return listed != names.end() ? *listed : name;
}

// Resolves links first, then goes down from the root and corrects one name at a time, each looked
// up below the part already corrected. A path that does not exist has no canonical form and comes
// back as it was given.
QString onDiskSpelling(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return path;
    QString spelled;
    for (QString name : canonical.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QString folder = spelled.isEmpty() ? QStringLiteral("/") : spelled;
        // Letter by letter, as FAT's and exFAT's tables map case: "ß" stays, never "SS".
        QString otherCase = name;
        for (QChar &c : otherCase)
            c = c.toUpper();
        // A name already in capitals needs the lower case as its counterpart. A name without
        // letters, such as "2024", is the same either way and is not looked up again.
        if (otherCase == name) {
            for (QChar &c : otherCase)
                c = c.toLower();
        }
        // Only where another case finds an entry too: a disk that tells cases apart is not listed.
        if (otherCase != name && QFileInfo::exists(folder + QLatin1Char('/') + otherCase))
            name = listedSpelling(folder, name);
        spelled += QLatin1Char('/') + name;
    }
    return spelled.isEmpty() ? canonical : spelled;
}

// Numbers from 1 until a name is free: with the separator "_", a taken "/a/log.tar.gz" leads to
// "/a/log.tar_1.gz", as just the last suffix is split off. The name is found but not created, so
// it stays free only until someone takes it.
QString uniqueFileName(const QString &path, const QString &separator)
{
    if (!exists(path))
        return path;
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    const QString base = info.completeBaseName() + separator;
    const QString suffix = info.suffix();
    for (quint64 n = 1;; ++n) {
        const QString candidate = joinPathExt(folder, base + QString::number(n), suffix);
        if (!exists(candidate))
            return candidate;
    }
}

namespace {

// Everything below the folder; a link is an entry of its own, never a way in.
void removeContent(const QString &folder)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        // isDir follows links, so the link test is what keeps the recursion inside the folder. The
        // content has to go first, because rmdir removes nothing but an empty folder.
        if (entry.isDir() && !entry.isSymLink()) {
            removeContent(entry.filePath());
            QDir().rmdir(entry.filePath());
        } else {
            QFile::remove(entry.filePath());
        }
    }
}

} // namespace

void clearFolder(const QString &folder)
{
    // QDir takes an empty path for the current folder, whose content would otherwise be deleted.
    if (folder.isEmpty())
        return;
    // The folder itself stays, and so do names directly in it that begin with a dot, as they are
    // not listed here. Inside the subfolders removeContent takes hidden entries too, since rmdir
    // would fail on what they leave behind.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (!entry.isDir() || entry.isSymLink())
            QFile::remove(entry.filePath());
    }
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink()) {
            removeContent(entry.filePath());
            QDir().rmdir(entry.filePath());
        }
    }
}

// Gives a folder that belongs to the effective user and is closed to everyone else, named by the
// user's number: "x" for user 1000 becomes "x-1000". An existing one is accepted only if it passes
// the same checks, and an empty string means that none could be had.
QString accountFolder(const QString &parent, const QString &name, bool uniqueWhenTaken)
{
    const uid_t self = ::geteuid();
    const QString stem = joinPath(parent, name + QLatin1Char('-') + QString::number(self));
    const QByteArray stable = QFile::encodeName(stem);
    struct stat found { };
    // EEXIST is no failure, as the folder may stem from an earlier run. lstat does not follow
    // links, so a link placed under this name fails the folder test even when it points to a
    // suitable folder. The mask 077 demands that group and others hold no rights.
    if ((::mkdir(stable.constData(), 0700) == 0 || errno == EEXIST)
        && ::lstat(stable.constData(), &found) == 0 && S_ISDIR(found.st_mode)
        && found.st_uid == self && (found.st_mode & 077) == 0)
        return stem;
    if (!uniqueWhenTaken)
        return QString();
    // Taken first by another account, or opened to others: a name nobody can know beforehand,
    // or the one such folder made before, found again so that each ask does not leave another.
    const QString prefix = QFileInfo(stem).fileName() + QLatin1Char('-');
    // Must equal the number of X in the mkdtemp template below; otherwise folders made earlier are
    // not recognised and each call adds another.
    constexpr int uniqueLength = 6;
    // Sorted by name, so that repeated calls settle on the same folder when several would do.
    QStringList names = QDir(parent).entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        if (name.size() != prefix.size() + uniqueLength || !name.startsWith(prefix))
            continue;
        const QString made = joinPath(parent, name);
        if (::lstat(QFile::encodeName(made).constData(), &found) == 0 && S_ISDIR(found.st_mode)
            && found.st_uid == self && (found.st_mode & 077) == 0)
            return made;
    }
    // mkdtemp writes the chosen letters over the X in this buffer and creates the folder with
    // rights for its owner alone, so the name is read back from the buffer afterwards.
    QByteArray unique = stable + "-XXXXXX";
    return ::mkdtemp(unique.data()) != nullptr ? QFile::decodeName(unique) : QString();
}

// Empty when the entry cannot be examined or belongs to the effective user. For a link the owner
// of the link itself counts, not that of its target.
QString otherAccountNote(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat found { };
    if (::lstat(native.constData(), &found) != 0 || found.st_uid == ::geteuid())
        return QString();
    // getpwuid returns storage that a later call may overwrite, so the name is copied out at once.
    // A number without an account entry gives null and is then shown as digits.
    const struct passwd *owner = ::getpwuid(found.st_uid);
    const QString account = owner != nullptr ? QString::fromLocal8Bit(owner->pw_name)
                                             : QString::number(found.st_uid);
    // Both values go into a single arg call. In two calls, a "%2" within the path would be taken
    // for the second placeholder.
    return QCoreApplication::translate("FilePaths", "%1 belongs to the account %2")
        .arg(QDir::toNativeSeparators(path), account);
}

// Only a folder counts as taken here. The number follows the name directly: "run", then "run1",
// "run2".
QString uniqueFolderName(const QString &parentFolder, const QString &name)
{
    const QString path = parentFolder + QLatin1Char('/') + name;
    if (!QFileInfo(path).isDir())
        return path;
    for (quint64 n = 1;; ++n) {
        const QString candidate = path + QString::number(n);
        if (!QFileInfo(candidate).isDir())
            return candidate;
    }
}

// The digits have a fixed width from year down to second, so these names sort by time as plain
// text. The extension is expected without its dot, as one is always added, unlike in joinPathExt.
QString formatTimeStampedName(
    const QDateTime &dateTime, const QString &label, const QString &extension)
{
    QString name = dateTime.toString(QStringLiteral("yyyyMMdd_hhmmss"));
    if (!label.isEmpty())
        name += QLatin1Char('_') + label;
    if (!extension.isEmpty())
        name += QLatin1Char('.') + extension;
    return name;
}

QString timeStampedName(const QString &label, const QString &extension, bool utc)
{
    const QDateTime now = utc ? QDateTime::currentDateTimeUtc() : QDateTime::currentDateTime();
    return formatTimeStampedName(now, label, extension);
}

QString timeStampedNameAt(double secondsSince1970, const QString &label, const QString &extension)
{
    return formatTimeStampedName(qDateTimeFromSeconds(secondsSince1970), label, extension);
}

// Trims white space at both ends, then drops control characters, the listed signs and whatever
// lies beyond code 255: " a:b " becomes "ab". The result can be empty, for instance for "***".
QString sanitizeFileName(const QString &name)
{
    static const QString removed = QStringLiteral(":*?\"<>|/\\");
    const QString trimmed = name.trimmed();
    QString result;
    result.reserve(trimmed.size());
    for (const QChar c : trimmed) {
        const ushort code = c.unicode();
        if (code < 32 || code > 255 || removed.contains(c))
            continue;
        result.append(c);
    }
    return result;
}

// Accepts just the names that sanitizeFileName leaves unchanged, so white space at either end or a
// character beyond code 255 makes a name invalid.
bool isValidFileName(const QString &name)
{
    return !name.isEmpty() && sanitizeFileName(name) == name;
}

// Narrower than sanitizeFileName: characters beyond code 255 and outer spaces are not reported.
// Each one found appears once, in order of first appearance, so "a?b?*" gives "?*".
QString forbiddenFileNameChars(const QString &name)
{
    static const QString forbidden = QStringLiteral(":*?\"<>|/\\");
    QString found;
    for (const QChar c : name) {
        if ((c.unicode() < 32 || forbidden.contains(c)) && !found.contains(c))
            found.append(c);
    }
    return found;
}

// Lists what sanitizeFileName dropped, each character once and in quotes: "a?b*" keeps "ab" and
// gives "'?' '*'". The final chop removes the space after the last quote.
QString invalidFileNameChars(const QString &name)
{
    const QString kept = sanitizeFileName(name);
    QString list;
    for (const QChar c : name) {
        if (kept.contains(c) || list.contains(c))
            continue;
        list += QLatin1Char('\'') + c + QLatin1String("' ");
    }
    if (!list.isEmpty())
        list.chop(1);
    return list;
}

bool isFileWritable(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    // Without O_CREAT a missing file is not made by the probe but makes the open fail, and so
    // counts as not writable.
    const FileDescriptor file(::open(native.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0)
        return false;
    // No sharing: a record or whole-file lock that another process holds makes the file busy.
    struct flock probe = {};
    // With start and length left at 0 the probe covers the whole file. F_GETLK takes no lock: it
    // sets l_type to F_UNLCK if the lock could be had, and otherwise describes the one in the way.
    // Locks of the calling process are not reported.
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    if (::fcntl(file.get(), F_GETLK, &probe) != 0 || probe.l_type != F_UNLCK)
        return false;
    // Whole-file locks are a separate kind that the query above need not see. LOCK_NB makes the
    // call fail at once instead of waiting for the holder.
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
        return false;
    ::flock(file.get(), LOCK_UN);
    return true;
}

// The kernel grants a write lease only while nobody else has the file open, which makes it a test
// for other users of the file. The lease is handed back at once, so Granted describes the moment
// of the call and holds nothing.
WriteLease probeWriteLease(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    const FileDescriptor file(::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0)
        return WriteLease::Unsupported;
    if (::fcntl(file.get(), F_SETLEASE, F_WRLCK) == 0) {
        ::fcntl(file.get(), F_SETLEASE, F_UNLCK);
        return WriteLease::Granted;
    }
    if (errno == EAGAIN || errno == EBUSY)
        return WriteLease::Busy;
    // Offered here, but only to the file's owner.
    return errno == EACCES || errno == EPERM ? WriteLease::Refused : WriteLease::Unsupported;
}

// Creates a real file instead of reading the rights, so a disk mounted read-only fails too.
// QTemporaryFile adds a random ending, which leaves an existing "TestFile" alone, and deletes the
// file on return.
bool isFolderWritable(const QString &folder)
{
    QTemporaryFile file(joinPath(folder, QStringLiteral("TestFile")));
    return file.open();
}

namespace {

// The group's rights the folder grants for a file of the owner's rights given.
mode_t groupAccessFrom(const QString &folder, mode_t mode)
{
    struct stat parent { };
    // A folder every account writes (the temporary folder) is shared with nobody in particular.
    if (::stat(QFile::encodeName(folder).constData(), &parent) != 0
        || (parent.st_mode & S_IWGRP) == 0 || (parent.st_mode & S_IWOTH) != 0)
        return 0;
    // For a folder of mode 0775 and a file of mode 0600, the owner's read adds 0040 and the
    // owner's write 0020, so the file ends at 0660. Execution is passed on to folders only, where
    // it means entry. A result of 0 asks for no change.
    mode_t group = 0;
    if ((mode & S_IRUSR) != 0)
        group |= parent.st_mode & S_IRGRP;
    if ((mode & S_IWUSR) != 0)
        group |= S_IWGRP;
    if (S_ISDIR(mode) && (mode & S_IXUSR) != 0)
        group |= parent.st_mode & S_IXGRP;
    return group;
}

} // namespace

bool takeFolderGroupAccess(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat status { };
    // A link's own rights are not its target's, and never counted.
    if (::lstat(native.constData(), &status) != 0 || S_ISLNK(status.st_mode))
        return false;
    const mode_t group = groupAccessFrom(QFileInfo(path).absolutePath(), status.st_mode);
    // Also true when group is 0, so a folder that shares nothing counts as success and the file is
    // left as it is.
    if ((status.st_mode & group) == group)
        return true;
    // The mask drops the file type but keeps the set-id and sticky bits, which chmod would
    // otherwise clear.
    return ::chmod(native.constData(), (status.st_mode & 07777) | group) == 0;
}

// Works on the open file, so a rename in the meantime cannot lead it to another one. The
// descriptor does not tell its folder, which is why the caller names it.
bool takeFolderGroupAccess(int handle, const QString &folder)
{
    struct stat status { };
    if (handle < 0 || ::fstat(handle, &status) != 0)
        return false;
    const mode_t group = groupAccessFrom(folder, status.st_mode);
    if ((status.st_mode & group) == group)
        return true;
    return ::fchmod(handle, (status.st_mode & 07777) | group) == 0;
}

bool makeSharedPath(const QString &folder)
{
    // The folders missing before, the outermost last.
    QStringList missing;
    // The list has to be made before mkpath, as afterwards new folders cannot be told from old
    // ones, whose rights must stay as they are. The root is its own parent, which ends the loop.
    for (QString at = QDir::cleanPath(QDir(folder).absolutePath());
         !at.isEmpty() && !QFileInfo::exists(at) && !QFileInfo(at).isSymLink();
         at = QFileInfo(at).path()) {
        missing << at;
        if (QFileInfo(at).path() == at)
            break;
    }
    if (!QDir().mkpath(folder))
        return false;
    // Runs from the outermost folder inwards, because each takes its rights from its parent. For
    // "/s/a/b" below an existing "/s", "a" must be opened to the group before "b" can inherit
    // that. A failure here does not change the result.
    for (int i = int(missing.size()); i-- > 0;)
        takeFolderGroupAccess(missing.at(i));
    return true;
}

bool hasFileWriteAccess(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    // AT_EACCESS asks for the effective user, under whom files are opened, where plain access
    // would ask for the real one. Both reading and writing must be allowed.
    return ::faccessat(AT_FDCWD, native.constData(), R_OK | W_OK, AT_EACCESS) == 0;
}

bool setFileReadOnly(const QString &path, bool readOnly)
{
    constexpr QFileDevice::Permissions writeBits = QFileDevice::WriteOwner | QFileDevice::WriteUser
        | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    const QFileDevice::Permissions permissions = info.permissions();
    const bool isReadOnly = !(permissions & writeBits);
    if (isReadOnly == readOnly)
        return true;
    // Taking write access away clears it for everyone, but giving it back restores the owner's
    // alone: 0664 becomes 0444 and then 0644. A file with any write bit set counts as writable.
    const QFileDevice::Permissions changed = readOnly
        ? permissions & ~writeBits
        : permissions | QFileDevice::WriteOwner | QFileDevice::WriteUser;
    return QFile::setPermissions(path, changed);
}

bool copyFile(const QString &source, const QString &target, bool overwrite)
{
    if (!QFileInfo(source).isFile())
        return false;
    // QFile::copy refuses a target that exists, so it can serve directly only while the name is
    // free.
    if (!exists(target))
        return QFile::copy(source, target);
    if (!overwrite || QFileInfo(target).isDir())
        return false;
    // Copied beside the target first, so that a failed copy leaves the target whole.
    const QFileInfo targetInfo(target);
    QString partial;
    {
        QTemporaryFile temporary(
            joinPath(targetInfo.absolutePath(), targetInfo.fileName() + QStringLiteral(".part")));
        if (!temporary.open())
            return false;
        // Only the name is kept. The temporary file is deleted at the end of this block, as
        // QFile::copy would otherwise refuse the name.
        partial = temporary.fileName();
    }
    if (!QFile::copy(source, partial))
        return false;
    const QByteArray from = QFile::encodeName(partial);
    const QByteArray to = QFile::encodeName(targetInfo.absoluteFilePath());
    // Both names lie in one folder and therefore on one disk, so rename swaps the new file in as a
    // single step. A target that is a link is itself replaced, and the file it points to stays
    // untouched.
    if (::rename(from.constData(), to.constData()) != 0) {
        QFile::remove(partial);
        return false;
    }
    return true;
}

bool moveToRecycleBin(const QString &path)
{
    if (!exists(path))
        return false;
    // The user's trash is made first: when Qt cannot make it, it takes the current
    // folder for the trash instead.
    const QString dataFolder
        = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString trash = dataFolder + QStringLiteral("/Trash");
    if (dataFolder.isEmpty() || !QDir().mkpath(trash))
        return false;
    // Qt's trash takes paths of any length, so none is refused for its length.
    return QFile::moveToTrash(QFileInfo(path).absoluteFilePath());
}

void emptyFolder(const QString &folder)
{
    QDir dir(folder);
    const QStringList files = dir.entryList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QString &name : files)
        dir.remove(name);
    const QStringList folders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : folders)
        QDir(dir.filePath(name)).removeRecursively();
}

void removeFiles(const QString &folder, const QString &pattern)
{
    QDir dir(folder);
    const QStringList files = dir.entryList(QStringList { pattern }, QDir::Files);
    for (const QString &name : files)
        dir.remove(name);
}

QStringList findFiles(const QString &folder, const QString &filter, bool fullPaths)
{
    return findFilesMatching(
        folder, QStringList { filter.isEmpty() ? anyFile : filter }, fullPaths);
}

QStringList findFilesMatching(const QString &folder, const QStringList &filters, bool fullPaths)
{
    return listEntries(
        folder, filters.isEmpty() ? QStringList { anyFile } : filters, QDir::Files, fullPaths);
}

namespace {

// The names of the filters as Qt matches them: wildcards, any case.
class NamePatterns
{
public:
    explicit NamePatterns(const QStringList &filters)
    {
        // The expressions are anchored at both ends, so a filter has to fit the whole name. An
        // empty list matches nothing, which is why listFolderFiles puts in a filter of its own.
        for (const QString &filter : filters)
            m_patterns.emplace_back(QRegularExpression::wildcardToRegularExpression(filter),
                QRegularExpression::CaseInsensitiveOption);
    }
    bool matches(const QByteArray &raw) const
    {
        // Faulty bytes turn into replacement characters, which the wildcards still accept: a name
        // of the bytes "caf", E9 and ".txt" matches "*.txt".
        const QString name = QString::fromUtf8(raw);
        return std::any_of(m_patterns.begin(), m_patterns.end(),
            [&](const QRegularExpression &p) { return p.match(name).hasMatch(); });
    }

private:
    std::vector<QRegularExpression> m_patterns;
};

struct UnreachableWalk
{
    // A reference, so the patterns must outlive the walk.
    const NamePatterns &patterns;
    bool recursive;
    bool hidden;
    QStringList names;

    // folderFd is taken over. Below a folder Qt cannot name, no entry can be reached through Qt,
    // whatever its own name.
    void walk(int folderFd, const QString &shownPrefix, bool reachable)
    {
        DIR *dir = ::fdopendir(folderFd);
        // fdopendir takes the descriptor over only when it succeeds, and closedir then closes it.
        // On failure it has to be closed here.
        if (dir == nullptr) {
            ::close(folderFd);
            return;
        }
        while (const dirent *entry = ::readdir(dir)) {
            const QByteArray raw(entry->d_name);
            if (raw == "." || raw == ".." || (!hidden && raw.startsWith('.')))
                continue;
            // Once a folder on the way has a name Qt cannot decode, this stays false for
            // everything beneath it, as it is handed down as reachable.
            const bool named = reachable && decodable(raw);
            if (named && !recursive)
                continue;
            struct stat status {};
            if (!named && ::fstatat(::dirfd(dir), entry->d_name, &status, 0) == 0
                && S_ISREG(status.st_mode) && patterns.matches(raw))
                names << shownPrefix + readableFileName(raw);
            // Links to folders are not followed, as Qt's walk does not.
            const bool mayBeFolder = entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN;
            // Some file systems leave the entry type unknown, so the status decides in the end.
            if (recursive && mayBeFolder
                && ::fstatat(::dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
                && S_ISDIR(status.st_mode)) {
                // O_NOFOLLOW holds to the rule about links even if the entry is replaced by one
                // after the status was read. The walk called below takes the descriptor over, so
                // one stays open for each level of depth.
                const int sub = ::openat(::dirfd(dir), entry->d_name,
                    O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (sub >= 0)
                    walk(sub, shownPrefix + readableFileName(raw) + QLatin1Char('/'), named);
            }
        }
        ::closedir(dir);
    }
};

QStringList unreachableNames(
    const QString &folder, const QStringList &filters, bool recursive, bool hidden)
{
    const NamePatterns patterns(filters);
    UnreachableWalk walk { patterns, recursive, hidden, {} };
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
        walk.walk(fd, QString(), true);
    // readdir gives no particular order, so sorting makes the result repeatable. A folder that
    // cannot be opened gives an empty list.
    walk.names.sort();
    return walk.names;
}

} // namespace

QStringList unreadableFileNames(const QString &folder, const QStringList &filters)
{
    return unreachableNames(folder, filters, false, false);
}

QStringList unreadableFileNamesBelow(const QString &folder, const QStringList &filters, bool hidden)
{
    return unreachableNames(folder, filters, true, hidden);
}

FolderFiles listFolderFiles(const QString &folder, const QStringList &filters, bool fullPaths)
{
    // Both lists are made from the same patterns, so that a file missing from the first for its
    // undecodable name can turn up in the second.
    const QStringList patterns = filters.isEmpty() ? QStringList { anyFile } : filters;
    return { listEntries(folder, patterns, QDir::Files, fullPaths), unreadableFileNames(folder, patterns) };
}

QString unreadableNamesText(const QString &folder, const QStringList &names)
{
    if (names.isEmpty())
        return QString();
    // The names are joined on after arg has run, so a "%1" within a file name stays as it is.
    return QStringLiteral("Files of %1 whose names are not valid UTF-8, so that they cannot be "
                          "opened; rename them to take them:\n")
               .arg(QDir::toNativeSeparators(folder))
        + names.join(QLatin1Char('\n'));
}

// Keeps well-formed sequences and writes each other byte as an escape: the bytes 63 61 66 E9 give
// "caf\xE9", because E9 announces three bytes and only one is left. A backslash in the name itself
// is not escaped, so the text is for display and cannot be turned back into the name.
QString readableFileName(const QByteArray &bytes)
{
    QString text;
    for (int at = 0; at < bytes.size();) {
        const int length = utf8SequenceLength(bytes, at);
        if (length == 0) {
            text += QStringLiteral("\\x")
                + QString::number(uint(uchar(bytes[at])), 16).toUpper().rightJustified(2, QLatin1Char('0'));
            ++at;
        } else {
            text += QString::fromUtf8(bytes.constData() + at, length);
            at += length;
        }
    }
    return text;
}

QStringList findSubFolders(const QString &folder, const QString &filter, bool fullPaths)
{
    // Name filters do not restrict folders when all folders are asked for.
    return listEntries(folder, QStringList { filter.isEmpty() ? anyFile : filter },
        QDir::Dirs | QDir::AllDirs, fullPaths);
}

void sortFilesByTime(QStringList &paths)
{
    std::vector<std::pair<double, QString>> entries;
    entries.reserve(std::size_t(paths.size()));
    for (const QString &path : qAsConst(paths)) {
        const QString native = QDir::toNativeSeparators(path);
        // The time is read once per path before sorting. Reading it within the comparison would go
        // to the disk repeatedly, and a time that changed midway would break the order std::sort
        // relies on.
        entries.emplace_back(fileEarliestSeconds(native), native);
    }
    std::sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) {
        if (a.first != b.first)
            return a.first < b.first;
        return a.second.compare(b.second, Qt::CaseInsensitive) < 0;
    });
    paths.clear();
    for (const auto &entry : entries)
        paths.append(entry.second);
}

bool fileTimes(
    const QString &path, double &created, double &accessed, double &written, bool isFolder)
{
    // Cleared before the first return, so a caller that ignores the result, as timesOf does, sees
    // zeros and not old values.
    created = 0.0;
    accessed = 0.0;
    written = 0.0;
    const QFileInfo info(path);
    if (!info.exists() || (info.isDir() && !isFolder))
        return false;
    const QDateTime birth = info.birthTime();
    written = seconds(info.lastModified());
    // Not every file system records a creation time; the last change then stands in for it.
    created = birth.isValid() ? seconds(birth) : written;
    accessed = seconds(info.lastRead());
    return true;
}

namespace {

// All 0 when the times cannot be read.
struct Times
{
    double created = 0.0;
    double accessed = 0.0;
    double written = 0.0;
};

Times timesOf(const QString &path, bool isFolder)
{
    Times t;
    fileTimes(path, t.created, t.accessed, t.written, isFolder);
    return t;
}

} // namespace

double fileLatestTime(const QString &path, bool includeAccess)
{
    const Times t = timesOf(path, false);
    const double latest = std::max(t.created, t.written);
    // The access time is optional because merely reading a file can move it.
    return includeAccess ? std::max(latest, t.accessed) : latest;
}

double fileEarliestTime(const QString &path)
{
    const Times t = timesOf(path, false);
    return std::min({ t.created, t.accessed, t.written });
}

double folderLatestTime(const QString &folder)
{
    const Times t = timesOf(folder, true);
    return std::max({ t.created, t.accessed, t.written });
}

// Looks at the files directly in the folder and gives 0.0 when none matches. Full paths are
// requested because a bare name would be looked up in the current folder.
double latestFileTimeInFolder(const QString &folder, const QString &filter, bool includeAccess)
{
    double latest = 0.0;
    const QStringList files = findFiles(folder, filter, true);
    for (const QString &file : files)
        latest = std::max(latest, fileLatestTime(file, includeAccess));
    return latest;
}

QString sharedAppDataFolder()
{
    SharedFolder &folder = sharedFolder();
    const QMutexLocker lock(&folder.mutex);
    // The copy is made before the lock is released, so the caller's string is not touched by a
    // later change of the folder.
    return folder.path;
}

void setSharedAppDataFolder(const QString &path)
{
    SharedFolder &folder = sharedFolder();
    const QMutexLocker lock(&folder.mutex);
    folder.path = QDir::fromNativeSeparators(path);
}

// The path is returned whether or not the folder could be made, so a caller that asked for
// creation still has to expect it to be missing.
QString appDataFolder(bool create)
{
    const QString folder = joinPath(sharedAppDataFolder(), QStringLiteral("Tarvelin"));
    if (create && !QFileInfo(folder).isDir())
        QDir().mkpath(folder);
    return folder;
}

// A document that is a program itself is its own answer. Anything else that exists goes to the
// desktop's opener, and the result is empty if that is not installed or the document is missing.
QString findExecutable(const QString &documentPath)
{
    const QFileInfo document(documentPath);
    if (!document.exists())
        return QString();
    if (document.isFile() && document.isExecutable())
        return document.absoluteFilePath();
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

// The installed programs' entries live in the system-wide settings file
// Registry/HKEY_LOCAL_MACHINE.ini, one group per program under the uninstall key.
QString installLocation(const QString &displayNamePart)
{
    QSettings registry(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("Registry"),
        QStringLiteral("HKEY_LOCAL_MACHINE"));
    registry.beginGroup(QStringLiteral("SOFTWARE/Microsoft/Windows/CurrentVersion/Uninstall"));
    const QStringList programs = registry.childGroups();
    for (const QString &program : programs) {
        registry.beginGroup(program);
        const QString name = registry.value(QStringLiteral("DisplayName")).toString();
        QString location = registry.value(QStringLiteral("InstallLocation")).toString();
        // Left before any continue or return, because groups nest: the next beginGroup would
        // otherwise look below this program's.
        registry.endGroup();
        // Case counts in this comparison. An entry without a location is passed over, so that a
        // later one with a matching name can still answer.
        if (!name.contains(displayNamePart) || location.isEmpty())
            continue;
        if (location.endsWith(QLatin1Char('\\')))
            location.chop(1);
        return location;
    }
    return QString();
}

std::set<quint32> runningProcessIds()
{
    std::set<quint32> ids;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool ok = false;
        // /proc also holds folders such as "sys" and "self", and the failed conversion sorts them
        // out.
        const quint32 id = entry.toUInt(&ok);
        if (ok)
            ids.insert(id);
    }
    return ids;
}

std::set<QString> runningProcessNames()
{
    std::set<QString> names;
    for (const quint32 id : runningProcessIds()) {
        // Another user's program file cannot be read, so that process is passed over.
        QString program = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(id));
        // The kernel adds these ten characters when the program file has been removed or replaced
        // while it runs, as during an update. Without the cut the name would not match.
        if (program.endsWith(QLatin1String(" (deleted)")))
            program.chop(10);
        const QString name = QFileInfo(program).fileName();
        // Empty for kernel threads, which have no program file, and for processes that ended after
        // the ids were listed.
        if (!name.isEmpty())
            names.insert(name);
    }
    return names;
}

// Compares the file name alone, so a program of the same name in another folder counts as running.
// A script runs under its interpreter's name and is not found by its own.
bool isProcessRunning(const QString &programPath)
{
    const QString name = QFileInfo(programPath).fileName();
    const std::set<QString> names = runningProcessNames();
    // The set is ordered with regard to case, so its own find could not serve for a comparison
    // that ignores it.
    return std::any_of(names.begin(), names.end(), [&name](const QString &running) {
        return running.compare(name, Qt::CaseInsensitive) == 0;
    });
}

} // namespace Tvl::Util
