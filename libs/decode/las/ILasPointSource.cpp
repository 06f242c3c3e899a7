#include "decode/las/ILasPointSource.h"

namespace Tvl::Decode {

ILasPointSource::~ILasPointSource() = default;

qint64 ILasPointSource::lostAt() const
{
    return -1;
}

qint64 ILasPointSource::cutAt() const
{
    return -1;
}

} // namespace Tvl::Decode
