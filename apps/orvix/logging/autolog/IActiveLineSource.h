#pragma once

#include "decode/files/PlannedLine.h"

// Gives the active planned line to the rules that follow it (an empty line with id 0 when
// none is active).
class IActiveLineSource
{
public:
    virtual ~IActiveLineSource();
    virtual Tvl::Decode::PlannedLine activeLine() const = 0;
};
