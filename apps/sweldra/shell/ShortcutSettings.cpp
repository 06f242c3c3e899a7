#include "shell/ShortcutSettings.h"

#include "plugin/PluginCollection.h"
#include "plugin/ShortcutGroup.h"
#include "shell/MainWindow.h"

#include <QDebug>

namespace {

// Every collect option: menu paths, actions outside the menus, visible ones only.
constexpr int CollectAll = 4095;

} // namespace

ShortcutSettings::ShortcutSettings(MainWindow &window)
    : m_window(window)
{ }

Tvl::AppWidgets::ShortcutEntryGroup ShortcutSettings::mainGroup() const
{
    Tvl::AppWidgets::ShortcutEntryGroup group;
    group.collect(0, CollectAll, m_window);
    group.setTitle(QStringLiteral("Main Window"));
    return group;
}

void ShortcutSettings::setup(const QString &path)
{
    m_path = path;
    m_defaults = currentGroups();
    if (path.isEmpty())
        return;
    Tvl::AppWidgets::ShortcutGroupList stored = m_defaults;
    if (Tvl::AppWidgets::loadShortcutGroupList(stored, path)) {
        for (const Tvl::AppWidgets::ShortcutEntryGroup &group : stored)
            group.apply(Qt::WindowShortcut);
    } else {
        // At the start nobody acts: the defaults are in use and are written again next time.
        QString error;
        if (!Tvl::AppWidgets::saveShortcutGroupList(m_defaults, path, &error))
            qWarning().noquote() << Tvl::AppWidgets::shortcutsNotSavedText(path, error);
    }
}

Tvl::AppWidgets::ShortcutGroupList ShortcutSettings::currentGroups() const
{
    Tvl::AppWidgets::ShortcutGroupList groups { mainGroup() };
    QList<Tvl::Plugin::ShortcutGroup> offered;
    if (Tvl::Plugin::PluginCollection *plugins = Tvl::Plugin::PluginCollection::instance())
        plugins->collectShortcutActions(offered);
    for (const Tvl::Plugin::ShortcutGroup &plugin : offered) {
        Tvl::AppWidgets::ShortcutEntryGroup group;
        if (group.collectActions(int(groups.size()), plugin.name, plugin.actions))
            groups.push_back(group);
    }
    return groups;
}

bool ShortcutSettings::customize()
{
    // The editor changes its list in place: a copy, so that a cancel leaves every key.
    Tvl::AppWidgets::ShortcutGroupList chosen = currentGroups();
    Tvl::AppWidgets::ShortcutsDialog dialog(&chosen, &m_defaults, false, &m_window);
    dialog.setObjectName(QStringLiteral("ShortcutsDialog"));
    if (!m_window.runDialog(dialog))
        return false;
    for (const Tvl::AppWidgets::ShortcutEntryGroup &group : chosen)
        group.apply(Qt::WindowShortcut);
    QString error;
    if (!m_path.isEmpty() && !Tvl::AppWidgets::saveShortcutGroupList(chosen, m_path, &error))
        m_window.inform(QMessageBox::Critical, m_window.windowTitle(),
            Tvl::AppWidgets::shortcutsNotSavedText(m_path, error));
    return true;
}
