#include "decode/files/IResultFileReader.h"

#include "math/StationedLine.h"

namespace Tvl::Decode {

IResultFileReader::~IResultFileReader() = default;

int IResultFileReader::formatNumber() const
{
    return 99999;
}

bool IResultFileReader::hasGeographicPositions() const
{
    return false;
}

bool IResultFileReader::firstPosition(double &, double &)
{
    return false;
}

TvlHeaderSystems IResultFileReader::systems() const
{
    return TvlHeaderSystems();
}

bool IResultFileReader::plannedLine(Math::StationedLine &line) const
{
    line = Math::StationedLine();
    return false;
}

QString IResultFileReader::readError() const
{
    return QString();
}

} // namespace Tvl::Decode
