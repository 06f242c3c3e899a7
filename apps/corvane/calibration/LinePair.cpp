#include "calibration/LinePair.h"

const sLinePair &CalCombi::pair(int parameter) const
{
    return parameter == 1 ? rollPair : parameter == 2 ? pitchPair : headingPair;
}

const Tvl::Math::StationedLine &CalCombi::line(int parameter) const
{
    return parameter == 1 ? rollLine : parameter == 2 ? pitchLine : headingLine;
}

const Tvl::Math::PointInPolygon &CalCombi::area(int parameter) const
{
    return parameter == 1 ? rollArea : parameter == 2 ? pitchArea : headingArea;
}
