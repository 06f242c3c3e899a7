#pragma once

#include "modules/fixes/FixCoreBase.h"

// A fix every interval seconds.
class FixCoreTime : public FixCoreBase
{
public:
    explicit FixCoreTime(const FixCoreInputs &inputs);
    ~FixCoreTime() override;

    bool generatesLineFixes() const override { return true; }
    double secondsToNextFix(double now) const override;
    double actualInterval(const PositionBuffer::sElem &position, bool isStartOfLine) const override;
    bool usesTimer() const override { return true; }
    int timerInterval() const override { return 200; }
};
