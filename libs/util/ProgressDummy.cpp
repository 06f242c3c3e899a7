#include "util/ProgressDummy.h"

namespace Tvl {
namespace Util {

bool ProgressDummy::setProgress(int /*percent*/)
{
    return false;
}

void ProgressDummy::setText(const QString & /*text*/) { }

bool ProgressDummy::isCancelled()
{
    return false;
}

} // namespace Util
} // namespace Tvl
