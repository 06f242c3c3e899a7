#pragma once

#include "math/Point3D.h"

#include <QStringList>

namespace Tvl::View {

// The figures of a two-point measuring line in plot coordinates.
class MeasureLine
{
public:
    enum Flag
    {
        ShowRangeAzimuth = 1,
        ShowDifferences = 2,
        NoRangeCircle = 4
    };

    MeasureLine(const Math::Point3D &start, const Math::Point3D &end);

    double range() const;
    // Clockwise from the positive y axis, 0 to 360 degrees.
    double azimuth() const;
    // Against the horizontal; +90 or -90 for a vertical line.
    double slope() const;
    // The text lines for the display flags; none when neither text flag is set.
    QStringList textLines(int flags) const;

private:
    double m_dx;
    double m_dy;
};

} // namespace Tvl::View
