#pragma once

#include "math/Point3D.h"

// Where the wire's lower end lies from the crane top: along the line from the top
// to the detected cable, at the paid-out wire length.
class WireCraneCalculator
{
public:
    virtual ~WireCraneCalculator();

    // The zero vector when the cable sits on the top: no direction to go by.
    Tvl::Math::Point3D wireEndOffset(
        const Tvl::Math::Point3D &top, const Tvl::Math::Point3D &cable, double wireLength) const;
};
