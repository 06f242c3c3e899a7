#include "platform/hotkeys/GlobalHotKey.h"

#include "platform/hotkeys/XKeyboardMap.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QSet>
#include <QWidget>
#include <QX11Info>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace Tvl::Platform {

namespace {

// The modifier bits of an event's state; the pointer buttons lie above them.
constexpr uint16_t modifierBits = 0xff;

// A key held with an exact set of modifiers: what one passive grab takes.
struct KeyState
{
    xcb_keycode_t keycode = 0;
    uint16_t modifiers = 0;
    bool operator==(const KeyState &other) const
    {
        return keycode == other.keycode && modifiers == other.modifiers;
    }
};

struct Grab
{
    const QWidget *window = nullptr;
    int id = 0;
    xcb_window_t root = 0;
    // Every key and modifier set that produces the combination, all grabbed.
    std::vector<KeyState> grabbed;
    // Auto-repeat arrives either as presses without releases or as a release and a press at
    // the same time.
    bool down = false;
    bool released = false;
    xcb_timestamp_t releasedAt = 0;
};

std::vector<Grab> &grabs()
{
    static std::vector<Grab> all;
    return all;
}

xcb_connection_t *connection()
{
    if (!QGuiApplication::instance() || !QX11Info::isPlatformX11())
        return nullptr;
    return QX11Info::connection();
}

// A key as Qt names it: its Qt::Key code, and whether it lies on the numeric keypad.
struct QtKey
{
    int key = 0;
    bool keypad = false;
};

// The Qt key of an X key symbol; key 0 for a symbol Qt has no key for here.
QtKey qtKeyOf(uint32_t sym)
{
    // Latin-1; a letter is named by its capital.
    if ((sym >= 0x20 && sym <= 0x7e) || (sym >= 0xa0 && sym <= 0xff)) {
        const bool small
            = (sym >= 'a' && sym <= 'z') || (sym >= 0xe0 && sym <= 0xfe && sym != 0xf7);
        return { int(small ? sym - 0x20 : sym), false };
    }
    if (sym >= 0xffbe && sym <= 0xffe0)
        return { Qt::Key_F1 + int(sym - 0xffbe), false };
    if (sym >= 0xffb0 && sym <= 0xffb9)
        return { Qt::Key_0 + int(sym - 0xffb0), true };
    // The keypad's * + , - . /, in the order of their characters.
    if (sym >= 0xffaa && sym <= 0xffaf)
        return { Qt::Key_Asterisk + int(sym - 0xffaa), true };
    struct Named
    {
        uint32_t sym;
        int key;
        bool keypad;
    };
    static constexpr Named named[] = { { 0xff1b, Qt::Key_Escape, false },
        { 0xff09, Qt::Key_Tab, false }, { 0xfe20, Qt::Key_Backtab, false },
        { 0xff08, Qt::Key_Backspace, false }, { 0xff0d, Qt::Key_Return, false },
        { 0xff63, Qt::Key_Insert, false }, { 0xffff, Qt::Key_Delete, false },
        { 0xff13, Qt::Key_Pause, false }, { 0xff61, Qt::Key_Print, false },
        { 0xff15, Qt::Key_SysReq, false }, { 0xff0b, Qt::Key_Clear, false },
        { 0xff50, Qt::Key_Home, false }, { 0xff57, Qt::Key_End, false },
        { 0xff51, Qt::Key_Left, false }, { 0xff52, Qt::Key_Up, false },
        { 0xff53, Qt::Key_Right, false }, { 0xff54, Qt::Key_Down, false },
        { 0xff55, Qt::Key_PageUp, false }, { 0xff56, Qt::Key_PageDown, false },
        { 0xff80, Qt::Key_Space, true }, { 0xff89, Qt::Key_Tab, true },
        { 0xff8d, Qt::Key_Enter, true }, { 0xff91, Qt::Key_F1, true }, { 0xff92, Qt::Key_F2, true },
        { 0xff93, Qt::Key_F3, true }, { 0xff94, Qt::Key_F4, true }, { 0xff95, Qt::Key_Home, true },
        { 0xff96, Qt::Key_Left, true }, { 0xff97, Qt::Key_Up, true },
        { 0xff98, Qt::Key_Right, true }, { 0xff99, Qt::Key_Down, true },
        { 0xff9a, Qt::Key_PageUp, true }, { 0xff9b, Qt::Key_PageDown, true },
        { 0xff9c, Qt::Key_End, true }, { 0xff9d, Qt::Key_Clear, true },
        { 0xff9e, Qt::Key_Insert, true }, { 0xff9f, Qt::Key_Delete, true },
        { 0xffbd, Qt::Key_Equal, true } };
    for (const Named &n : named) {
        if (n.sym == sym)
            return { n.key, n.keypad };
    }
    return {};
}

uint16_t xModifiers(int keyCombination)
{
    uint16_t mask = 0;
    if (keyCombination & Qt::ShiftModifier)
        mask |= XCB_MOD_MASK_SHIFT;
    if (keyCombination & Qt::ControlModifier)
        mask |= XCB_MOD_MASK_CONTROL;
    if (keyCombination & Qt::AltModifier)
        mask |= XCB_MOD_MASK_1;
    if (keyCombination & Qt::MetaModifier)
        mask |= XCB_MOD_MASK_4;
    return mask;
}

// A sequence that names the modifiers with which a key chooses the symbol, as Qt names such a
// press ("Shift+Backtab" for Shift+Tab, "Shift+:", "Alt+SysReq"): the key with exactly those.
void appendStatesNamingTheChoosingModifiers(const XKeyboardMap &map, int key, bool keypadOnly,
    uint16_t named, const std::vector<uint16_t> &locks, std::vector<KeyState> &states)
{
    for (int code = map.firstKeycode(); code <= map.lastKeycode(); ++code) {
        for (uint16_t lock : locks) {
            const QtKey base = qtKeyOf(map.symbolOf(code, lock, nullptr));
            unsigned int used = 0;
            const QtKey typed = qtKeyOf(map.symbolOf(code, named | lock, &used));
            if (typed.key != base.key && typed.key == key && (!keypadOnly || typed.keypad)
                && (named & used) != 0)
                states.push_back({ xcb_keycode_t(code), uint16_t(named | lock) });
        }
    }
}

// Every key and modifier set with which the keyboard produces the combination. A key counts
// when it shows the sequence's key with the sequence's modifiers held (Shift+8 for "Shift+8"),
// or when it produces the key with modifiers held beside the sequence's own that the key uses
// to choose its symbol (Shift+8 and the keypad's * for "*"); so a press is taken as the
// program's own shortcuts take it inside its windows. On a key whose symbol a lock switches
// (the keypad's 7 is Home, with NumLock 7) each symbol is a key of its own: there a press
// counts only for the symbol it types, and Shift with NumLock and the keypad's 7, which types
// Home, is "Home", never "Shift+7". The keypad modifier asks for a keypad symbol: "Num+5" is
// the keypad's 5 while NumLock is on, the only state in which it gives KP_5 (with NumLock off,
// or with Shift, it gives KP_Begin). CapsLock, and NumLock where it changes nothing, are taken
// both on and off.
std::vector<KeyState> keyStatesOf(const XKeyboardMap &map, int keyCombination)
{
    std::vector<KeyState> states;
    const int key = keyCombination & ~int(Qt::KeyboardModifierMask);
    if (key == 0)
        return states;
    const bool keypadOnly = keyCombination & Qt::KeypadModifier;
    const uint16_t named = xModifiers(keyCombination);
    const auto numLock = uint16_t(map.numLockMask());
    std::vector<uint16_t> locks { 0, XCB_MOD_MASK_LOCK };
    if (numLock != 0) {
        locks.push_back(numLock);
        locks.push_back(uint16_t(numLock | XCB_MOD_MASK_LOCK));
    }
    constexpr uint16_t held[]
        = { XCB_MOD_MASK_SHIFT, XCB_MOD_MASK_CONTROL, XCB_MOD_MASK_1, XCB_MOD_MASK_4 };
    const auto fits = [&](const QtKey &k) { return k.key == key && (!keypadOnly || k.keypad); };
    for (int code = map.firstKeycode(); code <= map.lastKeycode(); ++code) {
        // A lock makes two keys of one only where both symbols are keys: the capital it gives
        // the dotted i or the sharp s, or a Hebrew letter beside the Latin one, has no key of
        // its own here, and the key stays the letter's.
        int lockKey = 0;
        bool lockSwitched = false;
        for (uint16_t lock : locks) {
            const int k = qtKeyOf(map.symbolOf(code, lock, nullptr)).key;
            if (k != 0 && lockKey != 0 && k != lockKey)
                lockSwitched = true;
            else if (k != 0)
                lockKey = k;
        }
        for (uint16_t lock : locks) {
            const QtKey base = qtKeyOf(map.symbolOf(code, lock, nullptr));
            for (unsigned int subset = 0; subset < 16; ++subset) {
                uint16_t modifiers = 0;
                for (unsigned int bit = 0; bit < 4; ++bit) {
                    if (subset & (1u << bit))
                        modifiers |= held[bit];
                }
                unsigned int used = 0;
                const QtKey typed = qtKeyOf(map.symbolOf(code, modifiers | lock, &used));
                const bool asNamed
                    = modifiers == named && fits(base) && (!lockSwitched || typed.key == base.key);
                const bool chosen
                    = typed.key != base.key && fits(typed) && uint16_t(modifiers & ~used) == named;
                if (asNamed || chosen)
                    states.push_back({ xcb_keycode_t(code), uint16_t(modifiers | lock) });
            }
        }
    }
    if (states.empty())
        appendStatesNamingTheChoosingModifiers(map, key, keypadOnly, named, locks, states);
    return states;
}

// Whether another registration of the program takes one of the states already.
bool heldByProgram(const Grab &grab)
{
    for (const Grab &other : grabs()) {
        if (other.root != grab.root)
            continue;
        for (const KeyState &state : grab.grabbed) {
            if (std::find(other.grabbed.begin(), other.grabbed.end(), state) != other.grabbed.end())
                return true;
        }
    }
    return false;
}

void ungrab(xcb_connection_t *c, const Grab &grab)
{
    for (const KeyState &state : grab.grabbed)
        xcb_ungrab_key(c, state.keycode, grab.root, state.modifiers);
}

// Waits until the server has carried out the requests sent: a released key is free for other
// programs when the call returns.
void sync(xcb_connection_t *c)
{
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

void releaseAllOf(const QObject *window)
{
    xcb_connection_t *c = connection();
    auto &all = grabs();
    for (auto it = all.begin(); it != all.end();) {
        if (it->window != window) {
            ++it;
            continue;
        }
        if (c)
            ungrab(c, *it);
        it = all.erase(it);
    }
    if (c)
        sync(c);
}

void releaseWhenDestroyed(const QWidget *window)
{
    static QSet<const QObject *> watched;
    if (watched.contains(window))
        return;
    watched.insert(window);
    QObject::connect(window, &QObject::destroyed, [window] {
        watched.remove(window);
        releaseAllOf(window);
    });
}

} // namespace

bool registerGlobalHotKey(const QWidget *window, int id, int keyCombination)
{
    xcb_connection_t *c = connection();
    if (!window || id <= 0 || !c)
        return false;
    for (const Grab &grab : grabs()) {
        if (grab.window == window && grab.id == id)
            return false;
    }
    Grab grab;
    grab.window = window;
    grab.id = id;
    grab.root = QX11Info::appRootWindow();
    grab.grabbed = keyStatesOf(XKeyboardMap(QX11Info::display()), keyCombination);
    // A key that no key of the keyboard produces cannot be had, as little as one that the
    // program holds under another number.
    if (grab.grabbed.empty() || heldByProgram(grab))
        return false;

    // Another client's grab of any of the states refuses the whole key.
    std::vector<xcb_void_cookie_t> cookies;
    for (const KeyState &state : grab.grabbed)
        cookies.push_back(xcb_grab_key_checked(c, 0, grab.root, state.modifiers, state.keycode,
            XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    Grab taken = grab;
    taken.grabbed.clear();
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        if (xcb_generic_error_t *error = xcb_request_check(c, cookies[i]))
            std::free(error);
        else
            taken.grabbed.push_back(grab.grabbed[i]);
    }
    if (taken.grabbed.size() != grab.grabbed.size()) {
        ungrab(c, taken);
        sync(c);
        return false;
    }
    grabs().push_back(std::move(grab));
    releaseWhenDestroyed(window);
    return true;
}

bool unregisterGlobalHotKey(const QWidget *window, int id)
{
    auto &all = grabs();
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (it->window != window || it->id != id)
            continue;
        if (xcb_connection_t *c = connection()) {
            ungrab(c, *it);
            sync(c);
        }
        all.erase(it);
        return true;
    }
    return false;
}

void unregisterGlobalHotKeys(const QWidget *window)
{
    releaseAllOf(window);
}

int pressedGlobalHotKey(const QWidget *window, const QByteArray &eventType, void *message)
{
    if (!message || eventType != "xcb_generic_event_t")
        return 0;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return 0;
    // A release has the layout of a press.
    const auto *key = static_cast<const xcb_key_press_event_t *>(message);
    const KeyState pressed { key->detail, uint16_t(key->state & modifierBits) };
    for (Grab &grab : grabs()) {
        if (grab.window != window || grab.root != key->event
            || std::none_of(grab.grabbed.begin(), grab.grabbed.end(),
                [&](const KeyState &state) { return state.keycode == pressed.keycode; }))
            continue;
        if (type == XCB_KEY_RELEASE) {
            // The modifiers may have gone before the key.
            grab.down = false;
            grab.released = true;
            grab.releasedAt = key->time;
            continue;
        }
        // The press produced the combination when it came in one of the grabbed states.
        if (std::find(grab.grabbed.begin(), grab.grabbed.end(), pressed) == grab.grabbed.end())
            continue;
        const bool repeat = grab.down || (grab.released && grab.releasedAt == key->time);
        grab.down = true;
        return repeat ? 0 : grab.id;
    }
    return 0;
}

} // namespace Tvl::Platform
