#pragma once

#include "mainwindow/shortcuts/ShortcutEntry.h"

#include <QString>
#include <Qt>

#include <vector>

class QObject;
class QWidget;

// The shortcuts of one window: its menu actions collected with their menu paths, applied
// to the actions and kept in the shortcut file.
class ShortcutEntryGroup
{
public:
    enum CollectFlag
    {
        WithMenuPath = 1,
        WithOtherViews = 2,
        VisibleOnly = 4
    };

    // The actions below root whose object name holds "action", sorted by text; true when any.
    bool collect(int id, int flags, const QObject &root);
    // Actions inside a display's dock panel have shortcuts of their own.
    void removeDockPanelActions();
    void setGlobal(const QAction *action, bool global);
    bool isGlobal(const QAction *action) const;
    // The action of the n-th global entry, counted from 1; null when there is none.
    QAction *globalAction(int n) const;
    // Numbers the global entries from 1 and registers their keys as program-wide hot keys
    // of the window, replacing an earlier registration. The name of the last entry whose
    // key was refused; empty when none was.
    QString registerHotKeys(QWidget *window) const;
    // Every entry's keys on its action; empty keys clear the shortcut.
    void apply(Qt::ShortcutContext context) const;

    // All keys in the INI file's general section: name and name + "-HotKey".
    void save(const QString &path) const;
    // False, nothing changed, when the file does not exist. A stored "F1" and a key already
    // taken by an earlier entry of the group are ignored.
    bool load(const QString &path);

    int id() const { return m_id; }
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    const std::vector<ShortcutEntry> &entries() const { return m_entries; }
    // The shortcut editor changes keys and global flags in place.
    std::vector<ShortcutEntry> &entries() { return m_entries; }

private:
    std::vector<ShortcutEntry> m_entries;
    QString m_title;
    int m_id = 0;
};

// The local application-data folder, the prefix and "ShortcutKeys.ini".
QString shortcutKeysFile(const QString &prefix);
