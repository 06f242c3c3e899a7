#pragma once

class QAction;
class QMainWindow;
class QObject;
class QString;
class QToolBar;

namespace Display {

// A display's tool action: named, with its tip and resource icon, owned by the owner widget
// and put at the end of the tool bar.
// The display's one tool bar, "toolBar", in the top area.
QToolBar *addDisplayToolBar(QMainWindow *window);

QAction *addToolAction(QToolBar *toolBar, QObject *owner, const char *name, const QString &text,
    const QString &tip, const char *icon, bool checkable);

} // namespace Display
