#pragma once

#include <QColor>

#include <vector>

namespace Tvl::Colors {

// Distinct drawing colours that stay visible on the background: the full set (48 hues and three
// greys) thinned at the lowest contrast threshold that removes any, or six bright hues.
std::vector<QColor> contrastingPalette(const QColor &background, bool brightOnly);

} // namespace Tvl::Colors
