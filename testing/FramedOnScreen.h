#pragma once

// Whether a window and every button in it lie within the screen's free area, and the same for a
// window shown on a screen whose window manager frames it (FramedScreen), once framed.

#include "testing/WidgetScreenshot.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

namespace Tvl::Testing {

// Whether the window's frame and every button it shows lie within the area. A button in a
// scroll area counts where the area shows it: the user scrolls to it.
inline ::testing::AssertionResult liesWithin(const QWidget &window, const QRect &frame, const QRect &area)
{
    if (!area.contains(frame))
        return ::testing::AssertionFailure() << "the window \"" << window.windowTitle().toStdString() << "\" of "
                                             << frame.width() << "x" << frame.height() << " at " << frame.x() << ","
                                             << frame.y() << " reaches past the free area of " << area.width() << "x"
                                             << area.height();
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(&window))
            continue;
        QRect shown(button->mapToGlobal(QPoint(0, 0)), button->size());
        for (const QWidget *holder = button->parentWidget(); holder && holder != &window; holder = holder->parentWidget()) {
            if (const auto *scroll = qobject_cast<const QAbstractScrollArea *>(holder->parentWidget());
                scroll && scroll->viewport() == holder)
                shown = QRect(holder->mapToGlobal(QPoint(0, 0)), holder->size());
        }
        if (!area.contains(shown))
            return ::testing::AssertionFailure() << "the button \"" << button->text().toStdString() << "\" of \""
                                                 << window.windowTitle().toStdString() << "\" lies off the screen at "
                                                 << shown.x() << "," << shown.y();
    }
    return ::testing::AssertionSuccess();
}

// On a screen whose window manager frames windows (FramedScreen): the window shown, or the
// one already shown, once its frame came and its geometry stayed for a moment, checked as
// liesWithin does. It stays open.
inline ::testing::AssertionResult framedOnScreen(QWidget &window, const QString &shot)
{
    window.show();
    QElapsedTimer waited;
    waited.start();
    QElapsedTimer still;
    still.start();
    QRect last = window.frameGeometry();
    // Framed when the frame is larger than the window; settled when neither moved for 300 ms.
    while (waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
        const QRect now = window.frameGeometry();
        if (now != last || now == window.geometry()) {
            last = now;
            still.restart();
        } else if (still.elapsed() >= 300) {
            break;
        }
    }
    const QRect frame = window.frameGeometry();
    if (frame == window.geometry())
        return ::testing::AssertionFailure() << "no window manager framed \"" << window.windowTitle().toStdString() << "\"";
    screenshot(window, shot);
    const QRect area = window.screen()->availableGeometry();
    return liesWithin(window, frame, area) << " (" << frame.width() << "x" << frame.height() << " at " << frame.x()
                                           << "," << frame.y() << ")";
}

} // namespace Tvl::Testing
