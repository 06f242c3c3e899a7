#include "util/widgets/ShortcutKeys.h"

#include <QKeySequence>

#include <array>

namespace Tvl::Util {

namespace {

constexpr quint32 modAlt = 1;
constexpr quint32 modControl = 2;
constexpr quint32 modShift = 4;
constexpr int keyMask = 0x01FFFFFF;

using KeyTable = std::array<quint32, 255>;

void setRange(KeyTable &table, int firstCode, int lastCode, quint32 firstKey)
{
    for (int code = firstCode; code <= lastCode; ++code)
        table[code] = firstKey + quint32(code - firstCode);
}

// The Qt key for each Windows virtual-key code, as Qt's own Windows key mapping has it.
KeyTable buildVirtualKeyTable()
{
    KeyTable t;
    t.fill(Qt::Key_unknown);
    t[0x03] = Qt::Key_Cancel;
    t[0x08] = Qt::Key_Backspace;
    t[0x09] = Qt::Key_Tab;
    t[0x0C] = Qt::Key_Clear;
    t[0x0D] = Qt::Key_Return;
    t[0x10] = Qt::Key_Shift;
    t[0x11] = Qt::Key_Control;
    t[0x12] = Qt::Key_Alt;
    t[0x13] = Qt::Key_Pause;
    t[0x14] = Qt::Key_CapsLock;
    t[0x1B] = Qt::Key_Escape;
    t[0x1F] = Qt::Key_Mode_switch;
    t[0x20] = Qt::Key_Space;
    t[0x21] = Qt::Key_PageUp;
    t[0x22] = Qt::Key_PageDown;
    t[0x23] = Qt::Key_End;
    t[0x24] = Qt::Key_Home;
    t[0x25] = Qt::Key_Left;
    t[0x26] = Qt::Key_Up;
    t[0x27] = Qt::Key_Right;
    t[0x28] = Qt::Key_Down;
    t[0x29] = Qt::Key_Select;
    t[0x2A] = Qt::Key_Printer;
    t[0x2B] = Qt::Key_Execute;
    t[0x2C] = Qt::Key_Print;
    t[0x2D] = Qt::Key_Insert;
    t[0x2E] = Qt::Key_Delete;
    t[0x2F] = Qt::Key_Help;
    setRange(t, 0x30, 0x39, 0);
    setRange(t, 0x41, 0x5A, 0);
    t[0x5B] = Qt::Key_Meta;
    t[0x5C] = Qt::Key_Meta;
    t[0x5D] = Qt::Key_Menu;
    t[0x5F] = Qt::Key_Sleep;
    setRange(t, 0x60, 0x69, Qt::Key_0);
    setRange(t, 0x6A, 0x6F, Qt::Key_Asterisk);
    setRange(t, 0x70, 0x87, Qt::Key_F1);
    t[0x90] = Qt::Key_NumLock;
    t[0x91] = Qt::Key_ScrollLock;
    t[0x92] = 0;
    t[0x93] = Qt::Key_Massyo;
    t[0x94] = Qt::Key_Touroku;
    t[0x95] = 0;
    t[0x96] = 0;
    t[0xA0] = Qt::Key_Shift;
    t[0xA1] = Qt::Key_Shift;
    t[0xA2] = Qt::Key_Control;
    t[0xA3] = Qt::Key_Control;
    t[0xA4] = Qt::Key_Alt;
    t[0xA5] = Qt::Key_Alt;
    t[0xA6] = Qt::Key_Back;
    t[0xA7] = Qt::Key_Forward;
    t[0xA8] = Qt::Key_Refresh;
    t[0xA9] = Qt::Key_Stop;
    t[0xAA] = Qt::Key_Search;
    t[0xAB] = Qt::Key_Favorites;
    t[0xAC] = Qt::Key_HomePage;
    t[0xAD] = Qt::Key_VolumeMute;
    t[0xAE] = Qt::Key_VolumeDown;
    t[0xAF] = Qt::Key_VolumeUp;
    t[0xB0] = Qt::Key_MediaNext;
    t[0xB1] = Qt::Key_MediaPrevious;
    t[0xB2] = Qt::Key_MediaStop;
    t[0xB3] = Qt::Key_MediaPlay;
    t[0xB4] = Qt::Key_LaunchMail;
    t[0xB5] = Qt::Key_LaunchMedia;
    t[0xB6] = Qt::Key_Launch0;
    t[0xB7] = Qt::Key_Launch1;
    setRange(t, 0xBA, 0xC0, 0);
    setRange(t, 0xDB, 0xDF, 0);
    t[0xFA] = Qt::Key_Play;
    t[0xFB] = Qt::Key_Zoom;
    t[0xFE] = Qt::Key_Clear;
    return t;
}

const KeyTable &virtualKeyTable()
{
    static const KeyTable table = buildVirtualKeyTable();
    return table;
}

} // namespace

QList<int> shortcutKeys()
{
    QList<int> keys = { Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Insert,
        Qt::Key_Delete, Qt::Key_Print, Qt::Key_SysReq, Qt::Key_Clear, Qt::Key_Home, Qt::Key_End,
        Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown };
    for (int key = Qt::Key_F2; key <= Qt::Key_F12; ++key)
        keys.append(key);
    for (int key = Qt::Key_Asterisk; key <= Qt::Key_Slash; ++key)
        keys.append(key);
    for (int key = Qt::Key_0; key <= Qt::Key_Semicolon; ++key)
        keys.append(key);
    for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key)
        keys.append(key);
    return keys;
}

QList<int> shortcutModifiers()
{
    return { 0, int(Qt::CTRL), int(Qt::SHIFT), int(Qt::ALT) };
}

QStringList shortcutKeyTexts()
{
    QStringList texts;
    const QList<int> keys = shortcutKeys();
    for (int modifier : shortcutModifiers()) {
        for (int key : keys)
            texts.append(QKeySequence(modifier + key).toString(QKeySequence::PortableText));
    }
    return texts;
}

WindowsHotKey toWindowsHotKey(int keyCombination)
{
    WindowsHotKey hotKey;
    if (keyCombination & Qt::ShiftModifier)
        hotKey.modifiers |= modShift;
    if (keyCombination & Qt::AltModifier)
        hotKey.modifiers |= modAlt;
    if (keyCombination & Qt::ControlModifier)
        hotKey.modifiers |= modControl;
    const quint32 key = quint32(keyCombination & keyMask);
    const KeyTable &table = virtualKeyTable();
    for (size_t code = 0; code < table.size(); ++code) {
        if (table[code] == key) {
            hotKey.virtualKey = quint32(code);
            break;
        }
    }
    return hotKey;
}

} // namespace Tvl::Util
