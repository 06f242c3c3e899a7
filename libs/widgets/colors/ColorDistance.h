#pragma once

#include <QColor>

namespace Tvl::Colors {

// Weighted squared RGB distance (0.3, 0.59, 0.11 per channel); an invalid colour counts as
// black. Symmetric.
double colorDistance(const QColor &a, const QColor &b);
// Too near to be told apart in a drawing: a distance below 300 (about 30 steps of green).
bool isColorTooClose(const QColor &first, const QColor &second);

} // namespace Tvl::Colors
