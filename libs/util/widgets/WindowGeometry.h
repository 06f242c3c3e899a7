#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>

class QDropEvent;
class QObject;
class QSettings;
class QWidget;

// Keeping windows on an attached screen, dropped files and the outermost parent of a widget.
// GUI thread only.
namespace Tvl::Util {

// Whether the rectangle overlaps a screen by more than its border; false without screens.
bool isRectOnScreen(const QRect &rect);
bool isWidgetOnScreen(const QWidget *widget);

void saveGeometryRect(const QWidget *widget, QSettings &settings, const QString &key);
// False, with the widget untouched, when the key is missing. A rectangle on no screen, or
// empty, keeps its size and moves to the parent's top-left corner, else the primary screen's;
// a window then fits its screen (Tvl::Util::fitToScreen).
bool restoreGeometry(QWidget *widget, const QSettings &settings, const QString &key);
// Qt's own restore, then back to the primary screen's top-left corner when on no screen, and
// fitted to its screen.
void restoreGeometryBytes(QWidget *widget, const QByteArray &bytes);
// Moves an off-screen widget to the primary screen's top-left corner, keeping its size.
void keepOnScreen(QWidget *widget);

// The local files and folders that exist, in the drop's order.
QStringList droppedLocalFiles(const QDropEvent *event);
// Null for a null widget and for a widget without a parent widget.
QWidget *topLevelParent(QWidget *widget);
// For every widget and then every action below root: the status tip becomes the tool tip,
// only where it is empty when onlyWhenEmpty is set.
void copyToolTipsToStatusTips(QObject *root, bool onlyWhenEmpty);

} // namespace Tvl::Util
