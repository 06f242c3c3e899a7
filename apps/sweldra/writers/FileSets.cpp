#include "writers/FileSets.h"

#include "writers/FileSteps.h"

#include "store/BoostArchive.h"
#include "store/FileEntry.h"
#include "store/Index.h"
#include "util/FilePaths.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

#include <algorithm>
#include <iterator>
#include <memory>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <cstdlib>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace Tvl::MbeProc::SWShared::FileSets {

namespace {

// Hidden, and named as no line's file is: what is in it is the program's alone.
const QString folderName = QStringLiteral(".tvl-import");
const QString recordName = QStringLiteral("record");
const QByteArray guardTag = QByteArrayLiteral("guard ");
const QByteArray beginTag = QByteArrayLiteral("b ");
const QByteArray doneTag = QByteArrayLiteral("d ");

// The record of a run, in the run's own folder.
QString recordPath(const QString &runFolder)
{
    return Util::joinPath(runFolder, recordName);
}

// Where a line's earlier file waits until the line is whole: by the line's place in the record,
// which no other line of the record shares.
QString keptPath(const QString &runFolder, qint64 line, int file)
{
    return Util::joinPath(runFolder, QStringLiteral("%1-%2.old").arg(line).arg(file));
}

// A run's folder is named after the computer, its boot and the process that made it (its id and
// its start), with a random tail: no other run, of this program or of another computer sharing
// the folder, takes its names, and the name tells whether its run may still go on.
QByteArray thisComputer()
{
    return QCryptographicHash::hash(QSysInfo::machineUniqueId() + '/'
                   + QSysInfo::machineHostName().toUtf8(),
               QCryptographicHash::Sha1)
        .toHex()
        .left(8);
}

QByteArray thisBoot()
{
    const QByteArray boot = QSysInfo::bootUniqueId();
    return boot.isEmpty() ? QByteArrayLiteral("0")
                          : QCryptographicHash::hash(boot, QCryptographicHash::Sha1).toHex().left(8);
}

// The start of the process in clock ticks since the boot, empty when it does not run: with its
// id, it tells the process from a later one given the same id.
QByteArray startOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return QByteArray();
    // "pid (name) state ...": the name may hold blanks and brackets; the start is the 22nd field.
    const QByteArray line = stat.readAll();
    const int close = line.lastIndexOf(')');
    return close < 0 ? QByteArray() : line.mid(close + 2).split(' ').value(19);
}

QString ownRunPrefix()
{
    const qint64 pid = ::getpid();
    return QStringLiteral("run-%1-%2-%3-%4-").arg(QString::fromLatin1(thisComputer()),
        QString::fromLatin1(thisBoot()), QString::number(pid), QString::fromLatin1(startOf(pid)));
}

const QRegularExpression &runName()
{
    static const QRegularExpression name(QStringLiteral(
        "^run-([0-9a-f]{8})-([0-9a-f]{1,8})-([0-9]+)-([0-9]*)-[A-Za-z0-9]{6}$"));
    return name;
}

// The runs' folders in the program's folder.
QStringList runFolders(const QString &projectFolder)
{
    const QDir dir(stagingFolder(projectFolder));
    QStringList folders;
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (runName().match(name).hasMatch())
            folders << dir.filePath(name);
    }
    return folders;
}

QByteArray fingerprint(const QString &guard)
{
    QFile file(guard);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("none");
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&file))
        return QByteArrayLiteral("unread");
    return hash.result().toHex();
}

QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The reason names the line's file the step is for.
bool move(const QString &from, const QString &to, const QString &named, QString *reason)
{
    if (FileSteps::replaceWith(from, to))
        return true;
    if (reason != nullptr)
        *reason = QDir::toNativeSeparators(named) + QStringLiteral(": ") + systemReason();
    return false;
}

bool exists(const QString &path)
{
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

// One file of a line as the record holds it: replaced by a staged file or only set aside, and
// whether it was there.
struct LineFile
{
    bool staged = true;
    bool existed = false;
    QString name;
};

QByteArray beginLine(qint64 at, const std::vector<LineFile> &files)
{
    QByteArray line = beginTag + QByteArray::number(at);
    for (const LineFile &file : files) {
        line += ' ';
        line += file.staged ? 's' : 'r';
        line += file.existed ? '1' : '0';
        line += file.name.toUtf8().toPercentEncoding();
    }
    return line + '\n';
}

struct Line
{
    qint64 at = -1;
    std::vector<LineFile> files;
    bool done = false;
    Sp::FileEntry entry;
    // The point file as the run put it in place; empty in a record of the version before.
    QByteArray placed;
};

bool parseBegin(const QByteArray &text, Line &line)
{
    const QList<QByteArray> parts = text.mid(beginTag.size()).split(' ');
    bool ok = false;
    line.at = parts.value(0).toLongLong(&ok);
    if (!ok)
        return false;
    for (int i = 1; i < parts.size(); ++i) {
        const QByteArray &part = parts.at(i);
        if (part.size() < 3)
            return false;
        line.files.push_back({ part[0] == 's', part[1] == '1',
            QString::fromUtf8(QByteArray::fromPercentEncoding(part.mid(2))) });
    }
    return true;
}

bool parseEntry(const QByteArray &text, Line &line)
{
    const QList<QByteArray> parts = text.mid(doneTag.size()).split(' ');
    const QByteArray bytes = QByteArray::fromBase64(parts.value(0));
    line.placed = parts.value(1);
    Sp::BoostArchive::Reader in(bytes);
    return line.entry.read(in, Sp::FileEntry::classVersion) && in.ok();
}

// A file told apart from a later one put at its path (by an import or by hand) by its size and
// its time, which a rename keeps and every computer sharing the folder sees alike.
QByteArray identityOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QByteArray();
    return QByteArray::number(info.size()) + ':'
        + QByteArray::number(info.lastModified().toMSecsSinceEpoch());
}

// The guard and the lines whole on the disk; a line a kill cut short is left out.
bool readRecord(const QString &runFolder, QByteArray &guard, std::vector<Line> &lines)
{
    QFile file(recordPath(runFolder));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    for (const QByteArray &text : bytes.left(bytes.lastIndexOf('\n') + 1).split('\n')) {
        if (text.startsWith(guardTag)) {
            guard = text.mid(guardTag.size());
        } else if (text.startsWith(beginTag)) {
            Line line;
            if (parseBegin(text, line))
                lines.push_back(std::move(line));
        } else if (text.startsWith(doneTag) && !lines.empty() && !lines.back().done) {
            lines.back().done = parseEntry(text, lines.back());
        }
    }
    return true;
}

// Only a run folder's own names: the record, the slots' files (a copy's temporary one, and a
// save's new file and its mark where the disk holds no extended attributes, too) and the files
// kept aside; the folder when nothing else is in it, and the program's folder then when no other
// run's is in it.
void clearRunFolder(const QString &projectFolder, const QString &folder, QFile *hold = nullptr)
{
    static const QRegularExpression own(QStringLiteral(
        "^([0-9]+\\.[^.]{1,16}(\\.part|\\.[A-Za-z]{6}(\\.tvl-saving)?)?|[0-9]+-[0-9]+\\.old)$"));
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (own.match(name).hasMatch())
            QFile::remove(dir.filePath(name));
    }
    // The record last, let go first: a FUSE disk keeps a removed file that is still open under
    // a hidden name, and the folder would stay.
    if (hold != nullptr)
        hold->close();
    QFile::remove(recordPath(folder));
    QDir().rmdir(folder);
    QDir().rmdir(stagingFolder(projectFolder));
}

bool lessUtf16(const std::wstring &a, const std::wstring &b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
        [](wchar_t x, wchar_t y) { return uint32_t(x) < uint32_t(y); });
}

// The entries as the import registered them: by name, each existing one updated.
void giveEntries(Sp::Index &index, std::vector<const Sp::FileEntry *> entries)
{
    std::stable_sort(entries.begin(), entries.end(),
        [](const Sp::FileEntry *a, const Sp::FileEntry *b) { return lessUtf16(a->name, b->name); });
    for (const Sp::FileEntry *entry : entries) {
        // By name: a line new to the project may come twice, its id given by the first.
        const QString name = QString::fromStdWString(entry->name);
        const auto existing = index.findFileByName(name);
        int32_t id = existing != index.end() ? existing->first : 0;
        if (id != 0) {
            index.updateFile(id, Sp::SpatialTree(), entry->extent, entry->footprint,
                entry->pointCount, entry->trackHeading, entry->meanTransducerHeight,
                entry->startTime, entry->endTime, entry->systems);
        } else {
            id = index.addFile(Util::joinPath(index.folder(), name), entry->fileType, Sp::SpatialTree(), entry->extent, entry->footprint,
                entry->pointCount, entry->trackHeading, entry->meanTransducerHeight,
                entry->startTime, entry->endTime, entry->systems, false);
        }
        index.recordFileType(id, entry->fileType);
    }
    index.rebuildFileTree();
}

// Whether the index is to get the entry of a line put in place: only while the line's point file
// is the one the run put there (not removed since, nor replaced by a later import or by hand),
// and, where another instance saved the index since, when that index does not hold the entry.
// A record of the version before tells no point file: its lines count only for the index as
// the run left it.
bool toGive(const Sp::Index &index, const QString &projectFolder, const Line &line, bool indexAsLeft)
{
    if (line.placed.isEmpty())
        return indexAsLeft;
    const QString name = QString::fromStdWString(line.entry.name);
    if (identityOf(Util::joinPath(projectFolder, name)) != line.placed)
        return false;
    if (indexAsLeft)
        return true;
    const auto held = index.findFileByName(name);
    if (held == index.end())
        return true;
    const Sp::FileEntry &entry = held->second;
    return !(entry.pointCount == line.entry.pointCount && entry.startTime == line.entry.startTime
        && entry.endTime == line.entry.endTime && entry.extent == line.entry.extent
        && entry.fileType == line.entry.fileType);
}

// An import holds its record while it runs: its lines and its folder are its own until it ends.
bool recordHeld(const QString &runFolder)
{
    QFile record(recordPath(runFolder));
    return record.open(QIODevice::ReadOnly) && ::flock(record.handle(), LOCK_EX | LOCK_NB) != 0
        && errno == EWOULDBLOCK;
}

// Whether the run may still go on, its lines not yet in the index it saves: its record held, or
// its process (another of this computer) still there; a lock is not seen across a share, an id
// is. Another computer's run is left to that computer's next open.
bool mayRun(const QString &runFolder)
{
    if (recordHeld(runFolder))
        return true;
    const QRegularExpressionMatch match = runName().match(QFileInfo(runFolder).fileName());
    if (!match.hasMatch())
        return false;
    if (match.captured(1).toLatin1() != thisComputer())
        return true;
    if (match.captured(2).toLatin1() != thisBoot())
        return false;
    // This process's runs hold their record while they go on.
    const qint64 pid = match.captured(3).toLongLong();
    if (pid == ::getpid())
        return false;
    const QByteArray start = startOf(pid);
    return !start.isEmpty() && start == match.captured(4).toLatin1();
}

// Another run, or an import of the version before, may still go on in the project.
bool othersRunning(const QString &projectFolder)
{
    QStringList folders = runFolders(projectFolder);
    folders << stagingFolder(projectFolder);
    return std::any_of(folders.begin(), folders.end(), [](const QString &folder) {
        return exists(recordPath(folder)) && mayRun(folder);
    });
}

} // namespace

QString stagingFolder(const QString &projectFolder)
{
    return Util::joinPath(projectFolder, folderName);
}

QString slotPath(const QString &runFolder, int slot)
{
    return Util::joinPath(runFolder, QString::number(slot));
}

QString stagedPath(const QString &slot, const QString &target)
{
    // The kind by its suffix, cut short: an own result file's may be of any length.
    return slot + QLatin1Char('.') + QFileInfo(target).suffix().left(16);
}

Record::Record(const QString &projectFolder, const QString &guard)
    : m_project(projectFolder)
    , m_guard(guard)
{ }

Record::~Record()
{
    // A run that put no line in place leaves nothing for a save or an open.
    if (!m_folder.isEmpty() && !m_placed) {
        m_file.close();
        clearRunFolder(m_project, m_folder);
    }
}

// A folder of the run's own: made anew, so no other run holds its name (another run's clean-up
// may take the program's folder away in between: made again then).
bool Record::makeFolder(QString *reason)
{
    const QString staging = stagingFolder(m_project);
    const QByteArray pattern
        = QFile::encodeName(Util::joinPath(staging, ownRunPrefix() + QStringLiteral("XXXXXX")));
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Any account that may write the project may undo, redo and clear what is in it.
        Util::makeSharedPath(staging);
        QByteArray name = pattern;
        if (::mkdtemp(name.data()) != nullptr) {
            m_folder = QFile::decodeName(name);
            Util::takeFolderGroupAccess(m_folder);
            return true;
        }
        if (errno != ENOENT)
            break;
    }
    const int error = errno;
    if (reason != nullptr) {
        // The program's folder another account's alone (as the version before left it) is
        // taken away by that account's import once it ends.
        *reason = QDir::toNativeSeparators(staging)
            + ((error == EACCES || error == EPERM) && othersRunning(m_project)
                    ? QStringLiteral(": another import into the project is running; import once it has ended")
                    : QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)));
    }
    return false;
}

bool Record::begin(QString *reason)
{
    if (m_file.isOpen())
        return true;
    if (m_folder.isEmpty() && !makeFolder(reason))
        return false;
    m_file.setFileName(recordPath(m_folder));
    m_made = !exists(m_file.fileName());
    // Read-write: a share's client may refuse an append to a file opened for writing only (it
    // cannot ask the size of the file through such a handle).
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Append)) {
        if (reason != nullptr)
            *reason = QDir::toNativeSeparators(m_file.fileName()) + QStringLiteral(": ")
                + m_file.errorString();
        return false;
    }
    // Held while the run lasts: a save or an open in another instance of this computer leaves
    // its folder alone. The folder is the run's own: no other holds it.
    ::flock(m_file.handle(), LOCK_EX | LOCK_NB);
    if (m_made)
        Util::takeFolderGroupAccess(int(m_file.handle()), m_folder);
    if (m_made && !append(guardTag + fingerprint(m_guard) + '\n', reason)) {
        m_file.close();
        QFile::remove(m_file.fileName());
        return false;
    }
    return true;
}

// Each line on the disk before the moves it announces; the sync takes the line's bytes only.
bool Record::append(const QByteArray &line, QString *reason)
{
    const qint64 size = m_file.size();
    const bool ok = m_file.write(line) == line.size() && m_file.flush()
        && ::fdatasync(m_file.handle()) == 0;
    if (!ok) {
        if (reason != nullptr)
            *reason = QDir::toNativeSeparators(m_file.fileName()) + QStringLiteral(": ")
                + (m_file.error() != QFileDevice::NoError ? m_file.errorString() : systemReason());
        cutBackTo(size);
    }
    return ok;
}

void Record::cutBackTo(qint64 size)
{
    m_file.unsetError();
    // A record this run began holds nothing of it then.
    if (m_made && size <= guardTag.size() + 41) {
        m_file.close();
        QFile::remove(m_file.fileName());
        return;
    }
    m_file.resize(size);
    ::fdatasync(m_file.handle());
}

bool Record::putInPlace(const QString &slot, const QStringList &targets,
    const QStringList &removed, const Sp::FileEntry &entry, QString *reason)
{
    std::vector<LineFile> files;
    for (const QString &target : targets)
        files.push_back({ true, exists(target), QFileInfo(target).fileName() });
    for (const QString &path : removed)
        files.push_back({ false, exists(path), QFileInfo(path).fileName() });
    QStringList paths = targets;
    paths += removed;
    // A staged file lost before its turn (a share that dropped it) refuses the line.
    for (const QString &target : targets) {
        // Its writer made it with the umask; in place it is the line's file.
        Util::takeFolderGroupAccess(stagedPath(slot, target));
        if (!exists(stagedPath(slot, target))) {
            if (reason != nullptr)
                *reason = QDir::toNativeSeparators(stagedPath(slot, target)) + QStringLiteral(": ")
                    + QString::fromLocal8Bit(std::strerror(ENOENT));
            discardStaged(slot, targets);
            return false;
        }
    }
    if (!begin(reason)) {
        discardStaged(slot, targets);
        return false;
    }
    const qint64 at = m_file.size();
    m_placed = true;
    if (!append(beginLine(at, files), reason)) {
        discardStaged(slot, targets);
        return false;
    }
    const auto undo = [&](int upTo) {
        for (int i = upTo; i-- > 0;) {
            const QString kept = keptPath(m_folder, at, i);
            if (files[size_t(i)].existed)
                FileSteps::replaceWith(kept, paths.at(i));
            else if (files[size_t(i)].staged)
                QFile::remove(paths.at(i));
        }
        discardStaged(slot, targets);
        cutBackTo(at);
    };
    for (int i = 0; i < paths.size(); ++i) {
        const LineFile &file = files[size_t(i)];
        bool ok = !file.existed || move(paths.at(i), keptPath(m_folder, at, i), paths.at(i), reason);
        if (ok && file.staged)
            ok = move(stagedPath(slot, paths.at(i)), paths.at(i), paths.at(i), reason);
        if (!ok) {
            // The file set aside goes back too.
            undo(i + 1);
            return false;
        }
    }
    QByteArray bytes;
    Sp::BoostArchive::Writer out(bytes);
    entry.write(out);
    const QByteArray placed
        = identityOf(Util::joinPath(m_project, QString::fromStdWString(entry.name)));
    if (!append(doneTag + bytes.toBase64() + ' ' + placed + '\n', reason)) {
        undo(paths.size());
        return false;
    }
    for (int i = 0; i < paths.size(); ++i) {
        if (files[size_t(i)].existed)
            QFile::remove(keptPath(m_folder, at, i));
    }
    return true;
}

void discardStaged(const QString &slot, const QStringList &targets)
{
    for (const QString &target : targets) {
        const QString staged = stagedPath(slot, target);
        QFile::remove(staged);
        // A copy's own temporary file.
        QFile::remove(FileSteps::temporaryPathFor(staged));
    }
}

void settle(const QString &projectFolder)
{
    // This process's runs alone: another's lines are for the open that undoes or redoes them.
    const QString own = ownRunPrefix();
    for (const QString &folder : runFolders(projectFolder)) {
        if (QFileInfo(folder).fileName().startsWith(own) && !recordHeld(folder))
            clearRunFolder(projectFolder, folder);
    }
}

bool resolveLeft(const QString &projectFolder, Sp::Index &index,
    const std::function<bool()> &saveIndex, bool *linesTaken, QStringList *notWhole)
{
    if (linesTaken != nullptr)
        *linesTaken = false;
    if (!QFileInfo::exists(stagingFolder(projectFolder)))
        return false;
    // The runs that no longer go on; the program's folder itself holds the record of the
    // version before, which had one for all. Each record is held while its lines move: an
    // import, or the open of another instance that found the project's lock dead but could not
    // remove it either, leaves them alone meanwhile.
    QStringList left;
    std::vector<std::unique_ptr<QFile>> holds;
    QStringList folders = runFolders(projectFolder);
    folders << stagingFolder(projectFolder);
    for (const QString &folder : folders) {
        if (mayRun(folder))
            continue;
        auto hold = std::make_unique<QFile>(recordPath(folder));
        if (hold->open(QIODevice::ReadOnly) && ::flock(hold->handle(), LOCK_EX | LOCK_NB) != 0
            && errno == EWOULDBLOCK)
            continue;
        left << folder;
        holds.push_back(std::move(hold));
    }
    if (left.isEmpty())
        return false;
    const QByteArray onDisk = fingerprint(index.indexFilePath());
    bool read = false;
    bool whole = true;
    std::vector<Line> lines;
    std::vector<const Sp::FileEntry *> entries;
    for (const QString &folder : left) {
        QByteArray guard;
        std::vector<Line> own;
        if (!readRecord(folder, guard, own))
            continue;
        read = true;
        for (const Line &line : own) {
            if (line.done)
                continue;
            // Cut short while it moved: the line's earlier files back, the new ones out.
            QStringList refused;
            for (size_t i = 0; i < line.files.size(); ++i) {
                const LineFile &file = line.files[i];
                const QString path = Util::joinPath(projectFolder, file.name);
                const QString kept = keptPath(folder, line.at, int(i));
                QFile out(path);
                if (QFileInfo::exists(kept) && !FileSteps::replaceWith(kept, path))
                    refused << QDir::toNativeSeparators(kept) + QStringLiteral(": ") + systemReason();
                else if (!QFileInfo::exists(kept) && !file.existed && file.staged && exists(path)
                    && !out.remove())
                    refused << QDir::toNativeSeparators(path) + QStringLiteral(": ") + out.errorString();
            }
            if (!refused.isEmpty()) {
                whole = false;
                if (notWhole != nullptr && !line.files.empty())
                    notWhole->append(line.files.front().name + QStringLiteral(": ")
                        + refused.join(QStringLiteral("; ")));
            }
        }
        // An index saved since by another instance, from what it held before the run, knows
        // nothing of the run's lines either: each line put in place whose point file is still
        // the run's and whose entry the index does not hold comes in now.
        for (Line &line : own) {
            if (line.done && toGive(index, projectFolder, line, guard == onDisk))
                lines.push_back(std::move(line));
        }
    }
    for (const Line &line : lines)
        entries.push_back(&line.entry);
    const bool redo = !entries.empty();
    if (redo)
        giveEntries(index, entries);
    // A step that failed is taken again at the next open; the index is not saved over a line
    // that is not whole, and every run's folder stays for that open.
    if (whole && (!redo || saveIndex())) {
        for (size_t i = 0; i < holds.size(); ++i)
            clearRunFolder(projectFolder, left.at(int(i)), holds[i].get());
    }
    if (linesTaken != nullptr)
        *linesTaken = redo;
    return read;
}

bool resolveEarlierVersion(const QString &projectFolder, const QString &indexPath)
{
    QFile file(Util::joinPath(projectFolder, QStringLiteral("PointFileSets.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // A line a kill cut short was appended before any file it names was moved.
    QList<QByteArray> lines = bytes.left(bytes.lastIndexOf('\n')).split('\n');
    static const QRegularExpression guardLine(QStringLiteral("^guard [0-9a-f]{40}$"));
    if (lines.isEmpty() || !guardLine.match(QString::fromLatin1(lines.first())).hasMatch()
        || lines.first().mid(guardTag.size()) != fingerprint(indexPath))
        return false;
    lines.removeFirst();
    std::vector<std::pair<QString, bool>> files;
    for (const QByteArray &line : lines) {
        const QString name = QString::fromUtf8(line.mid(2));
        if (line.size() < 3 || (line[0] != '0' && line[0] != '1') || line[1] != ' '
            || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
            return false;
        files.emplace_back(name, line[0] == '1');
    }
    bool whole = true;
    for (const auto &[name, existed] : files) {
        const QString target = Util::joinPath(projectFolder, name);
        const QString kept = target + QStringLiteral(".replaced");
        if (QFileInfo::exists(kept))
            whole = FileSteps::replaceWith(kept, target) && whole;
        else if (!existed)
            QFile::remove(target);
    }
    // A move that failed is taken again at the next open.
    if (whole)
        file.remove();
    return true;
}

} // namespace Tvl::MbeProc::SWShared::FileSets
