#pragma once

// Under an X server the GL driver keeps allocations past exit that the leak checker cannot
// attribute (its code has no frame pointers). A test that creates a GL context holds one of
// these for its whole body; the address checks stay on.

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace Tvl::Testing {

class IgnoredDriverAllocations
{
public:
    // Provided, not defaulted: without a sanitizer the guard holds nothing, and a trivial
    // guard would read as an unused variable.
    IgnoredDriverAllocations() { }
    IgnoredDriverAllocations(const IgnoredDriverAllocations &) = delete;
    IgnoredDriverAllocations &operator=(const IgnoredDriverAllocations &) = delete;

private:
#ifdef __SANITIZE_ADDRESS__
    __lsan::ScopedDisabler m_disabler;
#endif
};

} // namespace Tvl::Testing
