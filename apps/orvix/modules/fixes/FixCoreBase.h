#pragma once

#include "acquisition/settings/FixGenerationSetup.h"

#include "modules/fixes/PositionBuffer.h"

struct FixCoreInputs;

// Decides, for one fix method, when the next automatic fix is due and how far
// a fix lies from the previous one.
class FixCoreBase
{
public:
    virtual ~FixCoreBase();
    virtual void setup(const Tvl::OrvixShared::FixGenerationSetup &settings);
    // Whether start-of-line and end-of-line fixes are made.
    virtual bool generatesLineFixes() const = 0;
    virtual double secondsToNextFix(double now) const = 0;
    // Seconds or metres from the previous fix to one at that position.
    virtual double actualInterval(
        const PositionBuffer::sElem &position, bool isStartOfLine) const = 0;
    virtual bool usesTimer() const = 0;
    // Milliseconds between polls of the fix timer.
    virtual int timerInterval() const = 0;

protected:
    explicit FixCoreBase(const FixCoreInputs &inputs);

    const Tvl::OrvixShared::FixGenerationSetup &settings() const { return m_settings; }
    const FixCoreInputs &inputs() const { return m_inputs; }

private:
    Tvl::OrvixShared::FixGenerationSetup m_settings;
    const FixCoreInputs &m_inputs;
};
