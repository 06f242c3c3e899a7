#include "decode/sp/PingEdit.h"

#include "data/results/PingResult.h"

#include <cstring>

namespace Tvl::Sp {

namespace {

// FNV-1a over the bytes.
void fold(quint64 &hash, const void *data, size_t size)
{
    const auto *bytes = static_cast<const unsigned char *>(data);
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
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
    const quint64 count = ping.beams.size();
    fold(hash, &count, sizeof count);
    for (const Data::PingBeam &beam : ping.beams) {
        fold(hash, &beam.easting, sizeof beam.easting);
        fold(hash, &beam.northing, sizeof beam.northing);
    }
    return hash;
}

} // namespace Tvl::Sp
