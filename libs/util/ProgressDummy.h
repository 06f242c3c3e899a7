#pragma once

#include "util/IProgress.h"

namespace Tvl {
namespace Util {

// For callers that want no progress: ignores everything and never asks to stop.
class ProgressDummy : public IProgress
{
public:
    bool setProgress(int percent) override;
    void setText(const QString &text) override;
    bool isCancelled() override;
};

} // namespace Util
} // namespace Tvl
