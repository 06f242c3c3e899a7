#include "ISbeRawSource.h"

namespace Tvl::Drelm {

ISbeRawSource::~ISbeRawSource() = default;

QString ISbeRawSource::readError() const
{
    return QString();
}

} // namespace Tvl::Drelm
