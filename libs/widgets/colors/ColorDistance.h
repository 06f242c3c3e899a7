#pragma once

#include <QColor>

namespace Tvl::Colors {

// Weighted squared RGB distance (0.3, 0.59, 0.11 per channel); an invalid colour counts as
// black. Symmetric.
double colorDistance(const QColor &a, const QColor &b);

} // namespace Tvl::Colors
