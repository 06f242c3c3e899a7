#pragma once

#include <QtGlobal>

// The clock's arithmetic on performance-counter readings with a given
// frequency; seconds since start-up are seconds from the reading 0.
namespace Tvl::Clock {

// Seconds from reading a to reading b, negative when b is earlier; the whole
// seconds and the remainder are divided apart so large readings keep their
// resolution.
double counterSecondsBetween(qint64 a, qint64 b, qint64 frequency);
// The reading at a moment of seconds since start-up: frequency × seconds,
// truncated toward zero, saturating at the 64-bit limits (NaN gives 0).
qint64 counterAtSeconds(double seconds, qint64 frequency);

} // namespace Tvl::Clock
