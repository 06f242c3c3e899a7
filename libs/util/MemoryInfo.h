#pragma once

#include <QtGlobal>

namespace Tvl::Util {

// Memory of the system and of this process, in bytes; 0 where the system does not tell.
struct MemoryInfo
{
    quint64 totalPageFile = 0; // swap space
    quint64 usedPageFile = 0;
    quint64 workingSet = 0; // resident memory of this process
    quint64 totalPhysical = 0;
    quint64 usedPhysical = 0; // total less what is available to new work
    quint64 privateBytes = 0; // resident memory of this process that no other shares
};

MemoryInfo memoryInfo();

} // namespace Tvl::Util
