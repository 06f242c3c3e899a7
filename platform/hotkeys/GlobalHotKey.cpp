#include "platform/hotkeys/GlobalHotKey.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QSet>
#include <QWidget>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace Tvl::Platform {

namespace {

// Lock modifiers change nothing about which key was meant.
constexpr uint16_t meaningfulModifiers
    = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
constexpr xcb_keysym_t numLockSym = 0xff7f;

struct Grab
{
    const QWidget *window = nullptr;
    int id = 0;
    int keyCombination = 0;
    xcb_window_t root = 0;
    xcb_keycode_t keycode = 0;
    uint16_t modifiers = 0;
    // The modifier sets grabbed: the key's own with every combination of the lock modifiers.
    std::vector<uint16_t> grabbed;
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

struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template <class T> using Reply = std::unique_ptr<T, FreeReply>;

xcb_connection_t *connection()
{
    if (!QGuiApplication::instance() || !QX11Info::isPlatformX11())
        return nullptr;
    return QX11Info::connection();
}

// The X key symbol of a Qt key; 0 for a key without one.
xcb_keysym_t keysymOf(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return xcb_keysym_t(key - Qt::Key_A + 'a');
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        return xcb_keysym_t(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return xcb_keysym_t(0xffbe + (key - Qt::Key_F1));
    struct Named
    {
        int key;
        xcb_keysym_t sym;
    };
    static constexpr Named named[] = { { Qt::Key_Escape, 0xff1b }, { Qt::Key_Tab, 0xff09 },
        { Qt::Key_Backtab, 0xfe20 }, { Qt::Key_Backspace, 0xff08 }, { Qt::Key_Return, 0xff0d },
        { Qt::Key_Enter, 0xff8d }, { Qt::Key_Insert, 0xff63 }, { Qt::Key_Delete, 0xffff },
        { Qt::Key_Pause, 0xff13 }, { Qt::Key_Print, 0xff61 }, { Qt::Key_SysReq, 0xff15 },
        { Qt::Key_Clear, 0xff0b }, { Qt::Key_Home, 0xff50 }, { Qt::Key_End, 0xff57 },
        { Qt::Key_Left, 0xff51 }, { Qt::Key_Up, 0xff52 }, { Qt::Key_Right, 0xff53 },
        { Qt::Key_Down, 0xff54 }, { Qt::Key_PageUp, 0xff55 }, { Qt::Key_PageDown, 0xff56 } };
    for (const Named &n : named) {
        if (n.key == key)
            return n.sym;
    }
    return 0;
}

// The first key of the keyboard that carries the symbol; 0 for none.
xcb_keycode_t keycodeOf(xcb_connection_t *c, xcb_keysym_t sym)
{
    const xcb_setup_t *setup = xcb_get_setup(c);
    const Reply<xcb_get_keyboard_mapping_reply_t> map(xcb_get_keyboard_mapping_reply(c,
        xcb_get_keyboard_mapping(
            c, setup->min_keycode, uint8_t(setup->max_keycode - setup->min_keycode + 1)),
        nullptr));
    if (!map || map->keysyms_per_keycode == 0)
        return 0;
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map.get());
    const int count = xcb_get_keyboard_mapping_keysyms_length(map.get());
    for (int i = 0; i < count; ++i) {
        if (syms[i] == sym)
            return xcb_keycode_t(setup->min_keycode + i / map->keysyms_per_keycode);
    }
    return 0;
}

// The modifier bit that NumLock sets; 0 when the keyboard has no NumLock.
uint16_t numLockMask(xcb_connection_t *c)
{
    const xcb_keycode_t numLock = keycodeOf(c, numLockSym);
    if (numLock == 0)
        return 0;
    const Reply<xcb_get_modifier_mapping_reply_t> map(
        xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr));
    if (!map)
        return XCB_MOD_MASK_2;
    const xcb_keycode_t *codes = xcb_get_modifier_mapping_keycodes(map.get());
    const int perModifier = map->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int k = 0; k < perModifier; ++k) {
            if (codes[modifier * perModifier + k] == numLock)
                return uint16_t(1u << modifier);
        }
    }
    return XCB_MOD_MASK_2;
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

void ungrab(xcb_connection_t *c, const Grab &grab)
{
    for (uint16_t modifiers : grab.grabbed)
        xcb_ungrab_key(c, grab.keycode, grab.root, modifiers);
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
        if ((grab.window == window && grab.id == id) || grab.keyCombination == keyCombination)
            return false;
    }
    const xcb_keysym_t sym = keysymOf(keyCombination & ~int(Qt::KeyboardModifierMask));
    const xcb_keycode_t keycode = sym ? keycodeOf(c, sym) : xcb_keycode_t(0);
    if (keycode == 0)
        return false;

    Grab grab;
    grab.window = window;
    grab.id = id;
    grab.keyCombination = keyCombination;
    grab.root = QX11Info::appRootWindow();
    grab.keycode = keycode;
    grab.modifiers = xModifiers(keyCombination);
    const uint16_t numLock = numLockMask(c);
    std::vector<uint16_t> wanted { grab.modifiers, uint16_t(grab.modifiers | XCB_MOD_MASK_LOCK) };
    if (numLock != 0) {
        wanted.push_back(uint16_t(grab.modifiers | numLock));
        wanted.push_back(uint16_t(grab.modifiers | numLock | XCB_MOD_MASK_LOCK));
    }
    // Another client's grab of any of the combinations refuses the whole key.
    bool refused = false;
    for (uint16_t modifiers : wanted) {
        const xcb_void_cookie_t cookie = xcb_grab_key_checked(c, 0, grab.root, modifiers,
            keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t *error = xcb_request_check(c, cookie)) {
            std::free(error);
            refused = true;
            break;
        }
        grab.grabbed.push_back(modifiers);
    }
    if (refused) {
        ungrab(c, grab);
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
    for (Grab &grab : grabs()) {
        if (grab.window != window || grab.root != key->event || grab.keycode != key->detail)
            continue;
        if (type == XCB_KEY_RELEASE) {
            // The modifiers may have gone before the key.
            grab.down = false;
            grab.released = true;
            grab.releasedAt = key->time;
            continue;
        }
        if ((key->state & meaningfulModifiers) != grab.modifiers)
            continue;
        const bool repeat = grab.down || (grab.released && grab.releasedAt == key->time);
        grab.down = true;
        return repeat ? 0 : grab.id;
    }
    return 0;
}

} // namespace Tvl::Platform
