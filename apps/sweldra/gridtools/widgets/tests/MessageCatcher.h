/*
 * A 20 ms timer, which also fires inside a modal box's own event loop, finds the active box, notes
 * its text and title and clicks a button. Create the object before the call that raises the box,
 * since that call blocks.
 */
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

// Answers the message boxes a dialog raises while a test runs, writing down their texts.
class MessageCatcher
{
public:
    explicit MessageCatcher(QMessageBox::StandardButton answer = QMessageBox::Ok)
        : m_answer(answer)
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            texts << box->text();
            titles << box->windowTitle();
            QAbstractButton *button = box->button(m_answer);
            // A box without the wanted button is closed through its first one, so the test does
            // not hang.
            if (!button)
                button = box->buttons().value(0);
            if (button)
                button->click();
        });
        m_timer.start();
    }

    QStringList texts;
    QStringList titles;

private:
    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
};
