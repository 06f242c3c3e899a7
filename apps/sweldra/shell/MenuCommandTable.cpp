#include "shell/MenuCommandTable.h"

void MenuCommandTable::add(const QByteArray &name, std::function<void()> command)
{
    m_entries[name] = { false, [command = std::move(command)](QAction *, int) { command(); } };
}

void MenuCommandTable::addWithAction(const QByteArray &name, std::function<void(QAction *)> command)
{
    m_entries[name]
        = { false, [command = std::move(command)](QAction *action, int) { command(action); } };
}

void MenuCommandTable::addWithArgument(const QByteArray &name, std::function<void(int)> command)
{
    m_entries[name]
        = { true, [command = std::move(command)](QAction *, int argument) { command(argument); } };
}

const MenuCommandTable::Entry *MenuCommandTable::find(const QByteArray &name, int argument) const
{
    const auto found = m_entries.find(name);
    // An entry with an argument needs a command that takes it, one without a command that does not.
    if (found == m_entries.end() || found->second.takesArgument != (argument >= 0))
        return nullptr;
    return &found->second;
}

bool MenuCommandTable::has(const QByteArray &name, int argument) const
{
    return find(name, argument) != nullptr;
}

bool MenuCommandTable::run(const QByteArray &name, QAction *action, int argument) const
{
    const Entry *entry = find(name, argument);
    if (!entry)
        return false;
    entry->command(action, argument);
    return true;
}
