#pragma once

#include "planning/widgets/ShortcutEntry.h"

#include <QList>
#include <QString>
#include <Qt>

#include <vector>

class QAction;
class QObject;
class QSettings;
class QWidget;

namespace Tvl::AppWidgets {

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
    // The given actions (another window's, handed over as a list), named by their texts and
    // sorted by them; true when any.
    bool collectActions(int id, const QString &title, const QList<QAction *> &actions);
    // Actions inside a display's dock panel have shortcuts of their own.
    void removeDockPanelActions();
    void setGlobal(const QAction *action, bool global);
    bool isGlobal(const QAction *action) const;
    // The action of the n-th global entry, counted from 1; null when there is none.
    QAction *globalAction(int n) const;
    // Numbers the global entries from 1 and registers their keys as system-wide hot keys of
    // the window, replacing an earlier registration, with the application's filter that
    // triggers their actions. The name of the first entry whose key was refused; empty when
    // none was.
    QString registerHotKeys(QWidget *window) const;
    // Every entry's keys on its action; empty keys clear the shortcut.
    void apply(Qt::ShortcutContext context) const;

    // All keys in the INI file's general section: name and name + "-HotKey". False with the
    // reason when the file could not be written (the old one then stays as it was).
    bool save(const QString &path, QString *error = nullptr) const;
    // The same keys into settings, not yet synced.
    void write(QSettings &file) const;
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
    void sortByText();

    std::vector<ShortcutEntry> m_entries;
    QString m_title;
    int m_id = 0;
};

// The local application-data folder, the prefix and "ShortcutKeys.ini".
QString shortcutKeysFile(const QString &prefix);

} // namespace Tvl::AppWidgets
