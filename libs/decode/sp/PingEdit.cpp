#include "decode/sp/PingEdit.h"

#include "data/results/PingResult.h"

#include <cstring>

namespace Tvl::Sp {

namespace {

// One 64-bit word into the hash; each step is a bijection of the hash, so one differing word
// always gives another hash. Word by word, not byte by byte: this runs for every edited ping on
// every write, beside a decode of the record that costs less than a byte-wise fold of its places.
void fold(quint64 &hash, quint64 word)
{
    hash ^= word;
    hash *= 0x9E3779B97F4A7C15ull;
    hash ^= hash >> 32;
}

quint64 bitsOf(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

bool PingEdit::isOfPing(const Data::PingResult &ping) const
{
    return !pingKnown
        || (ping.pingNumber == pingNumber
            && std::memcmp(&ping.time, &pingTime, sizeof pingTime) == 0
            && placesOf(ping) == places);
}

quint64 PingEdit::placesOf(const Data::PingResult &ping)
{
    quint64 hash = 14695981039346656037ull;
    fold(hash, quint64(ping.beams.size()));
    for (const Data::PingBeam &beam : ping.beams) {
        fold(hash, bitsOf(beam.easting));
        fold(hash, bitsOf(beam.northing));
    }
    return hash;
}

} // namespace Tvl::Sp
