#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <functional>

// Answers every message box that opens while it lives and records its title and text.
// By default the box's escape button (or its default) is clicked.
class MessageBoxWatcher
{
public:
    struct Seen
    {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        QStringList buttons;
    };
    // Picks the button to click from the box; null clicks the default.
    using Chooser = std::function<QAbstractButton *(QMessageBox *)>;

    MessageBoxWatcher()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

    void answerWith(QMessageBox::StandardButton button)
    {
        m_chooser = [button](QMessageBox *box) { return box->button(button); };
    }
    void answerWithText(const QString &prefix)
    {
        m_chooser = [prefix](QMessageBox *box) -> QAbstractButton * {
            for (QAbstractButton *b : box->buttons()) {
                if (b->text().startsWith(prefix))
                    return b;
            }
            return nullptr;
        };
    }
    // Called for each box before it is answered.
    void onShown(std::function<void(QMessageBox *)> look) { m_look = std::move(look); }

    const QList<Seen> &seen() const { return m_seen; }
    QString lastText() const { return m_seen.isEmpty() ? QString() : m_seen.last().text; }

private:
    void poll()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (!box || !box->isVisible() || box->property("watched").toBool())
                continue;
            box->setProperty("watched", true);
            Seen seen { box->icon(), box->windowTitle(), box->text(), {} };
            for (QAbstractButton *b : box->buttons())
                seen.buttons << b->text();
            m_seen << seen;
            if (m_look)
                m_look(box);
            QAbstractButton *button = m_chooser ? m_chooser(box) : nullptr;
            if (!button)
                button = box->escapeButton() ? box->escapeButton()
                                             : static_cast<QAbstractButton *>(box->defaultButton());
            if (button)
                button->click();
            else
                box->reject();
        }
    }

    QTimer m_timer;
    Chooser m_chooser;
    std::function<void(QMessageBox *)> m_look;
    QList<Seen> m_seen;
};
