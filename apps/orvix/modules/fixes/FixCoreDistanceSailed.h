#pragma once

#include "modules/fixes/FixCoreBase.h"

// A fix every interval metres sailed, measured as the crow flies.
class FixCoreDistanceSailed : public FixCoreBase
{
public:
    explicit FixCoreDistanceSailed(const FixCoreInputs &inputs);
    ~FixCoreDistanceSailed() override;

    bool generatesLineFixes() const override { return true; }
    double secondsToNextFix(double now) const override;
    double actualInterval(const PositionBuffer::sElem &position, bool isStartOfLine) const override;
    bool usesTimer() const override { return true; }
    int timerInterval() const override { return 100; }
};
