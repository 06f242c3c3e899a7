#include "writers/FileSets.h"

#include "writers/FileSteps.h"

#include "util/FilePaths.h"
#include "util/FileReplacement.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <unistd.h>

namespace Tvl::MbeProc::SWShared::FileSets {

namespace {

const QString recordName = QStringLiteral("PointFileSets.txt");
const QByteArray guardTag = QByteArrayLiteral("guard ");

QString recordPath(const QString &folder)
{
    return Util::joinPath(folder, recordName);
}

QString keptPathFor(const QString &target)
{
    return target + QStringLiteral(".replaced");
}

// Where a put in place holds, while it runs, a file that an earlier, unsettled one brought.
QString setAsidePathFor(const QString &target)
{
    return target + QStringLiteral(".earlier");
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

struct Record
{
    bool exists = false;
    QByteArray guard;
    // File name: whether the target was there before the first put in place.
    std::map<QString, bool> files;
};

Record readRecord(const QString &folder)
{
    Record record;
    QFile file(recordPath(folder));
    if (!file.open(QIODevice::ReadOnly))
        return record;
    record.exists = true;
    const QByteArray bytes = file.readAll();
    // A line a kill cut short was appended before any file it names was moved.
    const QList<QByteArray> lines = bytes.left(bytes.lastIndexOf('\n') + 1).split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith(guardTag))
            record.guard = line.mid(guardTag.size());
        else if (line.size() > 2 && (line[0] == '0' || line[0] == '1') && line[1] == ' ')
            record.files[QString::fromUtf8(line.mid(2))] = line[0] == '1';
    }
    return record;
}

bool appendToRecord(const QString &folder, const QByteArray &lines, QString *reason)
{
    QFile file(recordPath(folder));
    const bool ok = file.open(QIODevice::WriteOnly | QIODevice::Append)
        && file.write(lines) == lines.size() && file.flush() && ::fsync(file.handle()) == 0;
    if (!ok && reason != nullptr)
        *reason = file.errorString();
    return ok;
}

// The reason names the line's file the move is for.
bool move(const QString &from, const QString &to, const QString &target, QString *reason)
{
    if (FileSteps::replaceWith(from, to))
        return true;
    if (reason != nullptr)
        *reason = QDir::toNativeSeparators(target) + QStringLiteral(": ")
            + QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

// Staged files of imports killed before their files were put in place (a copy's own
// temporary file too), and files set aside by one killed while it put them in place: the index
// found names the files of before it, which the record brings back.
void removeStagedFiles(const QString &folder)
{
    static const QStringList staged { QStringLiteral("*.tvlres.part"),
        QStringLiteral("*.tvlres.part.part"),
        QStringLiteral("*.hull.part"), QStringLiteral("*.spatial.part"),
        QStringLiteral("*.track.part"), QStringLiteral("*.filegrid.part"),
        QStringLiteral("*.tvlres.earlier"), QStringLiteral("*.hull.earlier"),
        QStringLiteral("*.spatial.earlier"), QStringLiteral("*.track.earlier"),
        QStringLiteral("*.filegrid.earlier") };
    const QDir dir(folder);
    for (const QString &name : dir.entryList(staged, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(dir.filePath(name));
}

} // namespace

bool putInPlace(
    const QString &folder, const QString &guard, const QStringList &targets, QString *reason)
{
    QStringList moved;
    for (const QString &target : targets) {
        if (QFileInfo::exists(FileSteps::temporaryPathFor(target)))
            moved << target;
    }
    if (moved.isEmpty())
        return true;
    const Record record = readRecord(folder);
    bool replaces = record.exists;
    for (const QString &target : moved)
        replaces = replaces || QFileInfo::exists(target);
    // Listed by an earlier put in place whose index is still unsaved: what came before that one
    // is already kept aside.
    std::map<QString, bool> listed;
    if (replaces) {
        QByteArray lines;
        for (const QString &target : moved) {
            const QString name = QFileInfo(target).fileName();
            const auto earlier = record.files.find(name);
            listed[target] = earlier != record.files.end();
            if (earlier == record.files.end())
                lines += (QFileInfo::exists(target) ? "1 " : "0 ") + name.toUtf8() + '\n';
        }
        QString failure;
        const bool recorded = (record.exists
                                  || Util::replaceFile(recordPath(folder),
                                      guardTag + fingerprint(guard) + '\n', &failure))
            && appendToRecord(folder, lines, &failure);
        if (!recorded) {
            if (reason != nullptr)
                *reason = QDir::toNativeSeparators(recordPath(folder)) + QStringLiteral(": ")
                    + failure;
            discardStaged(moved);
            return false;
        }
    }
    struct Step
    {
        QString target;
        bool keptAside = false;
        bool setAside = false;
        bool made = false;
    };
    std::vector<Step> done;
    bool ok = true;
    for (const QString &target : moved) {
        Step step { target };
        if (!listed[target] && QFileInfo::exists(target)) {
            ok = move(target, keptPathFor(target), target, reason);
            step.keptAside = ok;
        } else if (QFileInfo::exists(target)) {
            // The file the earlier put in place brought, the line's until this one is whole.
            ok = move(target, setAsidePathFor(target), target, reason);
            step.setAside = ok;
        } else {
            step.made = true;
        }
        if (ok) {
            done.push_back(step);
            ok = move(FileSteps::temporaryPathFor(target), target, target, reason);
        }
        if (!ok)
            break;
    }
    if (ok) {
        for (const Step &step : done) {
            if (step.setAside)
                QFile::remove(setAsidePathFor(step.target));
        }
        return true;
    }
    // The earlier files back in their places, newest first.
    for (auto step = done.rbegin(); step != done.rend(); ++step) {
        if (step->keptAside)
            FileSteps::replaceWith(keptPathFor(step->target), step->target);
        else if (step->setAside)
            FileSteps::replaceWith(setAsidePathFor(step->target), step->target);
        else if (step->made)
            QFile::remove(step->target);
    }
    discardStaged(moved);
    return false;
}

void discardStaged(const QStringList &targets)
{
    for (const QString &target : targets)
        QFile::remove(FileSteps::temporaryPathFor(target));
}

void settle(const QString &folder)
{
    const Record record = readRecord(folder);
    if (!record.exists)
        return;
    for (const auto &file : record.files)
        QFile::remove(keptPathFor(Util::joinPath(folder, file.first)));
    QFile::remove(recordPath(folder));
}

bool resolveLeft(const QString &folder, const QString &guard)
{
    const Record record = readRecord(folder);
    bool whole = true;
    if (record.exists) {
        // The index of before: the files it names come back. Saved since: they are the new ones.
        const bool before = fingerprint(guard) == record.guard;
        for (const auto &[name, existed] : record.files) {
            const QString target = Util::joinPath(folder, name);
            const QString kept = keptPathFor(target);
            if (!before)
                QFile::remove(kept);
            else if (QFileInfo::exists(kept))
                whole = FileSteps::replaceWith(kept, target) && whole;
            else if (!existed)
                QFile::remove(target);
        }
        // A move that failed is tried again at the next open.
        if (whole)
            QFile::remove(recordPath(folder));
    }
    removeStagedFiles(folder);
    return record.exists;
}

} // namespace Tvl::MbeProc::SWShared::FileSets
