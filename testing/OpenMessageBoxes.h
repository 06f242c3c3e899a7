#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QWidget>

namespace Tvl::Testing {

// The message boxes left open without a parent (a notice of the start-up), each as
// "title: text"; closed and deleted.
inline QStringList takeOpenMessageBoxes()
{
    QStringList texts;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget)) {
            if (box->isVisible())
                texts << box->windowTitle() + QStringLiteral(": ") + box->text();
            delete box;
        }
    }
    return texts;
}

} // namespace Tvl::Testing
