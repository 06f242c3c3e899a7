#include "util/widgets/WidgetLayout.h"

#include "util/widgets/WindowGeometry.h"
#include "widgets/QSplitStatusBar.h"

#include <QMainWindow>
#include <QSettings>
#include <QSplitter>

namespace Tvl::AppUtil {

namespace {

const QString geometryName = QStringLiteral("Geometry");
const QString geometryBytesName = QStringLiteral("GeometryBytes");
const QString stateName = QStringLiteral("State");
const QString maximizedName = QStringLiteral("Maximized");

std::vector<QSplitter *> namedSplitters(const QWidget *widget)
{
    std::vector<QSplitter *> splitters;
    for (QSplitter *splitter : widget->findChildren<QSplitter *>()) {
        if (!splitter->objectName().isEmpty())
            splitters.push_back(splitter);
    }
    return splitters;
}

} // namespace

WidgetLayout::WidgetLayout(QWidget *widget)
    : m_widget(widget)
{ }

WidgetLayout::WidgetLayout(QWidget *widget, int keyStyle, int scope, bool useGeometryBytes)
    : m_widget(widget)
    , m_keyStyle(keyStyle)
    , m_scope(scope)
    , m_useGeometryBytes(useGeometryBytes)
{ }

QString WidgetLayout::key(const QObject *object, const QString &name) const
{
    const QString separator
        = m_keyStyle == FlatKeys ? QStringLiteral("_Layout_") : QStringLiteral("/Layout/");
    return object->objectName() + separator + name;
}

QString WidgetLayout::ownerKey(
    const QObject *owner, const QObject *object, const QString &name) const
{
    const QChar separator = m_keyStyle == FlatKeys ? QLatin1Char('_') : QLatin1Char('/');
    return owner->objectName() + separator + key(object, name);
}

std::vector<QWidget *> WidgetLayout::handledWindows() const
{
    std::vector<QWidget *> windows;
    if (!m_widget)
        return windows;
    if (m_scope != MainWindowsOnly)
        windows.push_back(m_widget);
    if (m_scope != WidgetOnly) {
        for (QMainWindow *window : m_widget->findChildren<QMainWindow *>())
            windows.push_back(window);
    }
    return windows;
}

QVariantMap WidgetLayout::toVariantMap() const
{
    QVariantMap map;
    if (!m_widget)
        return map;
    for (QWidget *window : handledWindows()) {
        if (m_useGeometryBytes)
            map.insert(key(window, geometryBytesName), window->saveGeometry());
        else
            map.insert(key(window, geometryName), window->geometry());
        if (auto *mainWindow = qobject_cast<QMainWindow *>(window))
            map.insert(key(window, stateName), mainWindow->saveState(0));
        if (window == m_widget)
            map.insert(key(window, maximizedName), window->isMaximized());
    }
    for (Widgets::QSplitStatusBar *bar : m_widget->findChildren<Widgets::QSplitStatusBar *>())
        map.insert(key(bar, stateName), bar->saveState());
    for (QSplitter *splitter : namedSplitters(m_widget))
        map.insert(key(splitter, stateName), splitter->saveState());
    return map;
}

bool WidgetLayout::fromVariantMap(const QVariantMap &map) const
{
    if (!m_widget)
        return true;
    const std::vector<QWidget *> windows = handledWindows();
    size_t restored = 0;
    for (QWidget *window : windows) {
        const QString geometryKey = key(window, geometryName);
        const QString bytesKey = key(window, geometryBytesName);
        if (!m_useGeometryBytes && map.contains(geometryKey)) {
            window->setGeometry(map.value(geometryKey).toRect());
            ++restored;
        } else if (m_useGeometryBytes && map.contains(bytesKey)) {
            window->restoreGeometry(map.value(bytesKey).toByteArray());
        }
        const QString windowStateKey = key(window, stateName);
        auto *mainWindow = qobject_cast<QMainWindow *>(window);
        if (mainWindow && map.contains(windowStateKey))
            mainWindow->restoreState(map.value(windowStateKey).toByteArray(), 0);
        if (window == m_widget) {
            if (map.value(key(window, maximizedName)).toBool())
                window->setWindowState(window->windowState() | Qt::WindowMaximized);
            Util::keepOnScreen(window);
        }
    }
    for (Widgets::QSplitStatusBar *bar : m_widget->findChildren<Widgets::QSplitStatusBar *>()) {
        const QString barKey = key(bar, stateName);
        if (map.contains(barKey))
            bar->restoreState(map.value(barKey).toByteArray());
    }
    for (QSplitter *splitter : namedSplitters(m_widget)) {
        const QString splitterKey = key(splitter, stateName);
        if (map.contains(splitterKey))
            splitter->restoreState(map.value(splitterKey).toByteArray());
    }
    return restored == windows.size();
}

void WidgetLayout::save(QSettings &settings, const QString &group) const
{
    if (!group.isEmpty())
        settings.beginGroup(group);
    const QVariantMap map = toVariantMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        settings.setValue(it.key(), it.value());
    if (!group.isEmpty())
        settings.endGroup();
}

bool WidgetLayout::restore(QSettings &settings, const QString &group) const
{
    if (!group.isEmpty())
        settings.beginGroup(group);
    QVariantMap map;
    for (const QString &name : settings.allKeys())
        map.insert(name, settings.value(name));
    if (!group.isEmpty())
        settings.endGroup();
    return fromVariantMap(map);
}

void saveWidgetState(QWidget *widget, QSettings &settings, const QString &group)
{
    WidgetLayout(widget, WidgetLayout::GroupedKeys, WidgetLayout::WidgetAndMainWindows, false)
        .save(settings, group);
}

bool restoreWidgetState(QWidget *widget, QSettings &settings, const QString &group)
{
    return WidgetLayout(
        widget, WidgetLayout::GroupedKeys, WidgetLayout::WidgetAndMainWindows, false)
        .restore(settings, group);
}

} // namespace Tvl::AppUtil
