#pragma once

#include <QPoint>
#include <QPointF>

#include <vector>

class MainWindow;
class QMenu;
class QObject;

// The context menus of the chart, the slice view and the 3-D panel: the facts under the mouse
// gathered for the entries ViewContextMenuBuilder makes, the views' own entries added, and the
// window's one context menu shown at the mouse.
class ViewContextMenus
{
public:
    // The footprint commands receive the footprint entries beside the window's own receivers.
    ViewContextMenus(MainWindow &window, QObject *footprintCommands);

    void chartMenu(QPointF coors, QPoint point);
    void sliceMenu(QPointF coors, QPoint screenCoors);
    // The point index is into the inspection area's points; negative for none.
    void panelMenu(QPointF coors, QPoint screenCoors, int pointIndex);
    // The mouse modes, the tracks and the view properties, after a separator.
    void appendViewActions(QMenu *menu) const;

private:
    std::vector<QObject *> receivers() const;
    void show(const QPoint &screenPosition);

    MainWindow &m_window;
    QObject *m_footprintCommands;
};
