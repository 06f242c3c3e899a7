#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <QScrollArea>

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
// without a screen stay untouched. A window whose minimum is larger than the area gets its
// content in a FieldsScrollArea first (a main window its central widget, a wizard each page's
// fields, a dialog its fields without the button box beside them), so that it can shrink to the
// area.
void fitToScreen(QWidget *window);

// Fits the window now and again whenever a window manager frames it or changes its frame, and
// whenever it grows past the screen's free area, until it is destroyed. A window that the
// manager places keeps that place where it fits.
void keepFittedToScreen(QWidget *window);

// A scroll area for a window's fields that asks for their whole size: the window opens as large
// as they are and scrolls them only where the screen is smaller. Its least size is a few words
// wide (at most the fields' least width) and a few lines high.
class FieldsScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit FieldsScrollArea(QWidget *fields, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void layOutBars();

    bool m_layingOut = false;
};

// A box whose plain text makes it taller than its screen's free area (a list of thousands of
// files, or of hundreds on one line) shows as much of the text as fits and how many more lines
// there are; the whole text is under Show Details..., where it scrolls. A box that asks (it has a No
// or Cancel) keeps its question, its last line ending in a question mark with what follows it,
// first, above the shortened list. Boxes that fit stay as they are. Call at the box's show event.
void fitMessageToScreen(QMessageBox *box);


} // namespace Tvl::Util
