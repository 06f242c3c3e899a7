#include "platform/taskbar/TaskbarProgress.h"

namespace Tvl {
namespace Platform {

TaskbarProgress::TaskbarProgress(QObject *parent)
    : QObject(parent)
{ }

int TaskbarProgress::value() const
{
    return m_value;
}

int TaskbarProgress::minimum() const
{
    return m_minimum;
}

int TaskbarProgress::maximum() const
{
    return m_maximum;
}

bool TaskbarProgress::isVisible() const
{
    return m_visible;
}

void TaskbarProgress::setValue(int value)
{
    m_value = value;
}

void TaskbarProgress::setMinimum(int minimum)
{
    m_minimum = minimum;
}

void TaskbarProgress::setMaximum(int maximum)
{
    m_maximum = maximum;
}

void TaskbarProgress::setVisible(bool visible)
{
    m_visible = visible;
}

void TaskbarProgress::show()
{
    setVisible(true);
}

void TaskbarProgress::hide()
{
    setVisible(false);
}

} // namespace Platform
} // namespace Tvl
