/*
 * Writes the found markers as tab-separated text, one row each, in the order of the result lists.
 */
#include "areas/GridFeatureReport.h"

QString GridFeatureReport::markerTable(const GridFeatureResult &result, bool combineAdjacent)
{
    const auto n = [](double v) { return QString::number(v, 'f', 2); };
    QString text = QStringLiteral("description\tCell Count\tMedian Cell X\tMedian Cell Y\tMedian Cell Z");
    text += combineAdjacent ? QStringLiteral("\n") : QStringLiteral("\tAll Cells XYZ\n");
    for (const auto &list : result) {
        for (const GridFeatureMarker &m : list) {
            text += m.name + QLatin1Char('\t') + QString::number(m.cells.count()) + QLatin1Char('\t') + n(m.medianCell.x)
                + QLatin1Char('\t') + n(m.medianCell.y) + QLatin1Char('\t') + n(m.medianCell.z);
            // A single cell is already given in full by the median columns. With three cells, nine
            // more fields follow, so rows can differ in length.
            if (!combineAdjacent && m.cells.count() > 1) {
                for (const auto &p : m.cells.points())
                    text += QLatin1Char('\t') + n(p.x) + QLatin1Char('\t') + n(p.y) + QLatin1Char('\t') + n(p.z);
            }
            text += QLatin1Char('\n');
        }
    }
    return text;
}
