#pragma once

namespace Tvl::Util {

// A source of the current position.
class IPositionProvider
{
public:
    virtual ~IPositionProvider();
    // False while no position time is known. Otherwise the position in the
    // survey's coordinate system, or as WGS 84 longitude, latitude and height
    // when geographic is set, and its time in seconds since 1970.
    virtual bool getPosition(
        double &x, double &y, double &z, double &time, bool geographic) const = 0;
};

} // namespace Tvl::Util
