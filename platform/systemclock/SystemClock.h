#pragma once

#include "platform/systemclock/ISystemClock.h"

namespace Tvl::Platform {

// The machine's real clock. Only the program itself creates one; tests use
// SystemClockFake.
class SystemClock : public ISystemClock
{
public:
    SystemClock() = default;
    ~SystemClock() override;

    double currentTime() const override;
    SetSystemTimeResult setTime(double secondsSince1970) override;
    bool isAdministrator() const override;
};

} // namespace Tvl::Platform
