#pragma once

#include "plugin/ShortcutList.h"

#include <QString>

namespace Tvl::Plugin {

// One window's shortcuts in the shortcut dialog's list: its actions, its place in that list and
// the name shown above them.
struct ShortcutGroup
{
    AppWidgets::ShortcutList actions;
    int position = 0;
    QString name;
};

} // namespace Tvl::Plugin
