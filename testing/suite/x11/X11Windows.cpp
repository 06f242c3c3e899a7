/*
 * Watches and prods the windows of other processes through its own X connection. Most answers come
 * from window properties, many of them read by cardinals(), and windows are named by bare ids that
 * can go stale at any time. Queries therefore return an empty or fallback value when a request
 * fails, which relies on the error handler the constructor installs. Requests that expect no
 * answer end with a flush, because Xlib would otherwise keep them in its buffer.
 */
#include "X11Windows.h"

#include <QRect>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace Tvl::Testing {

namespace {

// Of a 32-bit pixel, the 8-bit channel under the mask.
int channel(unsigned long pixel, unsigned long mask)
{
    // Without a set bit the search for the lowest one below would not end.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1ul) == 0)
        ++shift;
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long maximum = mask >> shift;
    // Scales narrower channels to 0..255: under the mask 0xF800 the shift is 11 and the maximum
    // 31, so a value of 16 becomes 131 and 31 becomes 255.
    return int(value * 255ul / maximum);
}

// Windows come and go while the test looks at them: a request about one that has just gone
// fails, and is no reason to end the test (Xlib's default handler exits).
int ignoreError(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

X11Windows::X11Windows(const QByteArray &displayName)
    : m_display(XOpenDisplay(displayName.constData()))
{
    // The handler belongs to the whole process, not to this connection, and stays in place after
    // this object is gone.
    XSetErrorHandler(ignoreError);
}

X11Windows::~X11Windows()
{
    if (m_display)
        XCloseDisplay(m_display);
}

std::vector<unsigned long> X11Windows::cardinals(unsigned long window, const char *name, unsigned long type) const
{
    std::vector<unsigned long> values;
    if (!m_display)
        return values;
    Atom actual = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    // The length counts 32-bit units, so at most 4096 items are read. A property of another type
    // than the one asked for yields no items.
    if (XGetWindowProperty(m_display, window, XInternAtom(m_display, name, False), 0, 4096, False,
            type, &actual, &format, &items, &after, &data) == Success && data) {
        // Format 32 properties come as longs.
        if (format == 32) {
            // Xlib hands out an array of long even where long has 64 bits; reading it as 32-bit
            // integers would give wrong values there.
            const auto *longs = reinterpret_cast<const unsigned long *>(data);
            values.assign(longs, longs + items);
        }
        XFree(data);
    }
    return values;
}

std::vector<unsigned long> X11Windows::shownWindowsOf(qint64 pid) const
{
    std::vector<unsigned long> shown;
    if (!m_display)
        return shown;
    // A window manager puts the windows in frames of its own and lists them on the root.
    std::vector<unsigned long> candidates
        = cardinals(DefaultRootWindow(m_display), "_NET_CLIENT_LIST", XA_WINDOW);
    // No manager has listed any windows, so the direct children of the root are the top-level
    // windows.
    if (candidates.empty()) {
        Window root = 0;
        Window parent = 0;
        Window *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
            return shown;
        candidates.assign(children, children + count);
        if (children)
            XFree(children);
    }
    for (const unsigned long window : candidates) {
        XWindowAttributes attributes;
        // Leaves out windows that have gone, are not mapped, or bypass the window manager, as
        // menus and tooltips do.
        if (!XGetWindowAttributes(m_display, window, &attributes)
            || attributes.map_state != IsViewable || attributes.override_redirect)
            continue;
        const std::vector<unsigned long> owner = cardinals(window, "_NET_WM_PID", XA_CARDINAL);
        // A window that does not state its process is not counted as anyone's.
        if (owner.size() == 1 && qint64(owner.front()) == pid)
            shown.push_back(window);
    }
    return shown;
}

QSize X11Windows::sizeOf(unsigned long window) const
{
    XWindowAttributes attributes;
    // The size is that of the client area, without frame or border. A window that has gone gives
    // an invalid size.
    if (!m_display || !XGetWindowAttributes(m_display, window, &attributes))
        return QSize();
    return QSize(attributes.width, attributes.height);
}

QRect X11Windows::geometryOf(unsigned long window) const
{
    int x = 0;
    int y = 0;
    Window child = 0;
    // The position in the window's attributes is relative to its parent, which can be a manager's
    // frame, so the window's origin is translated to the root instead.
    if (!m_display
        || !XTranslateCoordinates(
            m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child))
        return QRect();
    return QRect(QPoint(x, y), sizeOf(window));
}

QRect X11Windows::frameGeometryOf(unsigned long window) const
{
    const QRect client = geometryOf(window);
    const std::vector<unsigned long> extents = cardinals(window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    // For a client of 800x600 at (100,100) and extents 1, 1, 24, 1 the frame lies at (99,76) and
    // measures 802x625. QMargins takes left, top, right, bottom, hence the changed order of the
    // indices.
    if (client.isNull() || extents.size() != 4)
        return client;
    // Left, right, top, bottom.
    return client.marginsAdded(QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3])));
}

QRect X11Windows::workArea() const
{
    if (!m_display)
        return QRect();
    const std::vector<unsigned long> area = cardinals(DefaultRootWindow(m_display), "_NET_WORKAREA", XA_CARDINAL);
    // The property holds four numbers for each virtual desktop; the first desktop's are used.
    if (area.size() < 4)
        return screenRect();
    return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
}

QRect X11Windows::screenRect() const
{
    if (!m_display)
        return QRect();
    return QRect(0, 0, DisplayWidth(m_display, DefaultScreen(m_display)),
        DisplayHeight(m_display, DefaultScreen(m_display)));
}

QString X11Windows::titleOf(unsigned long window) const
{
    if (!m_display)
        return QString();
    const Atom nameAtom = XInternAtom(m_display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    QString title;
    // Asks for up to 1024 units of four bytes, so 4096 bytes of title. Only the UTF-8 name is
    // read; a window that sets just the older WM_NAME gives an empty title.
    if (XGetWindowProperty(m_display, window, nameAtom, 0, 1024, False, utf8, &type, &format,
            &items, &after, &data) == Success && data) {
        title = QString::fromUtf8(reinterpret_cast<const char *>(data), int(items));
        XFree(data);
    }
    return title;
}

QString X11Windows::managerName() const
{
    if (!m_display)
        return QString();
    // The manager names a window of its own on the root, which names itself the same way: a
    // check window left behind by a manager that ended does not.
    const std::vector<unsigned long> check
        = cardinals(DefaultRootWindow(m_display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    // When the check window has gone, its own property reads as empty and the comparison fails.
    if (check.size() != 1 || cardinals(check.front(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW) != check)
        return QString();
    const QString name = titleOf(check.front());
    // The question mark keeps a nameless manager apart from no manager, which gives an empty name.
    return name.isEmpty() ? QStringLiteral("?") : name;
}

bool X11Windows::isDialog(unsigned long window) const
{
    if (!m_display)
        return false;
    const Atom typeAtom = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialog = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    bool found = false;
    if (XGetWindowProperty(m_display, window, typeAtom, 0, 16, False, XA_ATOM, &type, &format,
            &items, &after, &data) == Success && data) {
        // Format 32 properties come as longs.
        const auto *types = reinterpret_cast<const unsigned long *>(data);
        // A window may list several types in order of preference; a dialog entry at any place
        // counts.
        for (unsigned long i = 0; format == 32 && i < items; ++i)
            found = found || types[i] == dialog;
        XFree(data);
    }
    return found;
}

QImage X11Windows::grab(unsigned long window) const
{
    if (!m_display)
        return QImage();
    // The part of the window on the screen, read from the screen: a window reaching past its
    // edge cannot be read whole.
    const Window root = DefaultRootWindow(m_display);
    // A window of 200x100 at (1500,0) on a screen 1600 wide is cut to 100x100, so the image can be
    // smaller than the window. Windows lying in front of it appear in the image too.
    const QRect shown = geometryOf(window) & screenRect();
    if (shown.isEmpty())
        return QImage();
    XImage *pixels = XGetImage(m_display, root, shown.x(), shown.y(), unsigned(shown.width()),
        unsigned(shown.height()), AllPlanes, ZPixmap);
    if (!pixels)
        return QImage();
    const QSize size = shown.size();
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const unsigned long pixel = XGetPixel(pixels, x, y);
            // The masks come from the server's image, so the conversion does not assume a fixed
            // order of the colours.
            line[x] = qRgb(channel(pixel, pixels->red_mask), channel(pixel, pixels->green_mask),
                channel(pixel, pixels->blue_mask));
        }
    }
    // Frees the pixel data together with the structure; the QImage has its own copy.
    XDestroyImage(pixels);
    return image;
}

void X11Windows::requestClose(unsigned long window) const
{
    if (!m_display)
        return;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, so this works without a window manager. The program decides whether to obey.
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XFlush(m_display);
}

void X11Windows::pressReturn(unsigned long window) const
{
    if (!m_display)
        return;
    // The focus is moved first because toolkits tend to hand keys to the window they believe
    // active.
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    XEvent event = {};
    event.xkey.type = KeyPress;
    event.xkey.display = m_display;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(m_display);
    event.xkey.time = CurrentTime;
    event.xkey.same_screen = True;
    event.xkey.keycode = XKeysymToKeycode(m_display, XK_Return);
    // Press and release are sent as a pair so that the key does not seem held down.
    XSendEvent(m_display, window, True, KeyPressMask, &event);
    event.xkey.type = KeyRelease;
    XSendEvent(m_display, window, True, KeyReleaseMask, &event);
    XFlush(m_display);
}

void X11Windows::addPanel(int height) const
{
    if (!m_display)
        return;
    const QRect screen = screenRect();
    const Window root = DefaultRootWindow(m_display);
    // On a screen of 1600x1200 a height of 40 puts the panel at y 1160, reserves 40 pixels at the
    // bottom and spans x from 0 to 1599.
    const Window panel = XCreateSimpleWindow(m_display, root, 0, screen.height() - height,
        unsigned(screen.width()), unsigned(height), 0, 0, 0x404040);
    const Atom dock = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(m_display, panel, XInternAtom(m_display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM,
        32, PropModeReplace, reinterpret_cast<const unsigned char *>(&dock), 1);
    // Left, right, top, bottom; then the start and end of each along its edge.
    const long strut[12] = { 0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, screen.width() - 1 };
    // The older property takes the first four numbers of the same array, for managers that do not
    // read the partial one. Both are set before the window is mapped, since a manager looks at
    // them when it takes the window in.
    XChangeProperty(m_display, panel, XInternAtom(m_display, "_NET_WM_STRUT", False), XA_CARDINAL,
        32, PropModeReplace, reinterpret_cast<const unsigned char *>(strut), 4);
    XChangeProperty(m_display, panel, XInternAtom(m_display, "_NET_WM_STRUT_PARTIAL", False),
        XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char *>(strut), 12);
    XMapWindow(m_display, panel);
    XFlush(m_display);
}

unsigned long largestWindow(const X11Windows &windows, const std::vector<unsigned long> &shown)
{
    // Stays 0 when the list is empty. Among equal areas the first window wins.
    unsigned long best = 0;
    qint64 bestArea = -1;
    for (unsigned long window : shown) {
        const QSize size = windows.sizeOf(window);
        // Widened before multiplying so that the product cannot overflow an int. A window that has
        // gone has the size -1 by -1 and so the area 1, which loses to any window of normal size.
        const qint64 area = qint64(size.width()) * size.height();
        if (area > bestArea) {
            bestArea = area;
            best = window;
        }
    }
    return best;
}

} // namespace Tvl::Testing
