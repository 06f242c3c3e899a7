#include "project/ProjectSettings.h"
#include "util/FilePaths.h"
#include "util/IniSettings.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace {

// The whole number a key holds, or the default when it is missing; one that is there and is no
// whole number gives the default and is named in unread.
int wholeNumber(const QSettings &settings, const QString &key, int fallback, QStringList &unread)
{
    if (!settings.contains(key))
        return fallback;
    const QString text = settings.value(key).toString();
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (ok)
        return n;
    unread << QStringLiteral("its %1 is \"%2\", not a whole number").arg(key, text);
    return fallback;
}

} // namespace

int ProjectSettings::load(const QString &path, QString *damage)
{
    reset();
    QStringList unread = Tvl::Util::unreadIniLines(path);
    QSettings settings(path, Tvl::Util::iniSettingsFormat());
    settings.beginGroup(QStringLiteral("Overall"));
    const QString versionKey = QStringLiteral("Version");
    // Every save writes the version: a file with settings but none was damaged.
    if (!settings.contains(versionKey) && !settings.allKeys().isEmpty())
        unread << QStringLiteral("it has no Version");
    const int read = wholeNumber(settings, versionKey, 0, unread);
    if (read >= 1) {
        rawFileLocation = wholeNumber(settings, QStringLiteral("RawFileLocation"), 0, unread);
        rawFileUserFolder
            = settings.value(QStringLiteral("RawFileLocationUserDefFolder"), QString()).toString();
    }
    if (read >= 2) {
        plannedLineMode = wholeNumber(settings, QStringLiteral("PlannedLineMode"), 0, unread);
        plannedLineSelectedId
            = wholeNumber(settings, QStringLiteral("PlannedLineSelectedID"), 0, unread);
        plannedLineFile = settings.value(QStringLiteral("PlannedLineFile"), QString()).toString();
    }
    settings.endGroup();
    if (damage != nullptr && !unread.isEmpty())
        *damage = unread.join(QStringLiteral("; "))
            + (read >= 1 ? QStringLiteral("; what could be read is used")
                         : QStringLiteral("; the defaults are used"));
    return read;
}

bool ProjectSettings::save(const QString &path, QString *error) const
{
    const bool made = !QFileInfo::exists(path);
    const std::unique_ptr<QSettings> file = Tvl::Util::settingsForSave(path, error);
    if (!file)
        return false;
    QSettings &settings = *file;
    settings.beginGroup(QStringLiteral("Overall"));
    settings.setValue(QStringLiteral("Version"), version);
    settings.setValue(QStringLiteral("RawFileLocation"), rawFileLocation);
    settings.setValue(QStringLiteral("RawFileLocationUserDefFolder"), rawFileUserFolder);
    settings.setValue(QStringLiteral("PlannedLineMode"), plannedLineMode);
    settings.setValue(QStringLiteral("PlannedLineSelectedID"), plannedLineSelectedId);
    settings.setValue(QStringLiteral("PlannedLineFile"), plannedLineFile);
    settings.endGroup();
    const bool saved = Tvl::Util::syncSettings(settings, error);
    // Qt's save makes a new file with the umask alone.
    if (saved && made)
        Tvl::Util::takeFolderGroupAccess(path);
    return saved;
}
