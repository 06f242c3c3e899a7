#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

namespace Tvl {
namespace Platform {

class TaskbarProgress;

// A program window's task-bar button; a stand-in where the platform has none.
class TaskbarButton : public QObject
{
    Q_OBJECT

public:
    explicit TaskbarButton(QObject *parent = nullptr);

    void setWindow(QWindow *window);
    QWindow *window() const;

    // Owned by the button.
    TaskbarProgress *progress() const;

private:
    QPointer<QWindow> m_window;
    TaskbarProgress *m_progress;
};

} // namespace Platform
} // namespace Tvl
