#include "util/widgets/WindowGeometry.h"

#include "math/Rect2D.h"
#include "util/widgets/ScreenFit.h"

#include <QAction>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QUrl>
#include <QWidget>

namespace Tvl::Util {

namespace {

// Inclusive pixel corners, y up as the maths types have it.
Math::Rect2D toRect2D(const QRect &rect)
{
    return Math::Rect2D(rect.left(), rect.bottom(), rect.right(), rect.top());
}

QPoint primaryTopLeft(bool &found)
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    found = primary != nullptr;
    return primary ? primary->geometry().topLeft() : QPoint(0, 0);
}

} // namespace

bool isRectOnScreen(const QRect &rect)
{
    const Math::Rect2D candidate = toRect2D(rect);
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (toRect2D(screen->geometry()).intersects(candidate))
            return true;
    }
    return false;
}

bool isWidgetOnScreen(const QWidget *widget)
{
    return widget && isRectOnScreen(widget->geometry());
}

void saveGeometryRect(const QWidget *widget, QSettings &settings, const QString &key)
{
    settings.setValue(key, widget->geometry());
}

bool restoreGeometry(QWidget *widget, const QSettings &settings, const QString &key)
{
    if (!settings.contains(key))
        return false;
    QRect rect = settings.value(key).toRect();
    if (!isRectOnScreen(rect) || rect.right() < rect.left() || rect.bottom() < rect.top()) {
        bool found = false;
        const QPoint corner = widget->parentWidget() ? widget->parentWidget()->geometry().topLeft()
                                                     : primaryTopLeft(found);
        rect.moveTopLeft(corner);
    }
    widget->setGeometry(rect);
    // A rectangle saved on a larger screen shrinks to this one.
    fitToScreen(widget);
    return true;
}

void keepOnScreen(QWidget *widget)
{
    if (isWidgetOnScreen(widget))
        return;
    bool found = false;
    const QPoint corner = primaryTopLeft(found);
    if (found)
        widget->move(corner);
}

void restoreGeometryBytes(QWidget *widget, const QByteArray &bytes)
{
    widget->restoreGeometry(bytes);
    keepOnScreen(widget);
    fitToScreen(widget);
}

QStringList droppedLocalFiles(const QDropEvent *event)
{
    QStringList paths;
    if (!event || !event->mimeData())
        return paths;
    for (const QUrl &url : event->mimeData()->urls()) {
        const QString path = url.toLocalFile();
        if (!path.isEmpty() && QFileInfo::exists(path))
            paths.append(path);
    }
    return paths;
}

QWidget *topLevelParent(QWidget *widget)
{
    if (!widget || !widget->parentWidget())
        return nullptr;
    QWidget *outer = widget->parentWidget();
    while (outer->parentWidget())
        outer = outer->parentWidget();
    return outer;
}

void copyToolTipsToStatusTips(QObject *root, bool onlyWhenEmpty)
{
    if (!root)
        return;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (!onlyWhenEmpty || widget->statusTip().isEmpty())
            widget->setStatusTip(widget->toolTip());
    }
    for (QAction *action : root->findChildren<QAction *>()) {
        if (!onlyWhenEmpty || action->statusTip().isEmpty())
            action->setStatusTip(action->toolTip());
    }
}

} // namespace Tvl::Util
