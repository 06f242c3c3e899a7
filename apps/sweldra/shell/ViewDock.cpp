/*
 * Builds the dock widget that holds a view, with an empty column layout for the caller to fill,
 * and can put a scroll area into that column. The dock named "Chart View" is made larger at
 * minimum and is returned without being docked.
 */
#include "shell/ViewDock.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QScrollArea>
#include <QVBoxLayout>

QDockWidget *ViewDock::add(QMainWindow &window, const QString &name, Qt::DockWidgetArea area)
{
    auto *dock = new QDockWidget(name, &window);
    dock->setObjectName(name);
    dock->setAccessibleDescription(name);
    dock->setMinimumSize(name == QLatin1String("Chart View") ? QSize(100, 100) : QSize(50, 50));
    // setFeatures replaces the whole set, so the present features are kept by the OR.
    dock->setFeatures(dock->features() | QDockWidget::DockWidgetVerticalTitleBar);
    dock->setFocusPolicy(Qt::ClickFocus);
    auto *content = new QWidget(dock);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QVBoxLayout(content);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    dock->setWidget(content);
    if (name != QLatin1String("Chart View"))
        window.addDockWidget(area, dock);
    return dock;
}

QScrollArea *ViewDock::scrollingContent(QDockWidget *dock)
{
    // Needs a dock that already has a content widget with a layout, as add makes it.
    auto *area = new QScrollArea(dock->widget());
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    dock->widget()->layout()->addWidget(area);
    return area;
}
