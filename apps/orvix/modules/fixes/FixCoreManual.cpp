#include "modules/fixes/FixCoreManual.h"

FixCoreManual::FixCoreManual(const FixCoreInputs &inputs)
    : FixCoreBase(inputs)
{ }

FixCoreManual::~FixCoreManual() = default;

double FixCoreManual::secondsToNextFix(double) const
{
    return 0.0;
}

double FixCoreManual::actualInterval(const PositionBuffer::sElem &, bool) const
{
    return 0.0;
}
