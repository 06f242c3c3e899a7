#pragma once

#include <QtGlobal>

namespace Tvl::OrvixShared {

// What the flag bits of a driver's system definition do to the system the host
// creates from it. Each system kind reads only its own bits, so one value may mean
// different things to different kinds.
namespace DriverSystemFlags {

// Positioning, motion: the error observations are enabled.
constexpr quint64 ErrorObservations = 1;
// Motion: pitch scale factor +1 (the data are positive bow up); without it -1.
constexpr quint64 PitchPositive = 2;
// Motion: roll scale factor -1; without it +1.
constexpr quint64 RollNegative = 4;
// Motion: heave scale factor -1; without it +1.
constexpr quint64 HeaveNegative = 8;
// Auxiliary: delayed and real-time heave get scale factor -1.
constexpr quint64 DelayedHeaveNegative = 8;
// Motion: the heading observation is disabled.
constexpr quint64 NoHeading = 16;
// Motion: pitch, roll and heave are disabled.
constexpr quint64 NoAttitude = 32;
// Positioning: the DiffAge observation is enabled.
constexpr quint64 DiffAge = 64;

} // namespace DriverSystemFlags
} // namespace Tvl::OrvixShared
