#pragma once

#include <QtGlobal>

// The performance-counter clock for intervals: readings in counts since the
// system started, and their conversion to seconds. One counter query and
// integer arithmetic each, safe from any thread.
namespace Tvl::Util {

qint64 counterNow();
// Counts per second, asked afresh.
qint64 counterFrequency();
double secondsSinceStartup();
double secondsSinceCounter(qint64 reading);
// Seconds from a to b; negative when b is earlier.
double counterSecondsBetween(qint64 a, qint64 b);
// The reading at that point of the counter's time line, truncated toward zero.
qint64 counterAtSeconds(double seconds);

} // namespace Tvl::Util
