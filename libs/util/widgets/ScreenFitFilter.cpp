#include "util/widgets/ScreenFitFilter.h"

#include "util/widgets/ScreenFit.h"

#include <QEvent>
#include <QMessageBox>
#include <QWidget>

namespace Tvl::Util {

ScreenFitFilter::ScreenFitFilter(QObject *parent)
    : QObject(parent)
{
}

bool ScreenFitFilter::eventFilter(QObject *watched, QEvent *event)
{
    // The show event comes after Qt sized and placed the window and before it is mapped.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        const Qt::WindowType type = widget->windowType();
        if (widget->isWindow() && type != Qt::Popup && type != Qt::ToolTip
            && type != Qt::Desktop) {
            // Before the box lays itself out for its text.
            fitMessageToScreen(qobject_cast<QMessageBox *>(widget));
            // A window manager frames the window once it is mapped, after this event: the
            // frame then counts too, and the content that grows later.
            keepFittedToScreen(widget);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Tvl::Util
