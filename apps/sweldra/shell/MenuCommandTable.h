#pragma once

#include <QByteArray>

#include <functional>
#include <map>

class QAction;

// The main menu's commands by the slot names of the menu table. A name runs either a command
// without argument or one taking the entry's int argument; the action that triggered it is
// passed to the commands that read it (null when run from elsewhere).
class MenuCommandTable
{
public:
    void add(const QByteArray &name, std::function<void()> command);
    void addWithAction(const QByteArray &name, std::function<void(QAction *)> command);
    void addWithArgument(const QByteArray &name, std::function<void(int)> command);

    // Whether an entry of that name and argument (-1 none) has its command.
    bool has(const QByteArray &name, int argument = -1) const;
    // False when there is no such command.
    bool run(const QByteArray &name, QAction *action = nullptr, int argument = -1) const;

private:
    struct Entry
    {
        bool takesArgument;
        std::function<void(QAction *, int)> command;
    };
    const Entry *find(const QByteArray &name, int argument) const;

    std::map<QByteArray, Entry> m_entries;
};
