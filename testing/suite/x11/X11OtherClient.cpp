/*
 * Acts as a rival program on an X server, holding the focus in a window of its own and grabbing
 * keys on the root. Xlib queues requests and reports errors later, so the methods synchronize with
 * the server where their result depends on what it has done. Key presses collect in the
 * connection's queue until keysTyped() takes them out.
 */
#include "X11OtherClient.h"

#include <QProcess>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace Tvl::Testing {

namespace {

// An Xlib error handler gets no user data, so the code travels through this global from
// noteError() to grabKey().
int g_errorCode = 0;

int noteError(Display *, XErrorEvent *event)
{
    g_errorCode = event->error_code;
    return 0;
}

} // namespace

X11OtherClient::X11OtherClient(const QByteArray &displayName)
    : m_display(XOpenDisplay(displayName.isEmpty() ? nullptr : displayName.constData()))
{ }

X11OtherClient::~X11OtherClient()
{
    if (m_display)
        XCloseDisplay(m_display);
}

unsigned long X11OtherClient::showFocusedWindow()
{
    if (!m_display)
        return 0;
    if (m_window == 0) {
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 10, 10, 120, 80,
            0, 0, WhitePixel(m_display, DefaultScreen(m_display)));
        // Selected before mapping, otherwise the MapNotify awaited below could be missed and the
        // loop would block.
        XSelectInput(m_display, m_window, StructureNotifyMask | KeyPressMask);
        XMapRaised(m_display, m_window);
        // Without a window manager the window is shown at once; the focus needs it shown.
        XEvent event;
        do
            XWindowEvent(m_display, m_window, StructureNotifyMask, &event);
        while (event.type != MapNotify);
    }
    // Later calls reuse the window and only take the focus back.
    XSetInputFocus(m_display, m_window, RevertToPointerRoot, CurrentTime);
    XSync(m_display, False);
    return m_window;
}

QStringList X11OtherClient::keysTyped()
{
    QStringList names;
    if (!m_display || m_window == 0)
        return names;
    // Fetches the events the server has already sent; the check below never blocks and removes
    // each event it returns.
    XSync(m_display, False);
    XEvent event;
    while (XCheckWindowEvent(m_display, m_window, KeyPressMask, &event)) {
        KeySym symbol = NoSymbol;
        char text[16];
        // Applies the modifiers held at the time: on a US layout, Shift and 8 give "Shift_L", then
        // "asterisk".
        XLookupString(&event.xkey, text, sizeof text, &symbol, nullptr);
        const char *name = XKeysymToString(symbol);
        names << QString::fromLatin1(name ? name : "NoSymbol");
    }
    return names;
}

unsigned long X11OtherClient::focusWindow() const
{
    if (!m_display)
        return 0;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    return focus;
}

unsigned char X11OtherClient::keycodeOf(const char *keysymName) const
{
    if (!m_display)
        return 0;
    return XKeysymToKeycode(m_display, XStringToKeysym(keysymName));
}

bool X11OtherClient::grabKey(const char *keysymName, unsigned int modifiers)
{
    const unsigned char code = keycodeOf(keysymName);
    // Key code 0 means AnyKey to XGrabKey and would grab the whole keyboard. It also covers a
    // connection that did not open.
    if (code == 0)
        return false;
    // Errors of earlier requests must reach the earlier handler before the code is cleared, or
    // they would count against this grab.
    XSync(m_display, False);
    g_errorCode = 0;
    auto *previous = XSetErrorHandler(noteError);
    // The grab matches these modifiers exactly: Control alone is 4, while Control with NumLock on
    // is 20 and needs a grab of its own.
    XGrabKey(m_display, code, modifiers, DefaultRootWindow(m_display), False, GrabModeAsync,
        GrabModeAsync);
    // The refusal arrives only with the server's answers, so this must come before the handler is
    // put back.
    XSync(m_display, False);
    XSetErrorHandler(previous);
    return g_errorCode == 0;
}

void X11OtherClient::ungrabKey(const char *keysymName, unsigned int modifiers)
{
    // Code 0 would release the grabs of all keys here.
    if (const unsigned char code = keycodeOf(keysymName)) {
        XUngrabKey(m_display, code, modifiers, DefaultRootWindow(m_display));
        XSync(m_display, False);
    }
}

bool X11OtherClient::useKeyboardLayout(const char *symbols)
{
    if (!m_display)
        return false;
    // The component names are plain char pointers, so these arrays own the text and must live
    // until the call returns.
    QByteArray keycodes("evdev+aliases(qwerty)"), types("complete"), compat("complete");
    QByteArray symbolNames(symbols);
    XkbComponentNamesRec names {};
    names.keycodes = keycodes.data();
    names.types = types.data();
    names.compat = compat.data();
    names.symbols = symbolNames.data();
    XkbDescPtr map = XkbGetKeyboardByName(m_display, XkbUseCoreKbd, &names,
        XkbGBN_AllComponentsMask, XkbGBN_AllComponentsMask, True);
    if (!map)
        return false;
    XkbFreeKeyboard(map, 0, True);
    XSync(m_display, False);
    return true;
}

bool pressKeysOnServer(const QStringList &keys)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), QStringList { QStringLiteral("key") } + keys);
    // Also false when xdotool cannot be started or takes longer than ten seconds.
    return xdotool.waitForFinished(10000) && xdotool.exitStatus() == QProcess::NormalExit
        && xdotool.exitCode() == 0;
}

} // namespace Tvl::Testing
