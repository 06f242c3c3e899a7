#pragma once

namespace Tvl::Data {
class IRawData;
}

// What the alignment of one item's decoded time found.
struct DecodedTimeAlignment
{
    bool hasDecodedTime = false;
    // The decoded time as the decoder gave it, before alignment (for the
    // clock handling); 0 without a decoded time.
    double decoderTime = 0.0;
};

// Prepares the times of a freshly decoded item: a decoded time is moved by
// whole hours to within half an hour of the reference time (a device clock
// kept in another time zone), and the item's time becomes its arrival time
// when the device is set to use arrival times or the item has no decoded
// time, else its decoded time.
DecodedTimeAlignment alignDecodedTime(
    Tvl::Data::IRawData &item, double referenceTime, bool useArrivalTime);
