/*
 * Builds parallel lines at multiples of an interval on both sides of a reference line. The signed
 * offsets are collected first, and their order then settles the ids that addLine gives the new
 * lines.
 */
#include "planning/lines/WingLines.h"

#include "math/PolyLine3D.h"
#include "math/StationedLine.h"

namespace Tvl::Planning {

Math::StationedLine createOffsetLine(const Math::StationedLine &reference, double offset)
{
    return Math::StationedLine(reference.toPolyLine(false).offsetLine(offset));
}

PlannedLineList createWingLines(
    const PlannedLine &reference, int portCount, int starboardCount, double interval)
{
    std::vector<double> offsets;
    for (int i = 1; i <= portCount; ++i)
        offsets.push_back(-i * interval);
    for (int j = 1; j <= starboardCount; ++j)
        offsets.push_back(j * interval);

    PlannedLineList lines;
    for (const double offset : offsets) {
        // The sign stays in the name: offset -25 on line A gives A_P_-25.
        const QString name = reference.name()
            + (offset < 0.0 ? QStringLiteral("_P_") : QStringLiteral("_S_"))
            + QString::number(offset, 'f', 0);
        lines.addLine(PlannedLine(0, name, createOffsetLine(reference.geometry(), offset)), true);
    }
    return lines;
}

} // namespace Tvl::Planning
