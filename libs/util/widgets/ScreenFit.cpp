#include "util/widgets/ScreenFit.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>
#include <QTextDocument>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace Tvl::Util {

namespace {

// One axis: the outer extent shrinks to the room, then its start moves inside it.
void fitSpan(int &start, int &length, int before, int after, int roomStart, int room, int least)
{
    length = std::max(least, std::min(length, room - before - after));
    const int outer = before + length + after;
    int outerStart = start - before;
    if (outer >= room)
        outerStart = roomStart;
    else
        outerStart = std::clamp(outerStart, roomStart, roomStart + room - outer);
    start = outerStart + before;
}

QScreen *screenOf(const QWidget *window)
{
    if (QScreen *under = QGuiApplication::screenAt(window->geometry().center()))
        return under;
    if (QScreen *own = window->screen())
        return own;
    return QGuiApplication::primaryScreen();
}

QMargins frameOf(const QWidget *window)
{
    // Known once a window manager framed the window; before that the frame counts as none.
    if (const QWindow *handle = window->windowHandle())
        return handle->frameMargins();
    return QMargins();
}

} // namespace

QRect fitRectInArea(
    const QRect &window, const QMargins &frame, const QRect &area, const QSize &minimum)
{
    int x = window.x();
    int y = window.y();
    int width = window.width();
    int height = window.height();
    fitSpan(x, width, frame.left(), frame.right(), area.x(), area.width(), minimum.width());
    fitSpan(y, height, frame.top(), frame.bottom(), area.y(), area.height(), minimum.height());
    return QRect(x, y, width, height);
}

void fitToScreen(QWidget *window)
{
    // Full-screen and maximised windows are the screen's size by the user's choice.
    if (!window || !window->isWindow()
        || (window->windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)))
        return;
    const QScreen *screen = screenOf(window);
    if (!screen)
        return;
    const QRect before = window->geometry();
    const QMargins frame = frameOf(window);
    const QRect fitted
        = fitRectInArea(before, frame, screen->availableGeometry(), window->minimumSize());
    if (fitted.size() != before.size())
        window->resize(fitted.size());
    // A window's position is that of its frame.
    if (fitted.topLeft() != before.topLeft())
        window->move(fitted.topLeft() - QPoint(frame.left(), frame.top()));
}

void fitMessageToScreen(QMessageBox *box)
{
    if (!box || !box->detailedText().isEmpty() || box->textFormat() == Qt::RichText
        || (box->textFormat() == Qt::AutoText && Qt::mightBeRichText(box->text())))
        return;
    const QScreen *screen = screenOf(box);
    if (!screen)
        return;
    const QString text = box->text();
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The box wraps its text at no less than half the screen's width (500 pixels at most), less
    // its icon. Two thirds of the height go to the lines: the buttons and the details need the
    // rest.
    const QRect area = screen->availableGeometry();
    const int wrapWidth = std::max(100, std::min(area.width() / 2, 500) - 80);
    const QFontMetrics metrics = box->fontMetrics();
    const int budget = area.height() * 2 / 3 - 3 * metrics.lineSpacing();
    int height = 0;
    int shown = 0;
    for (const QString &line : lines) {
        height += std::max(metrics.lineSpacing(),
            metrics.boundingRect(QRect(0, 0, wrapWidth, 1 << 20), Qt::TextWordWrap, line).height());
        if (height > budget)
            break;
        ++shown;
    }
    // A first line too tall on its own is still shown: only further lines can go.
    shown = std::max(1, shown);
    if (shown == lines.size())
        return;
    box->setText(lines.mid(0, shown).join(QLatin1Char('\n')) + QStringLiteral("\n\n")
        + QCoreApplication::translate("ScreenFit", "... and %1 more lines: Show Details... lists "
                                                   "them all.")
              .arg(lines.size() - shown));
    box->setDetailedText(text);
}

} // namespace Tvl::Util
