#pragma once

#include "grid/tools/ToolBase.h"

namespace Tvl::Util {
class IProgress;
}

namespace Tvl::Grid {

// A grid tool that runs as one operation with progress and cancel.
class ExecToolBase : public ToolBase
{
public:
    using ToolBase::ToolBase;

    // progress may be null; false on failure or cancel.
    virtual bool execute(Util::IProgress *progress) = 0;
};

} // namespace Tvl::Grid
