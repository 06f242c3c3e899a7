#pragma once

#include "grid/view/ViewProperties.h"
#include "math/OrientedBox2D.h"
#include "view/colormaps/ColorMapCollection.h"

#include <QString>

namespace Display {

// What the grid tools of the preferences take from a chart view display: its title for the
// area choices, how it colours the online grid, and the area it shows.
struct ChartDisplayContext
{
    QString title;
    // False while the display shows no online grid layer.
    bool hasGridView = false;
    Tvl::Grid::ViewProperties gridView;
    Tvl::View::ColorMapCollection colorMaps;
    Tvl::Math::OrientedBox2D viewPort;
};

} // namespace Display
