#pragma once

class QAction;
class QObject;
class QString;
class QToolBar;

namespace Display {

// A display's tool action: named, with its tip and resource icon, owned by the owner widget
// and put at the end of the tool bar.
QAction *addToolAction(QToolBar *toolBar, QObject *owner, const char *name, const QString &text,
    const QString &tip, const char *icon, bool checkable);

} // namespace Display
