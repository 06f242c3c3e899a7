/*
 * Keeps only the differences between the two points and derives distance, angles and display text
 * from them on each call.
 */
#include "view/MeasureLine.h"

#include <cmath>

namespace Tvl::View {

namespace {
constexpr double kDegrees = 57.29577951308232;

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}
} // namespace

MeasureLine::MeasureLine(const Math::Point3D &start, const Math::Point3D &end)
    : m_dx(end.x - start.x)
    , m_dy(end.y - start.y)
{ }

double MeasureLine::range() const
{
    return std::hypot(m_dx, m_dy);
}

double MeasureLine::azimuth() const
{
    // The swapped atan2 arguments put zero on the positive y axis and turn clockwise; dx -1 and dy
    // 0 give -90, returned as 270.
    const double a = std::atan2(m_dx, m_dy) * kDegrees;
    return a < 0.0 ? a + 360.0 : a;
}

double MeasureLine::slope() const
{
    // A line of zero length also ends here and reports 90.
    if (m_dx == 0.0)
        return m_dy < 0.0 ? -90.0 : 90.0;
    return std::atan(m_dy / std::fabs(m_dx)) * kDegrees;
}

QStringList MeasureLine::textLines(int flags) const
{
    const QString degree = QStringLiteral("\u00b0");
    // Tested first, so with both text flags set only range and azimuth appear.
    if (flags & ShowRangeAzimuth) {
        return { QStringLiteral("Range: ") + fixed(range(), 3),
            QStringLiteral("Az: ") + fixed(azimuth(), 1) + degree };
    }
    if (flags & ShowDifferences) {
        return { QStringLiteral("\u0394X: ") + fixed(m_dx, 3),
            QStringLiteral("\u0394Z: ") + fixed(m_dy, 3),
            QStringLiteral("Range: ") + fixed(range(), 3),
            QStringLiteral("Slope: ") + fixed(slope(), 2) + degree };
    }
    return {};
}

} // namespace Tvl::View
