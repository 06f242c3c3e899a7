/*
 * Supplies the answers of a decoder that overrides neither method: no grouping, fragment size
 * zero.
 */
#include "decode/decoders/IDecoder.h"

namespace Tvl::SurveyConfig::Devices {

IDecoder::~IDecoder() = default;

qint32 IDecoder::groupingMode() const
{
    return GroupingNone;
}

qint32 IDecoder::fragmentSize() const
{
    return 0;
}

} // namespace Tvl::SurveyConfig::Devices
