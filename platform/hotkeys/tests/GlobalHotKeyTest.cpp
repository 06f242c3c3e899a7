#include "platform/hotkeys/GlobalHotKey.h"

#include "X11OtherClient.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <QX11Info>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <memory>
#include <vector>

using Tvl::Platform::pressedGlobalHotKey;
using Tvl::Platform::registerGlobalHotKey;
using Tvl::Platform::unregisterGlobalHotKey;
using Tvl::Testing::pressKeysOnServer;
using Tvl::Testing::X11OtherClient;

namespace {

constexpr unsigned int lockCombinations[] = { 0u, X11OtherClient::LockBit,
    X11OtherClient::NumLockBit, X11OtherClient::LockBit | X11OtherClient::NumLockBit };

bool underX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// The numbers of a window's hot keys that the application's native events report pressed.
class PressedHotKeys : public QAbstractNativeEventFilter
{
public:
    explicit PressedHotKeys(const QWidget *window)
        : m_window(window)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~PressedHotKeys() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        if (const int id = pressedGlobalHotKey(m_window, eventType, message))
            ids.push_back(id);
        return false;
    }

    std::vector<int> ids;

private:
    const QWidget *m_window;
};

class GlobalHotKeyXTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!underX())
            GTEST_SKIP() << "needs an X server (the xcb platform)";
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty());
        ASSERT_TRUE(other.isOpen());
    }
    X11OtherClient other;
};

} // namespace

TEST(GlobalHotKeyTest, WithoutAnXServerNoKeyRegisters)
{
    if (underX())
        GTEST_SKIP() << "runs offscreen";
    QWidget window;
    EXPECT_FALSE(registerGlobalHotKey(&window, 1, Qt::Key_F8));
    EXPECT_FALSE(unregisterGlobalHotKey(&window, 1));
    xcb_key_press_event_t press {};
    press.response_type = XCB_KEY_PRESS;
    EXPECT_EQ(pressedGlobalHotKey(&window, "xcb_generic_event_t", &press), 0);
}

TEST_F(GlobalHotKeyXTest, TheKeyIsGrabbedWithAndWithoutTheLockModifiers)
{
    QWidget window;
    ASSERT_TRUE(registerGlobalHotKey(&window, 1, Qt::CTRL | Qt::Key_F8));
    for (unsigned int locks : lockCombinations)
        EXPECT_FALSE(other.grabKey("F8", X11OtherClient::ControlBit | locks)) << locks;
    // The key's other combinations stay free.
    for (unsigned int modifiers : { 0u, X11OtherClient::ShiftBit | X11OtherClient::ControlBit }) {
        EXPECT_TRUE(other.grabKey("F8", modifiers)) << modifiers;
        other.ungrabKey("F8", modifiers);
    }
    // A number is given once per window, a key once per program.
    EXPECT_FALSE(registerGlobalHotKey(&window, 1, Qt::Key_F7));
    EXPECT_FALSE(registerGlobalHotKey(&window, 2, Qt::CTRL | Qt::Key_F8));
    QWidget second;
    EXPECT_FALSE(registerGlobalHotKey(&second, 1, Qt::CTRL | Qt::Key_F8));
    EXPECT_TRUE(registerGlobalHotKey(&second, 1, Qt::Key_F7));

    EXPECT_TRUE(unregisterGlobalHotKey(&window, 1));
    EXPECT_FALSE(unregisterGlobalHotKey(&window, 1));
    for (unsigned int locks : lockCombinations) {
        EXPECT_TRUE(other.grabKey("F8", X11OtherClient::ControlBit | locks)) << locks;
        other.ungrabKey("F8", X11OtherClient::ControlBit | locks);
    }
}

TEST_F(GlobalHotKeyXTest, AKeyAnotherClientHoldsIsRefusedWhole)
{
    QWidget window;
    // Held by the other client only with NumLock on: the key is refused, and the combinations
    // grabbed before the refusal are released again.
    ASSERT_TRUE(other.grabKey("F9", X11OtherClient::NumLockBit));
    EXPECT_FALSE(registerGlobalHotKey(&window, 1, Qt::Key_F9));
    EXPECT_TRUE(other.grabKey("F9", 0));
    other.ungrabKey("F9", 0);
    other.ungrabKey("F9", X11OtherClient::NumLockBit);
    EXPECT_TRUE(registerGlobalHotKey(&window, 1, Qt::Key_F9));

    // A window that goes releases its keys.
    {
        QWidget gone;
        ASSERT_TRUE(registerGlobalHotKey(&gone, 1, Qt::ALT | Qt::Key_F10));
    }
    EXPECT_TRUE(other.grabKey("F10", 1u << 3)); // Mod1, where Alt sits
    other.ungrabKey("F10", 1u << 3);
}

TEST_F(GlobalHotKeyXTest, APressReachesTheProgramWhileAnotherClientHasTheFocus)
{
    QWidget window;
    ASSERT_TRUE(registerGlobalHotKey(&window, 1, Qt::Key_F8));
    ASSERT_TRUE(registerGlobalHotKey(&window, 2, Qt::SHIFT | Qt::Key_F8));
    const unsigned long otherWindow = other.showFocusedWindow();
    ASSERT_EQ(other.focusWindow(), otherWindow);
    PressedHotKeys pressed(&window);
    ASSERT_TRUE(pressKeysOnServer({ QStringLiteral("F8"), QStringLiteral("shift+F8") }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pressed.ids.size() == 2; }, 5000));
    // NumLock and CapsLock change nothing.
    ASSERT_TRUE(pressKeysOnServer({ QStringLiteral("Num_Lock"), QStringLiteral("Caps_Lock"),
        QStringLiteral("F8"), QStringLiteral("Num_Lock"), QStringLiteral("Caps_Lock") }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pressed.ids.size() == 3; }, 5000));
    EXPECT_EQ(pressed.ids, std::vector<int>({ 1, 2, 1 }));
    EXPECT_EQ(other.focusWindow(), otherWindow);
}

TEST_F(GlobalHotKeyXTest, AHeldKeyIsReportedOnce)
{
    QWidget window;
    ASSERT_TRUE(registerGlobalHotKey(&window, 4, Qt::Key_F8));
    const QByteArray type("xcb_generic_event_t");
    xcb_key_press_event_t press {};
    press.response_type = XCB_KEY_PRESS;
    press.detail = other.keycodeOf("F8");
    press.event = QX11Info::appRootWindow();
    auto release = press;
    release.response_type = XCB_KEY_RELEASE;
    const auto at = [](xcb_key_press_event_t event, xcb_timestamp_t time, uint16_t state = 0) {
        event.time = time;
        event.state = state;
        return event;
    };
    struct Step
    {
        xcb_key_press_event_t event;
        int id;
    };
    const Step steps[] = {
        { at(press, 100), 4 },
        // Repeats without releases between them, or with a release at the same time.
        { at(press, 130), 0 },
        { at(release, 160), 0 },
        { at(press, 160), 0 },
        { at(release, 200), 0 },
        { at(press, 300), 4 },
        // Released after the modifier went.
        { at(release, 310, XCB_MOD_MASK_SHIFT), 0 },
        { at(press, 400, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2), 4 },
        { at(release, 410), 0 },
        // Another combination of the key.
        { at(press, 500, XCB_MOD_MASK_CONTROL), 0 },
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        auto event = steps[i].event;
        EXPECT_EQ(pressedGlobalHotKey(&window, type, &event), steps[i].id) << i;
    }
    auto event = at(press, 600);
    EXPECT_EQ(pressedGlobalHotKey(&window, type, &event), 4);
    QWidget second;
    event = at(press, 700);
    EXPECT_EQ(pressedGlobalHotKey(&second, type, &event), 0);
    EXPECT_EQ(pressedGlobalHotKey(&window, "windows_generic_MSG", &event), 0);
}
