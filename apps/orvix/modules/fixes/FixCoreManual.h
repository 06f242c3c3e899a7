#pragma once

#include "modules/fixes/FixCoreBase.h"

// Fixes by hand only: nothing is ever due.
class FixCoreManual : public FixCoreBase
{
public:
    explicit FixCoreManual(const FixCoreInputs &inputs);
    ~FixCoreManual() override;

    bool generatesLineFixes() const override { return false; }
    double secondsToNextFix(double now) const override;
    double actualInterval(const PositionBuffer::sElem &position, bool isStartOfLine) const override;
    bool usesTimer() const override { return false; }
    int timerInterval() const override { return 10000; }
};
