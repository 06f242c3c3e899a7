#include "util/ProgressToAtomicInt.h"

namespace Tvl {
namespace Util {

ProgressToAtomicInt::ProgressToAtomicInt(
    std::atomic<int> *progress, const std::atomic<bool> *cancel)
    : m_progress(progress)
    , m_cancel(cancel)
{ }

bool ProgressToAtomicInt::setProgress(int percent)
{
    if (m_progress)
        m_progress->store(percent, std::memory_order_relaxed);
    return isCancelled();
}

bool ProgressToAtomicInt::isCancelled()
{
    return m_cancel && m_cancel->load(std::memory_order_relaxed);
}

} // namespace Util
} // namespace Tvl
