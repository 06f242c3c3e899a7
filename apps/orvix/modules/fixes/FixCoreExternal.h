#pragma once

#include "modules/fixes/FixCoreBase.h"

// Fixes numbered by an outside system: nothing is due by time.
class FixCoreExternal : public FixCoreBase
{
public:
    explicit FixCoreExternal(const FixCoreInputs &inputs);
    ~FixCoreExternal() override;

    bool generatesLineFixes() const override { return false; }
    double secondsToNextFix(double now) const override;
    double actualInterval(const PositionBuffer::sElem &position, bool isStartOfLine) const override;
    bool usesTimer() const override { return false; }
    int timerInterval() const override { return 10000; }
};
