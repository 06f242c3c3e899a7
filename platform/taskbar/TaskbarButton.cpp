#include "platform/taskbar/TaskbarButton.h"

#include "platform/taskbar/TaskbarProgress.h"

namespace Tvl {
namespace Platform {

TaskbarButton::TaskbarButton(QObject *parent)
    : QObject(parent)
    , m_progress(new TaskbarProgress(this))
{ }

void TaskbarButton::setWindow(QWindow *window)
{
    m_window = window;
}

QWindow *TaskbarButton::window() const
{
    return m_window;
}

TaskbarProgress *TaskbarButton::progress() const
{
    return m_progress;
}

} // namespace Platform
} // namespace Tvl
