#pragma once

#include "util/ByteReader.h"

#include <QtGlobal>

namespace Tvl::Decode {

// The data record of one 7k packet: the fields of its data record frame that the decoder
// uses, and the bytes from the frame's start to the packet's end.
struct Record7k
{
    static constexpr qint64 frameLength = 64;
    static constexpr qint64 networkFrameLength = 36;

    const char *data = nullptr;
    qint64 size = 0;
    quint32 frameSize = 0;
    quint32 recordType = 0;
    quint16 systemEnumerator = 0;
    // Seconds since 1970 UTC; 0 when the record carries no time.
    double time = 0.0;

    // Over the record-type header and everything after it, up to the packet's end, so that
    // offsets are those of the header and no read can leave the packet.
    Util::ByteReader body() const;
    qint64 bodySize() const { return size - frameLength; }
};

// Finds the record in a packet. False for a packet of no more than the frames' length or
// shorter than its size field says (the network frame's when there is one).
bool locateRecord7k(const char *bytes, qint64 count, bool networkFrame, Record7k &record);

// A 7k time (year, day of the year counted from 1, hours, minutes, seconds) as seconds
// since 1970 UTC; all fields 0 give 0, meaning no time.
double seconds7k(quint16 year, quint16 dayOfYear, quint8 hours, quint8 minutes, float seconds);

// Degrees from radians with the factor the sonar's angles are converted with.
double degrees7k(double radians);

// Float-to-integer conversions of values read from a record, 0 when the value is not a
// number or does not fit, since such a cast would be undefined.
qint32 truncated7k(double value);
qint32 rounded7k(double value);

} // namespace Tvl::Decode
