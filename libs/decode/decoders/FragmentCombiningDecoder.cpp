/*
 * Reports the fragment grouping mode together with a size fixed at construction, which a derived
 * decoder passes in through the protected constructor.
 */
#include "decode/decoders/FragmentCombiningDecoder.h"

namespace Tvl::Decode {

FragmentCombiningDecoder::FragmentCombiningDecoder(qint32 fragmentSize)
    : m_fragmentSize(fragmentSize)
{ }

FragmentCombiningDecoder::~FragmentCombiningDecoder() = default;

qint32 FragmentCombiningDecoder::groupingMode() const
{
    return GroupingFragments;
}

qint32 FragmentCombiningDecoder::fragmentSize() const
{
    return m_fragmentSize;
}

} // namespace Tvl::Decode
