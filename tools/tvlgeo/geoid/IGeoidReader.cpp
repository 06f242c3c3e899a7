#include "tvlgeo/geoid/IGeoidReader.h"

namespace Tvl::TvlGeo {

IGeoidReader::~IGeoidReader() = default;

bool IGeoidReader::isBinary() const
{
    return false;
}

GeoidReadResult IGeoidReader::read(const GeoidConversionSettings & /*settings*/,
    QTextStreamEx & /*input*/, Util::IProgress * /*progress*/)
{
    return {};
}

} // namespace Tvl::TvlGeo
