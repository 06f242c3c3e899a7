#include "store/SafeFileWrite.h"

#include <QFile>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace Tvl::Sp::SafeFileWrite {

namespace {

bool failed(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

bool replace(const QString &path, const QByteArray &bytes, bool keepBackup, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(error, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failed(error, reason);
    }
    if (keepBackup && QFile::exists(path)) {
        const QString backup = path + QStringLiteral(".bak");
        QFile::remove(backup);
        if (!QFile::copy(path, backup)) {
            file.cancelWriting();
            return failed(
                error, QStringLiteral("The backup copy %1 could not be written").arg(backup));
        }
    }
    // The new bytes must be on the disk before the rename makes them the file.
    if (!file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failed(error, reason);
    }
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0) {
        file.cancelWriting();
        return failed(
            error, QStringLiteral("The file %1 could not be written to the disk").arg(path));
    }
#endif
    if (!file.commit())
        return failed(error, file.errorString());
    return true;
}

} // namespace Tvl::Sp::SafeFileWrite
