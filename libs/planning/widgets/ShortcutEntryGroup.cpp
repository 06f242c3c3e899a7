#include "planning/widgets/ShortcutEntryGroup.h"

#include "planning/widgets/HotKeyEventFilter.h"
#include "platform/hotkeys/GlobalHotKey.h"
#include "util/IniSettings.h"
#include "widgets/buttons/ToggleToolButton.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QKeySequence>
#include <QMap>
#include <QMenu>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>
#include <map>

namespace Tvl::AppWidgets {

namespace {

const QString hotKeySuffix = QStringLiteral("-HotKey");

QString menuPath(const QMenu *menu)
{
    if (menu->title().isEmpty())
        return QString();
    QString path = menu->title();
    for (const QWidget *parent = menu->parentWidget(); parent; parent = parent->parentWidget()) {
        const auto *outer = qobject_cast<const QMenu *>(parent);
        if (!outer)
            break;
        path = outer->title() + QLatin1Char('|') + path;
    }
    return path;
}

bool insideDockPanel(const QAction *action)
{
    for (const QObject *parent = action->parent(); parent; parent = parent->parent()) {
        if (!parent->isWidgetType())
            return false;
        if (parent->inherits("Display::OXDockPanel") || parent->inherits("OXDockPanel"))
            return true;
    }
    return false;
}

} // namespace

bool ShortcutEntryGroup::collect(int id, int flags, const QObject &root)
{
    m_entries.clear();
    m_title.clear();
    m_id = id;
    const QList<QAction *> actions = root.findChildren<QAction *>();
    const QList<QMenu *> menus = root.findChildren<QMenu *>();
    std::map<const QAction *, const QMenu *> menuOf;
    for (const QMenu *menu : menus) {
        for (const QAction *action : menu->actions())
            menuOf.emplace(action, menu);
    }
    for (QAction *action : actions) {
        if (!action->objectName().contains(QLatin1String("action")))
            continue;
        if ((flags & VisibleOnly) && !action->isVisible())
            continue;
        QString text = action->text();
        if (text.isEmpty())
            continue;
        // A cycling button's first action steps through the cycle; the others are its values.
        const int toggle = Tvl::Widgets::ToggleToolButton::toggleRole(action);
        if (toggle == 1)
            continue;
        if (toggle == 2)
            text += QStringLiteral(" [Toggle]");
        const auto found = menuOf.find(action);
        const QMenu *menu = found == menuOf.end() ? nullptr : found->second;
        if (!menu && !(flags & WithOtherViews))
            continue;
        if (flags & WithMenuPath) {
            if (!menu) {
                text = QStringLiteral("Other Views|") + text;
            } else {
                const QString path = menuPath(menu);
                if (path.isEmpty())
                    continue;
                text = path + QLatin1Char('|') + text;
            }
        }
        ShortcutEntry entry;
        entry.name = action->objectName();
        entry.keys = action->shortcut().toString(QKeySequence::PortableText);
        entry.text = text;
        entry.action = action;
        m_entries.push_back(entry);
    }
    sortByText();
    return !m_entries.empty();
}

bool ShortcutEntryGroup::collectActions(
    int id, const QString &title, const QList<QAction *> &actions)
{
    m_entries.clear();
    m_title = title;
    m_id = id;
    for (QAction *action : actions) {
        if (!action || action->objectName().isEmpty() || action->text().isEmpty())
            continue;
        ShortcutEntry entry;
        entry.name = action->objectName();
        entry.keys = action->shortcut().toString(QKeySequence::PortableText);
        entry.text = action->text();
        entry.action = action;
        m_entries.push_back(entry);
    }
    sortByText();
    return !m_entries.empty();
}

void ShortcutEntryGroup::sortByText()
{
    // Actions in no menu stay together by the object that owns them.
    std::map<const QObject *, int> ownerRank;
    for (const ShortcutEntry &entry : m_entries)
        ownerRank.emplace(entry.action->parent(), static_cast<int>(ownerRank.size()));
    const QString otherViews = QStringLiteral("Other Views");
    std::stable_sort(m_entries.begin(), m_entries.end(),
        [&](const ShortcutEntry &a, const ShortcutEntry &b) {
            if (a.text.contains(otherViews) && b.text.contains(otherViews)) {
                const int ra = ownerRank[a.action->parent()];
                const int rb = ownerRank[b.action->parent()];
                if (ra != rb)
                    return ra < rb;
            }
            return a.text < b.text;
        });
}

void ShortcutEntryGroup::removeDockPanelActions()
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                        [](const ShortcutEntry &entry) {
                            return entry.action && insideDockPanel(entry.action);
                        }),
        m_entries.end());
}

void ShortcutEntryGroup::setGlobal(const QAction *action, bool global)
{
    for (ShortcutEntry &entry : m_entries) {
        if (entry.action == action) {
            entry.global = global;
            return;
        }
    }
}

bool ShortcutEntryGroup::isGlobal(const QAction *action) const
{
    for (const ShortcutEntry &entry : m_entries) {
        if (entry.action == action)
            return entry.global;
    }
    return false;
}

void ShortcutEntryGroup::apply(Qt::ShortcutContext context) const
{
    for (const ShortcutEntry &entry : m_entries) {
        if (!entry.action)
            continue;
        entry.action->setShortcut(QKeySequence(entry.keys, QKeySequence::PortableText));
        entry.action->setShortcutContext(context);
    }
}

bool ShortcutEntryGroup::save(const QString &path, QString *error) const
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings file(path, Tvl::Util::iniSettingsFormat());
    write(file);
    return Tvl::Util::syncSettings(file, error);
}

void ShortcutEntryGroup::write(QSettings &file) const
{
    for (const ShortcutEntry &entry : m_entries) {
        file.setValue(entry.name, entry.keys);
        file.setValue(entry.name + hotKeySuffix, entry.global);
    }
}

bool ShortcutEntryGroup::load(const QString &path)
{
    if (!QFileInfo::exists(path))
        return false;
    QSettings file(path, Tvl::Util::iniSettingsFormat());
    QSet<QString> claimed;
    for (ShortcutEntry &entry : m_entries) {
        if (!entry.action || !file.contains(entry.name))
            continue;
        const QString keys = file.value(entry.name).toString();
        const bool global = file.value(entry.name + hotKeySuffix, false).toBool();
        if (keys == QLatin1String("F1"))
            continue;
        const QString tag = keys + QString::number(m_id);
        if (claimed.contains(tag))
            continue;
        entry.keys = keys;
        entry.global = global;
        if (!keys.isEmpty())
            claimed.insert(tag);
    }
    return true;
}

QString shortcutKeysFile(const QString &prefix)
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
        + QDir::separator() + prefix + QStringLiteral("ShortcutKeys.ini");
}

QAction *ShortcutEntryGroup::globalAction(int n) const
{
    int number = 0;
    for (const ShortcutEntry &entry : m_entries) {
        if (entry.global && ++number == n)
            return entry.action;
    }
    return nullptr;
}

QString ShortcutEntryGroup::registerHotKeys(QWidget *window) const
{
    // Whatever numbers an earlier registration used, gaps included.
    Tvl::Platform::unregisterGlobalHotKeys(window);
    QMap<int, QAction *> registered;
    QString refused;
    int number = 0;
    for (const ShortcutEntry &entry : m_entries) {
        if (!entry.global)
            continue;
        ++number;
        const QKeySequence keys(entry.keys, QKeySequence::PortableText);
        if (entry.keys.isEmpty() || keys.isEmpty())
            continue;
        if (Tvl::Platform::registerGlobalHotKey(window, number, keys[0]))
            registered.insert(number, entry.action);
        else if (refused.isEmpty())
            refused = entry.name; // the report names the first key refused
    }
    const char *property = "HotKeyEventFilter";
    // The earlier filter goes with the earlier registration.
    if (auto *old = dynamic_cast<HotKeyEventFilter *>(
            window->property(property).value<QObject *>())) {
        QCoreApplication::instance()->removeNativeEventFilter(old);
        delete old;
    }
    window->setProperty(property, QVariant());
    if (!registered.isEmpty()) {
        auto *filter = new HotKeyEventFilter(window, registered);
        window->setProperty(property, QVariant::fromValue<QObject *>(filter));
        QCoreApplication::instance()->installNativeEventFilter(filter);
    }
    return refused;
}

} // namespace Tvl::AppWidgets
