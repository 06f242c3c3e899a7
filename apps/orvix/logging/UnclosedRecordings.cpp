#include "logging/UnclosedRecordings.h"

#include "decode/files/TvlFileTrim.h"
#include "logging/LogSession.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcUnclosedRecordings, "orvix.logging")

void trimFile(const QString &path, std::vector<UnclosedRecordings::Trimmed> &trimmed)
{
    if (!QFileInfo::exists(path))
        return;
    const Tvl::Decode::TvlTrimResult result = Tvl::Decode::trimTvlFile(path);
    if (!result.ok) {
        qCWarning(lcUnclosedRecordings).noquote()
            << QStringLiteral("A file left unclosed was not trimmed: %1").arg(result.error);
        return;
    }
    if (!result.trimmed())
        return;
    qCInfo(lcUnclosedRecordings).noquote()
        << QStringLiteral("Trimmed \"%1\", left unclosed, from %2 to %3 bytes (its last complete "
                          "record).")
               .arg(QDir::toNativeSeparators(path))
               .arg(result.sizeBefore)
               .arg(result.sizeAfter);
    trimmed.push_back({ path, result.sizeBefore, result.sizeAfter });
}

} // namespace

std::vector<UnclosedRecordings::Trimmed> UnclosedRecordings::trimIn(const QString &folder)
{
    std::vector<Trimmed> trimmed;
    if (folder.isEmpty())
        return trimmed;
    const QDir dir(folder);
    const QString lockSuffix = LogSession::lockPathFor(QString());
    const QStringList locks
        = dir.entryList({ QStringLiteral("*.tvlraw") + lockSuffix }, QDir::Files, QDir::Name);
    for (const QString &name : locks) {
        QLockFile lock(dir.filePath(name));
        // Only a lock whose program is gone counts, however old a running recording's is.
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        const QString rawPath = dir.filePath(name.chopped(lockSuffix.size()));
        trimFile(rawPath, trimmed);
        trimFile(LogSession::resultPathFor(rawPath), trimmed);
    }
    return trimmed;
}
