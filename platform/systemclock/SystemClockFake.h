#pragma once

#include "platform/systemclock/ISystemClock.h"

#include <vector>

namespace Tvl::Platform {

// A system clock for tests: it runs at the real clock's rate with an offset
// of its own, and setting it only moves that offset. The machine's clock is
// never touched.
class SystemClockFake : public ISystemClock
{
public:
    SystemClockFake() = default;
    ~SystemClockFake() override;

    double currentTime() const override;
    // Moves the offset when the set result is Done; records every call.
    SetSystemTimeResult setTime(double secondsSince1970) override;
    bool isAdministrator() const override { return m_administrator; }

    // Seconds the fake runs ahead of the real clock (negative: behind).
    void setOffset(double seconds) { m_offset = seconds; }
    double offset() const { return m_offset; }
    void setSetResult(SetSystemTimeResult result) { m_setResult = result; }
    void setAdministrator(bool administrator) { m_administrator = administrator; }
    // The times asked for, in order.
    const std::vector<double> &setCalls() const { return m_setCalls; }

private:
    double m_offset = 0.0;
    SetSystemTimeResult m_setResult = SetSystemTimeResult::Done;
    bool m_administrator = true;
    std::vector<double> m_setCalls;
};

} // namespace Tvl::Platform
