#pragma once

#include "modules/fixes/FixCoreBase.h"

// A fix every interval metres along the planned line.
class FixCoreDistanceAlong : public FixCoreBase
{
public:
    explicit FixCoreDistanceAlong(const FixCoreInputs &inputs);
    ~FixCoreDistanceAlong() override;

    bool generatesLineFixes() const override { return true; }
    double secondsToNextFix(double now) const override;
    double actualInterval(const PositionBuffer::sElem &position, bool isStartOfLine) const override;
    bool usesTimer() const override { return true; }
    int timerInterval() const override { return 100; }
};
