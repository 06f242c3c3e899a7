#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>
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
// aside, or moved aside where no copy can be made, and what was read written in its place.
// Empty when the file reads whole or is missing; otherwise why, where it went and what now
// holds the settings, for the user.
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
// then as it was). Qt's lock beside the file is cleared first as settingsLockInTheWay() does; one
// still in the way refuses the sync, which would wait for it for ever.
bool syncSettings(QSettings &settings, QString *error = nullptr);

// How long a save waits for Qt's lock beside a settings file that a running program holds.
constexpr int settingsLockWaitMilliseconds = 5000;
// Clears the way for a save of the settings file at path. Qt's sync takes a lock beside it and
// waits for it for ever, and removes a stale one only where it may write it (not another
// account's, not root's). Here a lock is judged by the process it names: one whose process has
// ended is removed; one of a running process is waited for until it has stayed waitMilliseconds
// since it was written (so saves in a row beside one lock do not each wait), and never removed;
// one of another computer, or one that names no process (a program killed as it made it), is
// waited for until Qt would take it for stale (30 s after it was written) and then removed. Empty
// once no lock is there; else which lock holds the file, whose it is and why it stays, for the
// user.
QString settingsLockInTheWay(
    const QString &path, int waitMilliseconds = settingsLockWaitMilliseconds);
// Settings of the file at path for a save, made once Qt's lock beside it is out of the way: settings
// with changes sync as they are destroyed, and would wait for that lock there. None, with the reason
// of settingsLockInTheWay(), while it holds.
std::unique_ptr<QSettings> settingsForSave(const QString &path, QString *error = nullptr);

} // namespace Tvl::Util
