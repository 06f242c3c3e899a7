#pragma once

#include "util/IProgress.h"

#include <atomic>

namespace Tvl {
namespace Util {

// Lets a background task hand an IProgress to plain code: the percent goes to the task's
// progress cell and cancellation comes from the task's cancel flag. Neither is owned.
class ProgressToAtomicInt : public IProgress
{
public:
    ProgressToAtomicInt(std::atomic<int> *progress, const std::atomic<bool> *cancel);

    bool setProgress(int percent) override;
    bool isCancelled() override;

private:
    std::atomic<int> *m_progress;
    const std::atomic<bool> *m_cancel;
};

} // namespace Util
} // namespace Tvl
