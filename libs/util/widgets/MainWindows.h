#pragma once

#include <vector>

class QWidget;

namespace Tvl::AppUtil {

// The first visible top-level main window, else the first at all; null when there is none.
QWidget *mainWindow();
// The top-level main windows in Qt's order, only the visible ones when asked.
std::vector<QWidget *> topLevelMainWindows(bool visibleOnly);

} // namespace Tvl::AppUtil
