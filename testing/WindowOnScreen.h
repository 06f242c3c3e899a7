#pragma once

// Whether a window and every button in it lie within the screen's free area.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QRect>
#include <QWidget>

#include <gtest/gtest.h>

namespace Tvl::Testing {

// Whether the window's frame and every button it shows lie within the area, the window's own
// top-left corner lying at origin on the screen. A button in a scroll area counts where the
// area shows it: the user scrolls to it.
inline ::testing::AssertionResult liesWithin(
    const QWidget &window, const QRect &frame, const QPoint &origin, const QRect &area)
{
    const auto onScreen = [&window, &origin](const QWidget *widget) {
        return QRect(widget->mapTo(&window, QPoint(0, 0)) + origin, widget->size());
    };
    if (!area.contains(frame))
        return ::testing::AssertionFailure() << "the window \"" << window.windowTitle().toStdString() << "\" of "
                                             << frame.width() << "x" << frame.height() << " at " << frame.x() << ","
                                             << frame.y() << " reaches past the free area of " << area.width() << "x"
                                             << area.height();
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        // A button of no size (a table's corner without headers) is nothing to reach.
        if (!button->isVisibleTo(&window) || button->size().isEmpty())
            continue;
        QRect shown = onScreen(button);
        for (const QWidget *holder = button->parentWidget(); holder && holder != &window; holder = holder->parentWidget()) {
            if (const auto *scroll = qobject_cast<const QAbstractScrollArea *>(holder->parentWidget());
                scroll && scroll->viewport() == holder)
                shown = onScreen(holder);
        }
        if (!area.contains(shown))
            return ::testing::AssertionFailure() << "the button \"" << button->text().toStdString() << "\" ("
                                                 << button->metaObject()->className() << " " << button->objectName().toStdString()
                                                 << ") of \"" << window.windowTitle().toStdString() << "\" lies off the screen: "
                                                 << shown.width() << "x" << shown.height() << " at " << shown.x() << "," << shown.y();
    }
    return ::testing::AssertionSuccess();
}

} // namespace Tvl::Testing
