#pragma once

// Setting the operating system's clock and the privilege that it needs.
namespace Tvl::Platform {

enum class SetSystemTimeResult
{
    Done,
    // The caller lacks the right to set the clock.
    NotPermitted,
    // The time was refused or the system failed for another reason.
    Failed
};

// Sets the system's UTC clock to seconds since 1970-01-01.
SetSystemTimeResult setSystemTime(double secondsSince1970);

// Whether the caller may administer the machine: effective root, or the
// right to set the clock.
bool isAdministrator();

} // namespace Tvl::Platform
