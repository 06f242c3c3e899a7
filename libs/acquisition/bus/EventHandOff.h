#pragma once

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

// Qt's event queue synchronises inside its own library, where the thread
// sanitiser cannot see it; these calls tell it that an event passes from the
// thread that posts it to the thread that receives or discards it.
namespace Tvl::OrvixShared::EventHandOff {

inline void post(const void *event)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<void *>(event));
#else
    (void)event;
#endif
}

inline void take(const void *event)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<void *>(event));
#else
    (void)event;
#endif
}

} // namespace Tvl::OrvixShared::EventHandOff
