#pragma once

// Answers the widgets of one class that the application names active (the modal dialog, the
// pop-up menu) while it lives: a test cannot press the buttons of a widget that runs its own
// event loop, so a timer looks for it and hands it over.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace Tvl::Testing {

template <class Widget, QWidget *(*active)()> class ActiveWidgetAnswer
{
public:
    // The answer must close the widget (accept, reject or close it), else it is offered again.
    explicit ActiveWidgetAnswer(std::function<void(Widget &)> answer)
        : m_answer(std::move(answer))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }
    ActiveWidgetAnswer(const ActiveWidgetAnswer &) = delete;
    ActiveWidgetAnswer &operator=(const ActiveWidgetAnswer &) = delete;

    int answered() const { return m_answered; }

private:
    void poll()
    {
        auto *widget = qobject_cast<Widget *>(active());
        if (!widget || !widget->isVisible())
            return;
        ++m_answered;
        m_answer(*widget);
    }

    std::function<void(Widget &)> m_answer;
    QTimer m_timer;
    int m_answered = 0;
};

} // namespace Tvl::Testing
