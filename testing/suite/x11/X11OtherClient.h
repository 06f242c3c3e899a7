#pragma once

#include <QByteArray>
#include <QStringList>

// Xlib stays out of the header: its macros clash with Qt's names.
struct _XDisplay;

namespace Tvl::Testing {

// A second client of an X server, as another program would be: a window of its own that takes
// the input focus, and grabs of keys on the root window.
class X11OtherClient
{
public:
    // The X modifier bits of the grabs: CapsLock, and NumLock as the server's default keymap
    // places it.
    static constexpr unsigned int ShiftBit = 1u << 0;
    static constexpr unsigned int LockBit = 1u << 1;
    static constexpr unsigned int ControlBit = 1u << 2;
    static constexpr unsigned int NumLockBit = 1u << 4;

    // An empty name stands for $DISPLAY.
    explicit X11OtherClient(const QByteArray &displayName = QByteArray());
    ~X11OtherClient();
    X11OtherClient(const X11OtherClient &) = delete;
    X11OtherClient &operator=(const X11OtherClient &) = delete;

    bool isOpen() const { return m_display != nullptr; }

    // Shows a small top-level window of its own and gives it the input focus; its id.
    unsigned long showFocusedWindow();
    // The keys pressed in that window since the last call, named by the key symbols they
    // produced ("8", "asterisk", "KP_5", "Shift_L").
    QStringList keysTyped();
    // The window that holds the input focus on the server.
    unsigned long focusWindow() const;
    // A passive grab of the key (an X key symbol name such as "F9") with the modifiers on the
    // root window; false when another client holds it.
    bool grabKey(const char *keysymName, unsigned int modifiers);
    void ungrabKey(const char *keysymName, unsigned int modifiers);
    // The key code of the key symbol; 0 when the keyboard has none.
    unsigned char keycodeOf(const char *keysymName) const;
    // Makes the server's keyboard the one of the layout's symbols ("pc+tr+inet(evdev)"), built
    // from the server's keyboard files with the other parts of its usual PC keyboard, as a
    // user choosing a layout does; false when the server cannot build it.
    bool useKeyboardLayout(const char *symbols);

private:
    _XDisplay *m_display = nullptr;
    unsigned long m_window = 0;
};

// Keys pressed on the X server ($DISPLAY) with xdotool, wherever the focus is; true when it ran.
bool pressKeysOnServer(const QStringList &keys);

} // namespace Tvl::Testing
