#pragma once

#include <cstdint>

// The survey configuration changes that can alter which systems deliver what: geodesy,
// devices, vehicles with their systems, offsets, shapes and names, clock, dredge, TPU.
constexpr uint32_t systemRelevantChanges
    = 0x1 | 0x2 | 0x4 | 0x100 | 0x200 | 0x400 | 0x800 | 0x1000 | 0x10000;
