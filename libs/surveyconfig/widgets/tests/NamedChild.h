#pragma once

#include <QAbstractButton>
#include <QObject>
#include <QTest>

#include <gtest/gtest.h>

// The child of that object name; a test failure when there is none.
template <typename T>
T *namedChild(const QObject *parent, const char *name)
{
    T *found = parent ? parent->findChild<T *>(QLatin1String(name)) : nullptr;
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// A click as the user makes it: the button takes the focus, the mouse presses at its left.
inline void userClick(QAbstractButton *button)
{
    button->setFocus();
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
}
