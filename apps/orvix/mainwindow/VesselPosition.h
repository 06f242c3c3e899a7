#pragma once

namespace Tvl::Data {
class LineOffsetResult;
}

// The last real position of the vessel's active offset, in the survey's
// coordinate system, and its time.
class VesselPosition
{
public:
    // Takes the result's active offset when it has one at a real position
    // (not all of easting, northing and height 0); answers whether it did.
    bool update(const Tvl::Data::LineOffsetResult &result);

    // False while no position has arrived.
    bool get(double &x, double &y, double &z, double &time) const;

    // Whether the result's geographic position is one worth handing on:
    // an active offset at a real position with latitude and longitude not both 0.
    static bool hasRealGeographicPosition(const Tvl::Data::LineOffsetResult &result);

private:
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
    double m_time = 0.0;
};
