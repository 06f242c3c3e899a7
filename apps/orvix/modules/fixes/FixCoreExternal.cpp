#include "modules/fixes/FixCoreExternal.h"

FixCoreExternal::FixCoreExternal(const FixCoreInputs &inputs)
    : FixCoreBase(inputs)
{ }

FixCoreExternal::~FixCoreExternal() = default;

double FixCoreExternal::secondsToNextFix(double) const
{
    return 0.0;
}

double FixCoreExternal::actualInterval(const PositionBuffer::sElem &, bool) const
{
    return 0.0;
}
