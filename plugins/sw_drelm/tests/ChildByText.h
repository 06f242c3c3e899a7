#pragma once

#include <QString>
#include <QWidget>

// The first child of that type whose text is the given one; null when none.
template <typename T> T *childByText(QWidget &parent, const QString &text)
{
    for (T *child : parent.findChildren<T *>()) {
        if (child->text() == text)
            return child;
    }
    return nullptr;
}
