#include "util/UnreadableFile.h"

#include "util/FileReplacement.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace Tvl::Util::UnreadableFile {

namespace {

// The path of the whole copy; empty, with the reason, when none could be made. The file itself
// stays at its path until its reader writes what it kept over it: a kill at any moment leaves
// its records there.
QString setAside(const QString &path, QString *reason)
{
    const QString first = path + QStringLiteral(".unreadable-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString aside = first;
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = first + QLatin1Char('_') + QString::number(n);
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

void explain(QString *error, const QString &path, const QString &asidePath, const QString &reason)
{
    if (!error)
        return;
    if (!error->isEmpty())
        *error += error->endsWith(QLatin1Char('.')) ? QStringLiteral(" ") : QStringLiteral(". ");
    *error += asidePath.isEmpty()
        ? QCoreApplication::translate("UnreadableFile",
            "%1 is left as it is; what is added to it now is not saved there. It could not be "
            "copied aside: %2")
              .arg(path, reason)
        : QCoreApplication::translate(
            "UnreadableFile", "It is kept as %1; a new %2 holds what is added from now on.")
              .arg(asidePath, path);
}

} // namespace

Outcome read(const QString &path, const Reader &reader, QString *error)
{
    const bool exists = QFileInfo::exists(path);
    if (reader(error))
        return Outcome::Read;
    if (!exists)
        return Outcome::Missing;
    QString reason;
    const QString aside = setAside(path, &reason);
    explain(error, path, aside, reason);
    return aside.isEmpty() ? Outcome::Left : Outcome::SetAside;
}

Outcome readInPlace(const QString &path, const Reader &reader, const Writer &writer, QString *error)
{
    const Outcome outcome = read(path, reader, error);
    QString reason;
    if (outcome == Outcome::SetAside && !writer(&reason) && error != nullptr)
        *error += QCoreApplication::translate(
            "UnreadableFile", " What was read could not be written to %1: %2")
                      .arg(path, reason);
    return outcome;
}

} // namespace Tvl::Util::UnreadableFile
