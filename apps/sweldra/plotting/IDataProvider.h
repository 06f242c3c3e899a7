#pragma once

#include "grid/view/SoundingsGenerator.h"
#include "math/Rect2D.h"

#include <memory>

namespace Tvl::GL {
class GLCollectionWrapper;
}
namespace Tvl::Grid {
class Grid;
}
namespace Tvl::Util {
class IProgress;
}

namespace Tvl::Plotting {

// What plots draw of the open project: grids at a layer's cell size, soundings and the
// geo-locators.
class IDataProvider : public Grid::ISoundingsProvider
{
public:
    // wantsGrid: the project grid (or a coarser one made from it) may serve; otherwise a
    // grid is built from the points over the rectangle. May be null.
    virtual std::shared_ptr<Grid::Grid> plotGrid(bool wantsGrid, double cellSize,
        const Math::Rect2D &area, Util::IProgress *progress)
        = 0;
    // Null when the project has none.
    virtual GL::GLCollectionWrapper *geoLocators() = 0;
};

} // namespace Tvl::Plotting
