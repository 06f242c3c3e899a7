#pragma once

#include <QString>
#include <QVariantMap>
#include <QVector>

namespace Tvl::ViewLayers {

// From what and where contour lines are built out of a surface grid. No levels means
// contours at the fixed interval counted from the base; otherwise exactly at the levels,
// in the order and with the repeats the user typed.
struct ContouringOptions
{
    int cellAttribute = 1;
    // 0: the project's own cell size.
    double cellSize = 10.0;
    double base = 0.0;
    double fixedInterval = 1.0;
    double minContourDimension = 25.0;
    bool ignoreSmallContours = true;
    QVector<double> levels;
};

void resetContouringOptions(ContouringOptions &options);
// Heights with at most 5 decimals, joined by "," without blanks.
QString contourLevelsText(const QVector<double> &levels);
// Parts that are no number are skipped.
QVector<double> contourLevelsFromText(const QString &text);
// Resets first; false, keeping the defaults, when the map has no "Base".
bool readContouringOptions(ContouringOptions &options, const QVariantMap &map);
// Exactly the seven keys of the options.
QVariantMap writeContouringOptions(const ContouringOptions &options);

} // namespace Tvl::ViewLayers
