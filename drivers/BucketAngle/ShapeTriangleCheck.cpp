/*
 * Tests the three triangle inequalities at the longest cylinder, then at the shortest, and reports
 * the first that fails. The comparisons are strict, so a flat triangle fails too.
 */
#include "ShapeTriangleCheck.h"

QString failedTriangleRequirement(const ShapeParameters &shape)
{
    const double de = shape.ED;
    const double eg = shape.EG;
    const struct
    {
        double dg;
        const char *suffix;
    } lengths[] = { { shape.DGMax, "Max" }, { shape.DGMin, "Min" } };
    // The default shape passes narrowly: 4.4628 > 4.286 at the longest, 3.5872 > 3.4836 at the
    // shortest.
    for (const auto &length : lengths) {
        const QString dg = QStringLiteral("DG ") + QLatin1String(length.suffix);
        // Written so that a value that is not a number fails.
        if (!(eg + de > length.dg))
            return QStringLiteral("EG + DE > ") + dg;
        if (!(eg + length.dg > de))
            return QStringLiteral("EG + ") + dg + QStringLiteral(" > DE");
        if (!(de + length.dg > eg))
            return QStringLiteral("DE + ") + dg + QStringLiteral(" > EG");
    }
    return QString();
}
