#include "platform/hotkeys/GlobalHotKey.h"

#include "X11OtherClient.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QKeySequence>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <QX11Info>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <memory>
#include <string>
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
    // A key of the numeric keypad, pressed by its key code so that xdotool leaves NumLock as
    // it is; the key symbol names the key.
    QString keypad(const char *keysymName) const
    {
        return QString::number(other.keycodeOf(keysymName));
    }
    X11OtherClient other;
};

int combination(const char *portableText)
{
    return QKeySequence(QLatin1String(portableText), QKeySequence::PortableText)[0];
}

// What the focused program saw of the keys typed, the modifier and lock keys left out.
QStringList withoutModifierKeys(const QStringList &typed)
{
    QStringList keys;
    for (const QString &name : typed) {
        if (!name.endsWith(QLatin1String("_L")) && !name.endsWith(QLatin1String("_R"))
            && name != QLatin1String("Num_Lock") && name != QLatin1String("Caps_Lock"))
            keys << name;
    }
    return keys;
}

// Types the runs of keys, one run of xdotool each (keys apart by spaces), then F12, which the
// window holds under the number given: its press shows that every key before it has come.
bool typeUpToF12(const PressedHotKeys &pressed, const QStringList &runs, int f12Number)
{
    for (const QString &run : runs) {
        if (!pressKeysOnServer(run.split(QLatin1Char(' '))))
            return false;
    }
    return pressKeysOnServer({ QStringLiteral("F12") })
        && QTest::qWaitFor(
            [&] { return !pressed.ids.empty() && pressed.ids.back() == f12Number; }, 5000);
}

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

TEST_F(GlobalHotKeyXTest, AKeyFiresOnTheKeysThatProduceItAndTheFocusedProgramGetsTheRest)
{
    const QString numLock = QStringLiteral("Num_Lock");
    // On the test server's keyboard (the us layout); each entry of a list is one run of xdotool.
    struct Case
    {
        const char *sequence;
        QStringList fire;
        QStringList pass;
        // What the focused program sees of the keys passed.
        QStringList passed;
    };
    const Case cases[] = {
        { "*", { "asterisk", keypad("KP_Multiply") }, { "8", "shift+" + keypad("KP_Multiply") },
            { "8", "KP_Multiply" } },
        { "+", { "plus", keypad("KP_Add") }, { "equal" }, { "equal" } },
        // The keypad's 5 gives 5 with NumLock on only; the main-row 5 is another key.
        { "Num+5", { numLock + ' ' + keypad("KP_5") + ' ' + numLock },
            { "5", keypad("KP_5"), "shift+" + keypad("KP_5") }, { "5", "KP_Begin", "KP_Begin" } },
        { "5", { "5", numLock + ' ' + keypad("KP_5") + ' ' + numLock }, { "percent" },
            { "percent" } },
        { "Shift+8", { "shift+8" }, { "8" }, { "8" } },
        { "Ctrl+Shift+F2", { "ctrl+shift+F2" }, { "F2", "ctrl+F2", "shift+F2" },
            { "F2", "F2", "F2" } },
        { "A", { "a", "Caps_Lock a Caps_Lock" }, { "A" }, { "A" } },
        { "Backtab", { "shift+Tab" }, { "Tab" }, { "Tab" } },
        { "SysReq", { "alt+Print" }, { "Print" }, { "Print" } },
        // The modifier that chooses the symbol, named as Qt names such a press.
        { "Shift+Backtab", { "shift+Tab" }, { "Tab" }, { "Tab" } },
        { "Shift+:", { "shift+semicolon" }, { "semicolon" }, { "semicolon" } },
        { "Alt+SysReq", { "alt+Print" }, { "Print" }, { "Print" } },
        { "Home", { "Home", keypad("KP_Home") },
            { numLock + ' ' + keypad("KP_Home") + ' ' + numLock }, { "KP_7" } },
    };
    other.showFocusedWindow();
    for (const Case &c : cases) {
        const std::string name = c.sequence;
        QWidget window;
        ASSERT_TRUE(registerGlobalHotKey(&window, 1, combination(c.sequence))) << name;
        // Pressed last, it shows that every key before it has come.
        ASSERT_TRUE(registerGlobalHotKey(&window, 2, Qt::Key_F12)) << name;
        PressedHotKeys pressed(&window);
        other.keysTyped();
        EXPECT_TRUE(typeUpToF12(pressed, c.pass + c.fire, 2)) << name;
        std::vector<int> expected(std::size_t(c.fire.size()), 1);
        expected.push_back(2);
        EXPECT_EQ(pressed.ids, expected) << name;
        EXPECT_EQ(withoutModifierKeys(other.keysTyped()).join(QLatin1Char(' ')).toStdString(),
            c.passed.join(QLatin1Char(' ')).toStdString())
            << name;
    }
}

TEST_F(GlobalHotKeyXTest, AKeypadKeyAndTheShiftedDigitOnItAreTwoKeys)
{
    // The test server's keypad keys are of the KEYPAD type: NumLock alone chooses the digit,
    // Shift with NumLock and Shift alone give the key's first symbol (KP_Home on the 7).
    struct Case
    {
        const char *key;
        const char *shiftedDigit;
        // The main block's key of the first; empty where there is none.
        const char *mainKey;
        // The keypad key, by its two symbols, and the digit's key on the main row.
        const char *keypadKey;
        const char *keypadDigit;
        const char *digit;
    };
    const Case cases[] = {
        { "Home", "Shift+7", "Home", "KP_Home", "KP_7", "7" },
        { "End", "Shift+1", "End", "KP_End", "KP_1", "1" },
        { "Down", "Shift+2", "Down", "KP_Down", "KP_2", "2" },
        { "PgDown", "Shift+3", "Next", "KP_Next", "KP_3", "3" },
        { "Left", "Shift+4", "Left", "KP_Left", "KP_4", "4" },
        { "Clear", "Shift+5", "", "KP_Begin", "KP_5", "5" },
        { "Right", "Shift+6", "Right", "KP_Right", "KP_6", "6" },
        { "Up", "Shift+8", "Up", "KP_Up", "KP_8", "8" },
        { "PgUp", "Shift+9", "Prior", "KP_Prior", "KP_9", "9" },
        { "Ins", "Shift+0", "Insert", "KP_Insert", "KP_0", "0" },
        { "Del", "Shift+.", "Delete", "KP_Delete", "KP_Decimal", "period" },
    };
    other.showFocusedWindow();
    for (const Case &c : cases) {
        const std::string name = std::string(c.key) + " and " + c.shiftedDigit;
        {
            // In either order.
            QWidget window;
            EXPECT_TRUE(registerGlobalHotKey(&window, 1, combination(c.shiftedDigit))) << name;
            EXPECT_TRUE(registerGlobalHotKey(&window, 2, combination(c.key))) << name;
        }
        QWidget window;
        const bool first = registerGlobalHotKey(&window, 1, combination(c.key));
        const bool second = registerGlobalHotKey(&window, 2, combination(c.shiftedDigit));
        EXPECT_TRUE(first && second) << name;
        if (!first || !second)
            continue;
        ASSERT_TRUE(registerGlobalHotKey(&window, 3, Qt::Key_F12)) << name;
        PressedHotKeys pressed(&window);
        other.keysTyped();
        const QString keypadKey = keypad(c.keypadKey);
        const QString numLock = QStringLiteral("Num_Lock");
        const QString digit = QLatin1String(c.digit);
        QStringList firstKeys;
        if (*c.mainKey)
            firstKeys << QLatin1String(c.mainKey);
        // The keypad key types its first symbol with NumLock off, and with Shift and NumLock.
        firstKeys << keypadKey << numLock + " shift+" + keypadKey + ' ' + numLock;
        const QStringList secondKeys { "shift+" + digit };
        // The digit itself, the keypad's digit (NumLock alone) and the keypad key with Shift
        // alone are neither key's.
        const QStringList neither { digit, numLock + ' ' + keypadKey + ' ' + numLock,
            "shift+" + keypadKey };
        EXPECT_TRUE(typeUpToF12(pressed, neither + firstKeys + secondKeys, 3)) << name;
        std::vector<int> expected(std::size_t(firstKeys.size()), 1);
        expected.push_back(2);
        expected.push_back(3);
        EXPECT_EQ(pressed.ids, expected) << name;
        EXPECT_EQ(withoutModifierKeys(other.keysTyped()).join(QLatin1Char(' ')).toStdString(),
            digit.toStdString() + ' ' + c.keypadDigit + ' ' + c.keypadKey)
            << name;
    }
}

TEST_F(GlobalHotKeyXTest, ALetterCapsLockGivesAnotherCaseKeepsItsShiftedKey)
{
    // The server's own layout comes back whatever the test leaves.
    struct UsLayoutAfterwards
    {
        ~UsLayoutAfterwards() { X11OtherClient().useKeyboardLayout("pc+us+inet(evdev)"); }
    } restore;
    // Turkish: the key of the dotless i gives I with Shift or CapsLock, the key of the dotted
    // i gives the capital dotted I with either; German: CapsLock gives the sharp s its capital.
    ASSERT_TRUE(other.useKeyboardLayout("pc+tr+inet(evdev)"));
    // A new connection reads the keyboard as it now is.
    const auto key = [](const char *firstSymbol) {
        return QString::number(X11OtherClient().keycodeOf(firstSymbol));
    };
    const QString dotted = key("i");
    const QString dotless = key("idotless");
    ASSERT_NE(dotted, dotless);
    other.showFocusedWindow();
    {
        QWidget window;
        EXPECT_TRUE(registerGlobalHotKey(&window, 1, combination("I")));
        EXPECT_TRUE(registerGlobalHotKey(&window, 2, combination("Shift+I")));
        ASSERT_TRUE(registerGlobalHotKey(&window, 3, Qt::Key_F12));
        PressedHotKeys pressed(&window);
        other.keysTyped();
        // I is the dotted key's own symbol and the dotless key's with Shift; Shift+I is the
        // dotted key with Shift, as Shift+8 is the 8 key with Shift.
        EXPECT_TRUE(
            typeUpToF12(pressed, { dotless, dotted, "shift+" + dotless, "shift+" + dotted }, 3));
        EXPECT_EQ(pressed.ids, (std::vector<int> { 1, 1, 2, 3 }));
        EXPECT_EQ(withoutModifierKeys(other.keysTyped()).join(QLatin1Char(' ')).toStdString(),
            "idotless");
    }
    // Hebrew: CapsLock gives the letter keys their Latin capitals, as Shift does.
    ASSERT_TRUE(other.useKeyboardLayout("pc+il+inet(evdev)"));
    const QString qoph = key("hebrew_qoph");
    {
        QWidget window;
        EXPECT_TRUE(registerGlobalHotKey(&window, 1, combination("E")));
        EXPECT_TRUE(registerGlobalHotKey(&window, 2, combination("Shift+E")));
        ASSERT_TRUE(registerGlobalHotKey(&window, 3, Qt::Key_F12));
        PressedHotKeys pressed(&window);
        EXPECT_TRUE(typeUpToF12(pressed,
            { "shift+" + qoph, "Caps_Lock " + qoph + ' ' + "shift+" + qoph + " Caps_Lock" }, 3));
        EXPECT_EQ(pressed.ids, (std::vector<int> { 1, 1, 2, 3 }));
    }
    ASSERT_TRUE(other.useKeyboardLayout("pc+de+inet(evdev)"));
    const QString sharpS = key("ssharp");
    QWidget window;
    ASSERT_TRUE(registerGlobalHotKey(&window, 1, combination("Shift+\xdf")));
    ASSERT_TRUE(registerGlobalHotKey(&window, 3, Qt::Key_F12));
    PressedHotKeys pressed(&window);
    other.keysTyped();
    EXPECT_TRUE(typeUpToF12(pressed, { sharpS, "shift+" + sharpS }, 3));
    EXPECT_EQ(pressed.ids, (std::vector<int> { 1, 3 }));
    EXPECT_EQ(
        withoutModifierKeys(other.keysTyped()).join(QLatin1Char(' ')).toStdString(), "ssharp");
}

TEST_F(GlobalHotKeyXTest, AKeyNoKeyProducesOrTheProgramHoldsIsRefused)
{
    QWidget window;
    EXPECT_FALSE(registerGlobalHotKey(&window, 1, Qt::Key_F20));
    // Shift with the 8 key is "*" and "Shift+8" alike; the keypad's 5 with NumLock is "5" and
    // "Num+5".
    ASSERT_TRUE(registerGlobalHotKey(&window, 1, Qt::Key_Asterisk));
    EXPECT_FALSE(registerGlobalHotKey(&window, 2, Qt::SHIFT | Qt::Key_8));
    ASSERT_TRUE(registerGlobalHotKey(&window, 3, Qt::Key_5));
    EXPECT_FALSE(registerGlobalHotKey(&window, 4, Qt::KeypadModifier | Qt::Key_5));
    EXPECT_TRUE(registerGlobalHotKey(&window, 5, Qt::SHIFT | Qt::Key_5));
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

    // Held by the other client on the main row: the keypad's * is released again.
    ASSERT_TRUE(other.grabKey("8", X11OtherClient::ShiftBit));
    EXPECT_FALSE(registerGlobalHotKey(&window, 2, Qt::Key_Asterisk));
    EXPECT_TRUE(other.grabKey("KP_Multiply", 0));
    other.ungrabKey("KP_Multiply", 0);
    other.ungrabKey("8", X11OtherClient::ShiftBit);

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
