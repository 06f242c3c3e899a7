#pragma once

#include <QtGlobal>

// The process's peak resident memory over a stretch of its work: Linux keeps the high-water
// mark in /proc/self/status and lets a process reset it.
namespace PeakMemory {

// False where the kernel does not offer the reset: the peak then runs from the start.
bool reset();
// In KiB; -1 when it cannot be read.
qint64 peakKb();

} // namespace PeakMemory
