#include "platform/hotkeys/GlobalHotKey.h"

#include <QShortcut>
#include <QWidget>

namespace Tvl::Platform {

GlobalHotKey::GlobalHotKey(const QKeySequence &keys, QWidget *window)
    : QObject(window)
{
    if (keys.isEmpty() || !window)
        return;
    m_shortcut = new QShortcut(keys, window, nullptr, nullptr, Qt::ApplicationShortcut);
    connect(m_shortcut, &QShortcut::activated, this, &GlobalHotKey::activated);
}

GlobalHotKey::~GlobalHotKey()
{
    delete m_shortcut;
}

bool GlobalHotKey::isRegistered() const
{
    return m_shortcut != nullptr;
}

QKeySequence GlobalHotKey::keys() const
{
    return m_shortcut ? m_shortcut->key() : QKeySequence();
}

} // namespace Tvl::Platform
