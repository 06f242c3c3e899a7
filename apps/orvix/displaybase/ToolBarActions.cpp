/*
 * Builds a display's tool bar and appends actions to it in call order.
 */
#include "displaybase/ToolBarActions.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>

namespace Display {

QToolBar *addDisplayToolBar(QMainWindow *window)
{
    auto *toolBar = new QToolBar(window);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    // The title becomes the text of the bar's toggle action, which OrvixWidgetBase::popupMenu()
    // looks for and renames.
    toolBar->setWindowTitle(QStringLiteral("toolBar"));
    window->addToolBar(Qt::TopToolBarArea, toolBar);
    return toolBar;
}

QAction *addToolAction(QToolBar *toolBar, QObject *owner, const char *name, const QString &text,
    const QString &tip, const char *icon, bool checkable)
{
    // The owner deletes the action; the tool bar only shows it.
    auto *action = new QAction(QIcon(QString::fromLatin1(icon)), text, owner);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(tip);
    action->setCheckable(checkable);
    toolBar->addAction(action);
    return action;
}

} // namespace Display
