#include "planning/widgets/HotKeyEventFilter.h"

#include "platform/hotkeys/GlobalHotKey.h"

#include <QAction>
#include <QWidget>

namespace Tvl::AppWidgets {

HotKeyEventFilter::HotKeyEventFilter(QWidget *window, const QMap<int, QAction *> &actions)
    : QObject(window)
    , m_window(window)
{
    for (auto it = actions.cbegin(); it != actions.cend(); ++it)
        m_actions.insert(it.key(), it.value());
}

HotKeyEventFilter::~HotKeyEventFilter() = default;

bool HotKeyEventFilter::nativeEventFilter(const QByteArray &eventType, void *message, long *)
{
    const int id = Tvl::Platform::pressedGlobalHotKey(m_window, eventType, message);
    return id != 0 && hotKeyPressed(id);
}

bool HotKeyEventFilter::hotKeyPressed(int id)
{
    QAction *action = m_actions.value(id);
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

} // namespace Tvl::AppWidgets
