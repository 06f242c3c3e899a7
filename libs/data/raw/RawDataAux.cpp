/*
 * Record item of kind 3; clearing assigns a default-constructed item, dropping records, source and
 * times.
 */
#include "data/raw/RawDataAux.h"

namespace Tvl::Data {

RawDataAux::RawDataAux(int recordCount)
{
    resizeValues(recordCount);
}

RawDataAux::~RawDataAux() = default;

qint32 RawDataAux::getKind() const
{
    return 3;
}

void RawDataAux::clear()
{
    *this = RawDataAux();
}

} // namespace Tvl::Data
