#include "util/widgets/MainWindows.h"

#include <QApplication>
#include <QMainWindow>

namespace Tvl::AppUtil {

std::vector<QWidget *> topLevelMainWindows(bool visibleOnly)
{
    std::vector<QWidget *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QMainWindow *>(widget) || widget->parentWidget())
            continue;
        if (!visibleOnly || widget->isVisible())
            windows.push_back(widget);
    }
    return windows;
}

QWidget *mainWindow()
{
    std::vector<QWidget *> windows = topLevelMainWindows(true);
    if (windows.empty())
        windows = topLevelMainWindows(false);
    return windows.empty() ? nullptr : windows.front();
}

} // namespace Tvl::AppUtil
