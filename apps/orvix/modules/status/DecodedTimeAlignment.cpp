#include "modules/status/DecodedTimeAlignment.h"

#include "data/IRawData.h"
#include "util/TimeConversion.h"

DecodedTimeAlignment alignDecodedTime(
    Tvl::Data::IRawData &item, double referenceTime, bool useArrivalTime)
{
    DecodedTimeAlignment result;
    result.decoderTime = item.getDecodedTime();
    result.hasDecodedTime = result.decoderTime != 0.0;
    if (result.hasDecodedTime) {
        double aligned = result.decoderTime;
        Tvl::Util::alignToReferenceHour(aligned, referenceTime);
        item.setDecodedTime(aligned);
    }
    item.setUseTimeTag(useArrivalTime || !result.hasDecodedTime);
    return result;
}
