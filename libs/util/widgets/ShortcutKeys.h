#pragma once

#include <QList>
#include <QStringList>

// The key combinations that the suite's shortcut editors offer, and their translation into the
// modifier bits and virtual-key codes of Windows hot keys, which shortcut files keep.
namespace Tvl::Util {

struct WindowsHotKey
{
    quint32 modifiers = 0; // alt 1, control 2, shift 4
    quint32 virtualKey = 0; // 0: the key has no code of its own
};

// Backtab to Z without F1, Escape, Tab, Backspace and Pause: 71 keys.
QList<int> shortcutKeys();
// None, Ctrl, Shift, Alt.
QList<int> shortcutModifiers();
// Every modifier with every key, in portable text: the plain keys first.
QStringList shortcutKeyTexts();
WindowsHotKey toWindowsHotKey(int keyCombination);

} // namespace Tvl::Util
