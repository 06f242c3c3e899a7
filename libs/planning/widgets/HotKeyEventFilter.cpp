#include "planning/widgets/HotKeyEventFilter.h"

#include <QAction>

namespace Tvl::AppWidgets {

HotKeyEventFilter::HotKeyEventFilter(const QVector<QAction *> &globalActions, QObject *parent)
    : QObject(parent)
{
    for (QAction *action : globalActions)
        m_actions.append(action);
}

HotKeyEventFilter::~HotKeyEventFilter() = default;

bool HotKeyEventFilter::registerHotKey(int id, int keyCombination)
{
    if (keyCombination == 0 || idOf(keyCombination) != 0)
        return false;
    m_keys.append({id, keyCombination});
    return true;
}

int HotKeyEventFilter::idOf(int keyCombination) const
{
    for (const auto &[id, key] : m_keys) {
        if (key == keyCombination)
            return id;
    }
    return 0;
}

bool HotKeyEventFilter::hotKeyPressed(int id)
{
    if (id < 1 || id > m_actions.size())
        return false;
    QAction *action = m_actions.at(id - 1);
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

} // namespace Tvl::AppWidgets
