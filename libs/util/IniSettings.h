#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <vector>

namespace Tvl::Util {

// The suite's settings files: the text of Qt's INI format, read and written by us so that a sync
// puts every byte on the disk before the new file takes the old one's place. Qt's own INI writer
// renames a file whose last flush failed (on a full disk, an empty one) and reports no error;
// through this format a failed write leaves the old file and the settings' status() is
// QSettings::AccessError. Use it wherever QSettings::IniFormat would be used.
QSettings::Format iniSettingsFormat();
// The same, for the files Qt's native format keeps where that is this text (a ".conf" file in the
// user's configuration folder).
QSettings::Format confSettingsFormat();

// The settings as Qt's INI writer renders them (sections and keys in name order).
QByteArray renderIniSettings(const QSettings::SettingsMap &map);
// The settings of INI text as Qt's INI reader gives them; false for a line it cannot read (the
// others are still taken). Each line left out goes to unread as "line N: text".
bool parseIniSettings(
    const QByteArray &text, QSettings::SettingsMap &map, QStringList *unread = nullptr);
// The lines of an INI file that the reader leaves out, as parseIniSettings gives them, and a
// read that failed before the file's end as "it could not be read past byte N (reason)"; none
// for a file that cannot be opened.
QStringList unreadIniLines(const QString &path);
// A program's own settings file that the reader cannot take whole (a line left out, a read that
// failed, a file that cannot be opened) is put aside before anything writes over it: copied
// aside, or given the copy's name as a second name where no copy can be made, and what was read
// written in its place. Where neither can be made, no save of settings writes over it until a
// copy fits (each save tries again). Empty when the file reads whole or is missing; otherwise
// why, where it went and what now holds the settings, for the user.
QString keepUnreadableSettingsAside(const QString &path);
// The numbers n >= 0, ascending and each once, of the names prefix + n + suffix (n in decimal
// digits only): what a count read from a file is checked against before anything is walked.
std::vector<int> numberedNames(
    const QStringList &names, const QString &prefix, const QString &suffix = QString());

// The numbers of the entries a count read from a file counts, as they are there: the numbers
// of numberedNames() from first to first + count - 1. A damaged count walks nothing the file
// lacks, and an entry after a gap is read by its own number rather than dropped.
std::vector<int> countedNumbers(int count, const QStringList &names, const QString &prefix,
    const QString &suffix = QString(), int first = 1);

// Syncs settings; false with the reason when they did not all reach the file (the old file is
// then as it was).
bool syncSettings(QSettings &settings, QString *error = nullptr);

} // namespace Tvl::Util
