#pragma once

// Qt's thread pool and concurrent map pass work between threads under locks inside Qt, which
// ThreadSanitizer does not see when Qt itself is not instrumented. These two calls mark such a
// hand-over on a key address, so that the sanitizer knows what the receiving thread may rely
// on. Without ThreadSanitizer they compile to nothing.

#if defined(__SANITIZE_THREAD__)
#define TVL_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TVL_THREAD_SANITIZER 1
#endif
#endif

#ifdef TVL_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

namespace Tvl {
namespace Util {

// Everything the calling thread did so far is visible to a later handOffAcquire on key.
inline void handOffRelease(const void *key)
{
#ifdef TVL_THREAD_SANITIZER
    __tsan_release(const_cast<void *>(key));
#else
    (void)key;
#endif
}

inline void handOffAcquire(const void *key)
{
#ifdef TVL_THREAD_SANITIZER
    __tsan_acquire(const_cast<void *>(key));
#else
    (void)key;
#endif
}

} // namespace Util
} // namespace Tvl
