#pragma once

#include <QString>
#include <QtGlobal>

// Numbers, byte counts, durations and ordinals as short display texts ("." as decimal point).
namespace Tvl::Util {

// Fixed-point with maximumDecimals; trailing zeros are dropped down to
// minimumDecimals (bounded by the maximum), and a bare decimal point too.
QString numberTextTrimmed(double value, int minimumDecimals, int maximumDecimals);

// Fixed-point with at most that many decimals; trailing zeros and a bare
// decimal point are dropped. No decimals for zero or fewer.
QString numberText(double value, int decimals);

// The count (taken as unsigned) in the largest of bytes, KB, MB, GB and TB
// that keeps it at least 1, with 2 decimals: "1.50 KB".
QString byteSizeText(qint64 bytes);

// "12.250 s" below a minute ("250 ms" below a second with the flag), then
// "mm:ss.zzz", "hh:mm:ss.zzz" and "N d hh:mm:ss.zzz". A negative value keeps
// its sign only when it has a millisecond fraction.
QString durationText(double seconds, bool milliseconds);

// "1st", "2nd", "11th", ...; only the suffix with the flag.
QString ordinalText(quint64 number, bool suffixOnly = false);

// The text read as a hexadecimal number; 0 when it does not read.
qint32 hexToInt(const QString &text);

} // namespace Tvl::Util
