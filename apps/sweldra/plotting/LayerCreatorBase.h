#pragma once

#include "math/CRSDef.h"
#include "plotting/PlotDef.h"
#include "view/LayerSettings.h"
#include "view/LayerSettingsList.h"

#include <QString>

#include <memory>

class QPaintDevice;

namespace Tvl::Grid {
class Grid;
}
namespace Tvl::Util {
class IProgress;
}
namespace Tvl::View {
class ColorMapCollection;
}

namespace Tvl::Plotting {

class IDataProvider;

// The grid a layer draws from: attribute 0 needs none.
struct GridRequest
{
    double cellSize = 1.0;
    int attribute = 0;
    bool wantsGrid = true;
};

// Draws one layer of one plot onto the plot's surface, through the definition's view port.
class LayerCreatorBase
{
public:
    virtual ~LayerCreatorBase();
    virtual GridRequest gridRequest() const { return GridRequest(); }
    // Each draw opens and ends its own painter on the surface.
    virtual bool draw(QPaintDevice &surface, const std::shared_ptr<Grid::Grid> &grid,
        Util::IProgress *progress)
        = 0;
    virtual bool hasSideFile() const { return false; }
    virtual bool writeSideFile(const QString &, const QString &, Util::IProgress *) { return false; }
    virtual void configured() { }

    IDataProvider *dataProvider = nullptr;
    PlotDef plotDef;
    Math::CRSDef crs;
    View::LayerSettings layerSettings;
    View::LayerSettingsList plotLayers;
    const View::ColorMapCollection *colorMaps = nullptr;
};

} // namespace Tvl::Plotting
