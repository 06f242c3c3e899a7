#include "project/ProjectWriteGate.h"

#include "util/FilePaths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <utility>

namespace {

// The name this side's file is kept under beside the other's: a user's file of that name, or
// one kept by a session that ended in the same second, is never written over; the base is cut
// at a whole letter so that the name and a save's ".XXXXXX" fit the disk's 255 bytes, as the
// project's own longest name does.
QString besidePath(const QString &path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString stamp = QStringLiteral(".not-merged-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString base = info.completeBaseName();
    for (int n = 1;; ++n) {
        const QString tail
            = stamp + (n > 1 ? QLatin1Char('-') + QString::number(n) : QString()) + suffix;
        while (!base.isEmpty() && (base + tail).toUtf8().size() > 248)
            base.chop(base.size() > 1 && QChar(base.back()).isLowSurrogate() ? 2 : 1);
        const QString candidate = Tvl::Util::joinPath(info.absolutePath(), base + tail);
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink())
            return candidate;
    }
}

bool there(const QString &path)
{
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

std::optional<QByteArray> bytesOf(const QString &path)
{
    QFile read(path);
    return read.open(QIODevice::ReadOnly) ? std::optional(read.readAll()) : std::nullopt;
}

} // namespace

ProjectWriteGate::ProjectWriteGate(Waits waits)
    : m_waits(std::move(waits))
{
}

QString ProjectWriteGate::pathFor(const QString &path) const
{
    if (m_beside == Beside::Always
        || (there(path) && (m_beside == Beside::WhereThere || m_waits(nullptr))))
        return besidePath(path);
    return path;
}

bool ProjectWriteGate::write(const QString &path, QString *error, const Writer &writer)
{
    const QString at = pathFor(path);
    if (at == path)
        return writer(path, error);
    if (!writer(at, error))
        return false;
    // A writer with nothing to write leaves no file.
    if (!there(at))
        return true;
    const std::optional<QByteArray> ours = bytesOf(at);
    if (ours && ours == bytesOf(path))
        QFile::remove(at);
    else
        keep(path, at);
    return true;
}

bool ProjectWriteGate::place(const QString &made, const QString &path, QString *error, bool beside)
{
    const QString at = beside ? besidePath(path) : pathFor(path);
    if (at == path && there(path))
        QFile::remove(path);
    if (!QFile::rename(made, at)) {
        if (error)
            *error = QStringLiteral("%1 could not be moved to %2")
                         .arg(QDir::toNativeSeparators(made), QDir::toNativeSeparators(at));
        return false;
    }
    if (at != path)
        keep(path, at);
    return true;
}

void ProjectWriteGate::keep(const QString &path, const QString &beside)
{
    m_kept << QDir::toNativeSeparators(beside);
    m_keptOf.insert(path);
}

void ProjectWriteGate::clear()
{
    m_kept.clear();
    m_keptOf.clear();
}

void ProjectWriteGate::moved(const QString &from, const QString &to)
{
    const QString nativeFrom = QDir::toNativeSeparators(from);
    const QString nativeTo = QDir::toNativeSeparators(to);
    const auto renamed = [](const QString &path, const QString &was, const QString &now) {
        if (path.startsWith(was + QLatin1Char('/')) || path.startsWith(was + QLatin1Char('\\')))
            return now + path.mid(was.size());
        return path;
    };
    for (QString &kept : m_kept)
        kept = renamed(kept, nativeFrom, nativeTo);
    std::set<QString> keptOf;
    for (const QString &path : m_keptOf)
        keptOf.insert(renamed(path, from, to));
    m_keptOf.swap(keptOf);
}
