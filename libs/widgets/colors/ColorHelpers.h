#pragma once

#include <QColor>

// Colour helpers for markers, labels and blends drawn over other colours.
namespace Tvl::Colors {

// Black for a mid-grey colour (whose inverse would be mid-grey too), else the opaque inverse.
QColor invertedColor(const QColor &color);
// Black or white, whichever stays readable on the colour.
QColor contrastingTextColor(const QColor &color);
bool contrastsWithBlack(const QColor &color);
// Relative luminance, components as fractions.
double luminance(const QColor &color);
// Weighted mean of all four components; the first colour when both weights are 0.
QColor blendColors(const QColor &first, const QColor &second, double firstWeight,
    double secondWeight);
// Hues closer than 35 degrees.
bool isSimilarHue(const QColor &first, const QColor &second);
// Brightness and colour difference both above the threshold (limited to 0.1 .. 1) times 125
// and 400.
bool hasContrast(const QColor &first, const QColor &second, double threshold);

} // namespace Tvl::Colors
