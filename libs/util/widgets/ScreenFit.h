#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QMessageBox;
class QWidget;

// Windows that fit the screen they open on: no larger than its free area (without panels and
// task bars) and wholly inside it. GUI thread only.
namespace Tvl::Util {

// The window's rectangle (without its frame) shrunk and moved so that it lies inside area
// together with its frame; a rectangle that already does stays as it is. The size does not go
// below minimum, so a window that cannot shrink that far sits at the area's top-left corner.
QRect fitRectInArea(const QRect &window, const QMargins &frame, const QRect &area,
    const QSize &minimum);

// Fits a top-level widget into the free area of the screen under its centre (else its own
// screen, else the primary one). Children, full-screen and maximised windows and widgets
// without a screen stay untouched.
void fitToScreen(QWidget *window);

// A box whose plain text has more lines than two thirds of its screen's free height hold (a
// list of thousands of files) shows the first of them and how many more there are; the whole
// text is under Show Details..., where it scrolls. Other boxes stay as they are.
void fitMessageToScreen(QMessageBox *box);


} // namespace Tvl::Util
