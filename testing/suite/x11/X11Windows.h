#pragma once

#include <QByteArray>
#include <QImage>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

// Xlib stays out of the header: its macros clash with Qt's names.
struct _XDisplay;

namespace Tvl::Testing {

// What a test sees of another process's top-level windows on an X server: which are shown,
// what they hold, and the close request a window manager would send.
class X11Windows
{
public:
    explicit X11Windows(const QByteArray &displayName);
    ~X11Windows();
    X11Windows(const X11Windows &) = delete;
    X11Windows &operator=(const X11Windows &) = delete;

    bool isOpen() const { return m_display != nullptr; }

    // Shown top-level windows whose owner states the process id (Qt sets _NET_WM_PID).
    std::vector<unsigned long> shownWindowsOf(qint64 pid) const;
    QSize sizeOf(unsigned long window) const;
    // Where the window lies on the screen; null when it is gone.
    QRect geometryOf(unsigned long window) const;
    // The window with the frame its window manager drew around it (_NET_FRAME_EXTENTS); the
    // window alone while none framed it.
    QRect frameGeometryOf(unsigned long window) const;
    bool isFramed(unsigned long window) const { return frameGeometryOf(window) != geometryOf(window); }
    QRect screenRect() const;
    // The screen without the panels a window manager keeps (_NET_WORKAREA); the screen without
    // a window manager.
    QRect workArea() const;
    QString titleOf(unsigned long window) const;
    // The name of the window manager that manages the screen (_NET_SUPPORTING_WM_CHECK); empty
    // while none does.
    QString managerName() const;
    // Whether its owner calls it a dialog (_NET_WM_WINDOW_TYPE_DIALOG): a box, not a main window.
    bool isDialog(unsigned long window) const;
    // The window's pixels as the server holds them.
    QImage grab(unsigned long window) const;
    // WM_DELETE_WINDOW, as the close button of a window manager sends it.
    void requestClose(unsigned long window) const;
    // The Return key in the window: a question's default answer.
    void pressReturn(unsigned long window) const;
    // A task bar across the screen's bottom, height pixels high, that a window manager keeps
    // free of windows (a dock with a strut); it lasts as long as this connection.
    void addPanel(int height) const;

private:
    // A property of 32-bit items; empty where the window has none.
    std::vector<unsigned long> cardinals(unsigned long window, const char *name, unsigned long type) const;

    _XDisplay *m_display = nullptr;
};

// The largest of the windows: a program's main window beside its dialogs and splash.
unsigned long largestWindow(const X11Windows &windows, const std::vector<unsigned long> &shown);

} // namespace Tvl::Testing
