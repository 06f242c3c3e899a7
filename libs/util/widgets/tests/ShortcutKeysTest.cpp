#include "util/widgets/ShortcutKeys.h"

#include <gtest/gtest.h>

using namespace Tvl::Util;

TEST(ShortcutKeysTest, TextsOfEveryModifierAndKey)
{
    EXPECT_EQ(shortcutKeys().size(), 71);
    EXPECT_FALSE(shortcutKeys().contains(Qt::Key_F1));
    EXPECT_FALSE(shortcutKeys().contains(Qt::Key_Escape));
    const QStringList texts = shortcutKeyTexts();
    ASSERT_EQ(texts.size(), 284);
    EXPECT_EQ(texts.first(), "Backtab");
    EXPECT_TRUE(texts.contains("Ctrl+A"));
    // A is key 46 of 71; the Ctrl block is the second.
    EXPECT_EQ(texts.at(71 + 45), "Ctrl+A");
    EXPECT_EQ(texts.at(70), "Z");
    EXPECT_EQ(texts.last(), "Alt+Z");
    EXPECT_EQ(texts.at(142 + 16), "Shift+F2");
}

// Expected values: the published Windows constants MOD_ALT 1, MOD_CONTROL 2, MOD_SHIFT 4 and
// the virtual-key codes VK_F5 0x74, VK_HOME 0x24, VK_NUMPAD1 0x61, VK_SHIFT 0x10, VK_CLEAR 0x0C.
TEST(ShortcutKeysTest, WindowsHotKeys)
{
    struct Case
    {
        int combination;
        quint32 modifiers;
        quint32 virtualKey;
    };
    const Case cases[] = {
        { Qt::CTRL | Qt::SHIFT | Qt::Key_F5, 6, 0x74 },
        { Qt::ALT | Qt::Key_Home, 1, 0x24 },
        { Qt::Key_1, 0, 0x61 },
        { Qt::Key_A, 0, 0 },
        { Qt::Key_Shift, 0, 0x10 },
        { Qt::Key_Clear, 0, 0x0C },
        { Qt::META | Qt::KeypadModifier | Qt::Key_F1, 0, 0x70 },
        { Qt::CTRL | Qt::Key_Slash, 2, 0x6F },
    };
    for (const Case &c : cases) {
        const WindowsHotKey hotKey = toWindowsHotKey(c.combination);
        EXPECT_EQ(hotKey.modifiers, c.modifiers) << std::hex << c.combination;
        EXPECT_EQ(hotKey.virtualKey, c.virtualKey) << std::hex << c.combination;
    }
}
