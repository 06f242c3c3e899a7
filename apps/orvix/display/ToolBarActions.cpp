#include "display/ToolBarActions.h"

#include <QAction>
#include <QToolBar>

namespace Display {

QAction *addToolAction(QToolBar *toolBar, QObject *owner, const char *name, const QString &text,
    const QString &tip, const char *icon, bool checkable)
{
    auto *action = new QAction(QIcon(QString::fromLatin1(icon)), text, owner);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(tip);
    action->setCheckable(checkable);
    toolBar->addAction(action);
    return action;
}

} // namespace Display
