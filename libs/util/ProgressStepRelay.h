#pragma once

#include "util/IProgress.h"

namespace Tvl {
namespace Util {

// Maps the progress of one step of a multi-step operation onto the whole operation.
// The owner sets nSteps, hands the relay to each step in turn and advances nStep after each.
class ProgressStepRelay : public IProgress
{
public:
    ProgressStepRelay() = default;
    ProgressStepRelay(IProgress *target, int steps);
    ~ProgressStepRelay() override = default;

    bool setProgress(int percent) override;
    void setText(const QString &text) override;
    bool isCancelled() override;

    int nStep = 0;
    int nSteps = 1;
    IProgress *pTarget = nullptr; // not owned
};

} // namespace Util
} // namespace Tvl
