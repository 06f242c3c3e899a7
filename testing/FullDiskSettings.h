#pragma once

// A program's own settings (a default QSettings) in the suite's format on a small tmpfs of the
// test's own while it lives, as every program keeps them once started; for the tests of what a
// quit or a window's close writes there on a full disk.

#include "testing/FullDisk.h"
#include "testing/MessageBoxNotes.h"
#include "util/IniSettings.h"

#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace Tvl::Testing {

class FullDiskSettings
{
public:
    FullDiskSettings()
        : m_disk(m_folder.filePath(QStringLiteral("disk")), 1024 * 1024)
        , m_format(QSettings::defaultFormat())
    {
        if (!m_disk.mounted())
            return;
        QSettings::setDefaultFormat(Util::iniSettingsFormat());
        QSettings::setPath(
            Util::iniSettingsFormat(), QSettings::UserScope, m_disk.filePath(QString()));
    }
    ~FullDiskSettings() { QSettings::setDefaultFormat(m_format); }
    FullDiskSettings(const FullDiskSettings &) = delete;
    FullDiskSettings &operator=(const FullDiskSettings &) = delete;

    bool mounted() const { return m_disk.mounted(); }
    FullDisk &disk() { return m_disk; }
    // The program's settings file.
    static QString file() { return QSettings().fileName(); }

private:
    QTemporaryDir m_folder;
    FullDisk m_disk;
    QSettings::Format m_format;
};

// After a close with freeBytes left on the disk, which holds old before: the texts told name the
// settings file and the old file is as it was, or the new file is whole (the suite's writer's
// text of what it holds). With no page free the new file cannot fit and must be told.
inline void expectOldKeptAndTold(
    const QString &file, const QByteArray &old, const QStringList &told, qint64 freeBytes)
{
    SCOPED_TRACE(freeBytes == 0 ? "no page free" : "one page free");
    const QString start
        = QStringLiteral("The settings were not saved to '") + file + QStringLiteral("': ");
    bool named = false;
    for (const QString &text : told)
        named = named || text.startsWith(start);
    if (freeBytes == 0) {
        EXPECT_TRUE(named) << "not told; told: " << told.join(QLatin1Char('|')).toStdString();
    }
    const QByteArray now = fileBytes(file);
    if (named) {
        EXPECT_EQ(now, old) << "told, but the old file is not as it was";
    } else {
        QSettings::SettingsMap map;
        Util::parseIniSettings(now, map);
        EXPECT_EQ(Util::renderIniSettings(map), now) << "not told, and the file is not whole";
        EXPECT_FALSE(now.isEmpty());
    }
}

// A session of a program's window: made (its settings read), then ended by the call returned (its
// close, or the quit it leads to).
using WindowSession = std::function<std::function<void()>()>;

// One session with room leaves the settings file; then one on the full disk with no page and one
// with one page free: after each, told (where the program's messages are noted) names the file and
// the old file is as it was, or the new file is whole.
inline void expectSessionsOnFullDiskKeepOldAndTell(
    FullDiskSettings &settings, const WindowSession &session, QStringList &told)
{
    const QString file = FullDiskSettings::file();
    session()();
    ASSERT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
    for (const qint64 freeBytes : { qint64(0), DiskPage }) {
        const std::function<void()> end = session();
        const QByteArray old = fileBytes(file);
        ASSERT_FALSE(old.isEmpty());
        ASSERT_TRUE(settings.disk().leaveFree(freeBytes));
        end();
        settings.disk().makeRoom();
        expectOldKeptAndTold(file, old, told, freeBytes);
        told.clear();
    }
}

// The same for a program that tells in message boxes.
inline void expectSessionsOnFullDiskKeepOldAndTellInBoxes(
    FullDiskSettings &settings, const WindowSession &session)
{
    QStringList told;
    MessageBoxNotes boxes(told);
    expectSessionsOnFullDiskKeepOldAndTell(settings, session, told);
}

} // namespace Tvl::Testing
