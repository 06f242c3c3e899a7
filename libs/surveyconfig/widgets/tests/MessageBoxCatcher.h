#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *os)
{
    *os << '[' << texts.join(QStringLiteral("|")).toStdString() << ']';
}

// Answers the message boxes a test provokes: records each text and presses the chosen button.
class MessageBoxCatcher : public QObject
{
public:
    explicit MessageBoxCatcher(QMessageBox::StandardButton answer = QMessageBox::Yes)
        : m_answer(answer)
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
    }

    QStringList texts;

private:
    void poll()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (!box || !box->isVisible())
                continue;
            texts.append(box->text());
            QAbstractButton *button = box->button(m_answer);
            // Boxes with own buttons: answer by role.
            const QMessageBox::ButtonRole role = m_answer == QMessageBox::No ? QMessageBox::NoRole
                : m_answer == QMessageBox::Yes                               ? QMessageBox::YesRole
                                                                             : QMessageBox::AcceptRole;
            for (QAbstractButton *own : box->buttons()) {
                if (!button && box->buttonRole(own) == role)
                    button = own;
            }
            if (!button)
                button = box->buttons().isEmpty() ? nullptr : box->buttons().first();
            if (button)
                button->click();
            else
                box->close();
        }
    }

    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
};
