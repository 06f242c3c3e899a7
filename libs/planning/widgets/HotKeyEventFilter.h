#pragma once

#include <QAbstractNativeEventFilter>
#include <QMap>
#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

namespace Tvl::AppWidgets {

// The application's native event filter for the system-wide hot keys of a window: a pressed
// hot key triggers the action registered under its number.
class HotKeyEventFilter : public QObject, public QAbstractNativeEventFilter
{
public:
    // The numbers the window's hot keys were registered under, with their actions (not owned;
    // a destroyed one is passed over). The window owns the filter.
    HotKeyEventFilter(QWidget *window, const QMap<int, QAction *> &actions);
    ~HotKeyEventFilter() override;

    // Consumes the press of a hot key whose action is enabled, after triggering the action.
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;
    // Triggers the action of that number when it is enabled; true when handled.
    bool hotKeyPressed(int id);
    QList<int> ids() const { return m_actions.keys(); }

private:
    QWidget *m_window;
    QMap<int, QPointer<QAction>> m_actions;
};

} // namespace Tvl::AppWidgets
