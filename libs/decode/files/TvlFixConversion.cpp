#include "decode/files/TvlFixConversion.h"

#include "data/results/FixResult.h"

namespace Tvl::Decode {

void fixResultOf(const TvlFixRecord &record, Data::FixResult &fix)
{
    fix.fixFlags = record.fixFlags;
    fix.timeTag = record.timeTag;
    fix.time = record.time;
    fix.actualInterval = record.actualInterval;
    fix.timeToNext = record.timeToNext;
    fix.fixValue = record.fixValue;
    fix.fixNumber = record.fixNumber;
    fix.easting = record.easting;
    fix.northing = record.northing;
    fix.height = record.height;
    fix.fixValue2 = record.fixValue2;
}

} // namespace Tvl::Decode
