#pragma once

#include <QString>
#include <QVariantMap>

#include <vector>

class QObject;
class QSettings;
class QWidget;

namespace Tvl::AppUtil {

// How a window was arranged: geometry, maximized, tool bars and docks, every named splitter
// and the split status bars, as a map of string keys for settings or a panel's stored map.
class WidgetLayout
{
public:
    enum KeyStyle
    {
        GroupedKeys = 0, // "Name/Layout/State"
        FlatKeys = 1 // "Name_Layout_State"
    };
    enum Scope
    {
        WidgetAndMainWindows = 0,
        WidgetOnly = 1,
        MainWindowsOnly = 2
    };

    explicit WidgetLayout(QWidget *widget);
    WidgetLayout(QWidget *widget, int keyStyle, int scope, bool useGeometryBytes);

    QVariantMap toVariantMap() const;
    // True when every handled window got its rectangle geometry back.
    bool fromVariantMap(const QVariantMap &map) const;
    // An empty group writes at the settings' current level.
    void save(QSettings &settings, const QString &group) const;
    bool restore(QSettings &settings, const QString &group) const;

    QString key(const QObject *object, const QString &name) const;
    QString ownerKey(const QObject *owner, const QObject *object, const QString &name) const;

private:
    std::vector<QWidget *> handledWindows() const;

    QWidget *m_widget;
    int m_keyStyle = GroupedKeys;
    int m_scope = WidgetAndMainWindows;
    bool m_useGeometryBytes = false;
};

// With grouped keys, the widget and its main windows, and rectangle geometry.
void saveWidgetState(QWidget *widget, QSettings &settings, const QString &group);
bool restoreWidgetState(QWidget *widget, QSettings &settings, const QString &group);

} // namespace Tvl::AppUtil
