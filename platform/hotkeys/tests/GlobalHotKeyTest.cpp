#include "platform/hotkeys/GlobalHotKey.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using Tvl::Platform::GlobalHotKey;

TEST(GlobalHotKeyTest, ActsInEveryWindowOfTheProgram)
{
    QWidget owner;
    QWidget other;
    auto *edit = new QLineEdit(&other);
    owner.show();
    other.show();
    GlobalHotKey hotKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F5), &owner);
    ASSERT_TRUE(hotKey.isRegistered());
    EXPECT_EQ(hotKey.keys(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F5));
    QSignalSpy activated(&hotKey, &GlobalHotKey::activated);

    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    edit->setFocus();
    QTest::keyClick(other.windowHandle(), Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(activated.count(), 1);

    // Other keys reach the focus widget as before.
    QTest::keyClick(other.windowHandle(), Qt::Key_X);
    EXPECT_EQ(activated.count(), 1);
    EXPECT_EQ(edit->text(), "x");
}

TEST(GlobalHotKeyTest, EmptyKeysRegisterNothing)
{
    QWidget owner;
    const GlobalHotKey none(QKeySequence(), &owner);
    EXPECT_FALSE(none.isRegistered());
    EXPECT_TRUE(none.keys().isEmpty());
}
