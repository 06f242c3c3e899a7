#include "util/ProgressStepRelay.h"

namespace Tvl {
namespace Util {

ProgressStepRelay::ProgressStepRelay(IProgress *target, int steps)
    : nSteps(steps)
    , pTarget(target)
{ }

bool ProgressStepRelay::setProgress(int percent)
{
    if (!pTarget)
        return false;
    // Zero steps would divide by zero; such a relay is treated as a single step.
    const int steps = nSteps > 0 ? nSteps : 1;
    return pTarget->setProgress((percent + nStep * 100) / steps);
}

void ProgressStepRelay::setText(const QString &text)
{
    if (pTarget)
        pTarget->setText(text);
}

bool ProgressStepRelay::isCancelled()
{
    return pTarget && pTarget->isCancelled();
}

} // namespace Util
} // namespace Tvl
