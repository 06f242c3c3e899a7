#include "util/UnreadableFile.h"

#include "util/FileReplacement.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <limits>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace Tvl::Util::UnreadableFile {

namespace {

// The first free name of "<path>.unreadable-<UTC time>", "_1", "_2", ... added.
QString asideName(const QString &path)
{
    const QString first = path + QStringLiteral(".unreadable-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString aside = first;
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = first + QLatin1Char('_') + QString::number(n);
    return aside;
}

// The path of the whole copy; empty, with the reason, when none could be made. The file itself
// stays at its path until its reader writes what it kept over it: a kill at any moment leaves
// its records there.
QString setAside(const QString &path, QString *reason)
{
    const QString aside = asideName(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return QString();
    }
    // Past what one read takes (2 GiB) readAll() gives nothing and no error: no whole copy.
    const qint64 size = file.size();
    if (size > qint64(std::numeric_limits<int>::max())) {
        *reason
            = QCoreApplication::translate("UnreadableFile", "it is larger than one read can take");
        return QString();
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *reason = file.errorString();
        return QString();
    }
    if (bytes.size() != size) {
        *reason
            = QCoreApplication::translate("UnreadableFile", "%1 bytes were read of the %2 it holds")
                  .arg(bytes.size())
                  .arg(size);
        return QString();
    }
    // Readable by whom the file was, as a moved file would be.
    FileReplacement copy(aside);
    if (!copy.open()) {
        *reason = copy.errorString();
        return QString();
    }
    copy.setPermissions(file.permissions());
    copy.write(bytes);
    return copy.commit(reason) ? aside : QString();
}

// A second name of the file at path, made without room on the disk; false, with the reason, on a
// disk that gives files one name only (FAT, exFAT) or refuses it. Of the file a link at path
// names (a folder of dotfiles): a save through the link replaces that file, and a second name of
// the link would then show the new one.
bool secondName(const QString &path, const QString &name, QString *reason)
{
#ifdef Q_OS_UNIX
    if (::linkat(AT_FDCWD, QFile::encodeName(path).constData(), AT_FDCWD,
            QFile::encodeName(name).constData(), AT_SYMLINK_FOLLOW)
        == 0)
        return true;
    *reason = QString::fromLocal8Bit(std::strerror(errno));
#else
    *reason = QCoreApplication::translate("UnreadableFile", "this system gives a file one name");
#endif
    return false;
}

void append(QString *error, const QString &text)
{
    if (!error)
        return;
    if (!error->isEmpty())
        *error += error->endsWith(QLatin1Char('.')) ? QStringLiteral(" ") : QStringLiteral(". ");
    *error += text;
}

QString leftText(const QString &path, const QString &reason)
{
    return QCoreApplication::translate("UnreadableFile",
        "%1 is left as it is; what is added to it now is not saved there. It could not be "
        "copied aside: %2")
        .arg(path, reason);
}

// What became of the new file at path, after the refused one went to its place aside: only
// what holds (a write that failed leaves the refused file at path).
QString newFileText(const QString &path, bool written, const QString &reason)
{
    return written
        ? QCoreApplication::translate("UnreadableFile", "a new %1 holds what is added from now on.")
              .arg(path)
        : QCoreApplication::translate("UnreadableFile", "What was read could not be written to %1: %2")
              .arg(path, reason);
}

QString keptText(const QString &aside, const QString &newFile, bool written)
{
    return QCoreApplication::translate("UnreadableFile", "It is kept as %1").arg(aside)
        + (written ? QStringLiteral("; ") : QStringLiteral(". ")) + newFile;
}

// Reads; a refused file that was there is copied aside (its copy's path in aside) or, failing
// that, left (why in reason).
Outcome take(const QString &path, const Reader &reader, QString *error, QString *aside,
    QString *reason)
{
    const bool exists = QFileInfo::exists(path);
    if (reader(error))
        return Outcome::Read;
    if (!exists)
        return Outcome::Missing;
    *aside = setAside(path, reason);
    return aside->isEmpty() ? Outcome::Left : Outcome::SetAside;
}

} // namespace

Outcome read(const QString &path, const Reader &reader, QString *error)
{
    QString aside;
    QString reason;
    const Outcome outcome = take(path, reader, error, &aside, &reason);
    if (outcome == Outcome::SetAside)
        append(error, keptText(aside, newFileText(path, true, QString()), true));
    else if (outcome == Outcome::Left)
        append(error, leftText(path, reason));
    return outcome;
}

Outcome readInPlace(const QString &path, const Reader &reader, const Writer &writer, QString *error)
{
    QString aside;
    QString reason;
    const Outcome outcome = take(path, reader, error, &aside, &reason);
    if (outcome == Outcome::Left)
        append(error, leftText(path, reason));
    if (outcome != Outcome::SetAside)
        return outcome;
    QString why;
    const bool written = writer(&why);
    append(error, keptText(aside, newFileText(path, written, why), written));
    return outcome;
}

bool copyKept(const QString &path)
{
    const QFileInfo file(path);
    QFile at(path);
    if (!file.exists() || !at.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = at.readAll();
    if (at.error() != QFileDevice::NoError || bytes.size() != at.size())
        return false;
    const QStringList names = file.dir().entryList(
        { file.fileName() + QStringLiteral(".unreadable-*") }, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        QFile copy(file.dir().filePath(name));
        if (copy.size() == bytes.size() && copy.open(QIODevice::ReadOnly) && copy.readAll() == bytes)
            return true;
    }
    return false;
}

Outcome readInPlaceOrMoveAside(
    const QString &path, const Reader &reader, const Writer &writer, QString *error)
{
    QString aside;
    QString reason;
    Outcome outcome = take(path, reader, error, &aside, &reason);
    if (outcome == Outcome::Read || outcome == Outcome::Missing)
        return outcome;
    if (outcome == Outcome::Left) {
        // A second name takes no room on the disk and needs no read of the file, and the file
        // keeps its path all the while: what was read stays readable there whatever happens
        // next, a failed write or the program's end.
        aside = asideName(path);
        QString why;
        if (!secondName(path, aside, &why)) {
            append(error,
                QCoreApplication::translate("UnreadableFile",
                    "%1 stays as it is and is read as before. It could not be copied aside: %2, "
                    "nor given a second name: %3. Settings are not saved there until a copy of "
                    "it fits beside it; what is changed until then is kept while the program "
                    "runs, and lost if it closes first.")
                    .arg(path, reason, why));
            return outcome;
        }
        outcome = Outcome::SetAside;
    }
    QString why;
    const bool written = writer(&why);
    QString text = reason.isEmpty()
        ? keptText(aside, newFileText(path, written, why), written)
        : QCoreApplication::translate(
              "UnreadableFile", "It could not be copied aside (%1), so it is kept as %2 by a second name")
                .arg(reason, aside)
            + (written ? QStringLiteral("; ") : QStringLiteral(". "))
            + newFileText(path, written, why);
    // The writer leaves the file at its path when it fails.
    if (!written)
        text += QCoreApplication::translate("UnreadableFile", ". It stays there and is read as before.");
    append(error, text);
    return outcome;
}

} // namespace Tvl::Util::UnreadableFile
