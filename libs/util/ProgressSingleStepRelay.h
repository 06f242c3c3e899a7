#pragma once

#include "util/IProgress.h"

namespace Tvl::Util {

// One step of a longer operation: the step's 0 to 100 lands on [from, to] of the whole.
class ProgressSingleStepRelay : public IProgress
{
public:
    ProgressSingleStepRelay(IProgress *target, int from, int to);
    ~ProgressSingleStepRelay() override = default;

    bool setProgress(int percent) override;
    void setText(const QString &text) override;
    bool isCancelled() override;

private:
    IProgress *m_target = nullptr; // not owned; none reports nowhere
    int m_from = 0;
    int m_to = 100;
};

} // namespace Tvl::Util
