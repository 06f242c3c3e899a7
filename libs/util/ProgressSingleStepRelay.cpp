#include "util/ProgressSingleStepRelay.h"

#include "math/ScalarMath.h"

#include <algorithm>

namespace Tvl::Util {

ProgressSingleStepRelay::ProgressSingleStepRelay(IProgress *target, int from, int to)
    : m_target(target)
    , m_from(from)
    , m_to(to)
{ }

bool ProgressSingleStepRelay::setProgress(int percent)
{
    if (!m_target)
        return false;
    const int clamped = std::clamp(percent, 0, 100);
    const double mapped = Math::interpolateLinear(0.0, 100.0, m_from, m_to, clamped, false);
    return m_target->setProgress(static_cast<int>(mapped));
}

void ProgressSingleStepRelay::setText(const QString &text)
{
    if (m_target)
        m_target->setText(text);
}

bool ProgressSingleStepRelay::isCancelled()
{
    return m_target && m_target->isCancelled();
}

} // namespace Tvl::Util
