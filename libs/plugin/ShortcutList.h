#pragma once

#include <QList>

class QAction;

namespace Tvl::AppWidgets {

// The shortcut actions of one window, as the shortcut dialog lists them.
using ShortcutList = QList<QAction *>;

} // namespace Tvl::AppWidgets
