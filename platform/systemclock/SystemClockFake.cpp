#include "platform/systemclock/SystemClockFake.h"

#include <ctime>

namespace Tvl::Platform {

namespace {

double realTime()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

SystemClockFake::~SystemClockFake() = default;

double SystemClockFake::currentTime() const
{
    return realTime() + m_offset;
}

SetSystemTimeResult SystemClockFake::setTime(double secondsSince1970)
{
    m_setCalls.push_back(secondsSince1970);
    if (m_setResult == SetSystemTimeResult::Done)
        m_offset = secondsSince1970 - realTime();
    return m_setResult;
}

} // namespace Tvl::Platform
