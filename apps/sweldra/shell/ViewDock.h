#pragma once

#include <Qt>

class QDockWidget;
class QMainWindow;
class QScrollArea;
class QString;

// The docks of the main window's views: named for the layout keys, the title bar vertical, the
// content a column without margins.
class ViewDock
{
public:
    // Docked at area, except the chart's dock, which the window makes its central widget.
    static QDockWidget *add(QMainWindow &window, const QString &name, Qt::DockWidgetArea area);
    // Controls in a dock scroll when the dock is narrower than they are, so that the dock's
    // minimum width leaves the chart its room.
    static QScrollArea *scrollingContent(QDockWidget *dock);
};
