#pragma once

#include <QString>
#include <QtGlobal>

// Numbers and byte counts as short display texts.
namespace Tvl::Util {

// Fixed-point with at most that many decimals; trailing zeros and a bare
// decimal point are dropped. No decimals for zero or fewer.
QString numberText(double value, int decimals);

// The count (taken as unsigned) in the largest of bytes, KB, MB, GB and TB
// that keeps it at least 1, with 2 decimals: "1.50 KB".
QString byteSizeText(qint64 bytes);

} // namespace Tvl::Util
