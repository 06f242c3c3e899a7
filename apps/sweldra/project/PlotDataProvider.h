#pragma once

#include "grid/view/SoundingsGenerator.h"
#include "plotting/IDataProvider.h"
#include "math/Rect2D.h"

#include <memory>

class ProjectManagement;

namespace Tvl::Grid {
class Grid;
}

// What a plot layer asks for: a cell size (0: the project's), an area, and whether the
// project's interpolated points may be used.
struct PlotGridRequest
{
    bool includeInterpolated = true;
    double cellSize = 0.0;
    Tvl::Math::Rect2D area;
};

// The project data a plot export draws: a grid at a layer's cell size (the project grid, a
// coarser merge of it, or one built from the points) and the soundings of an area.
class PlotDataProvider : public Tvl::Plotting::IDataProvider
{
public:
    explicit PlotDataProvider(ProjectManagement &project);

    // Never null. The project grid itself comes in a pointer that does not delete it.
    std::shared_ptr<Tvl::Grid::Grid> getGrid(
        const PlotGridRequest &request, Tvl::Util::IProgress *progress);
    std::shared_ptr<Tvl::Grid::SoundingList> soundings(const Tvl::Math::OrientedBox2D &area,
        Tvl::Util::IProgress *progress, const Tvl::Grid::SoundingsRequest &request) override;

    std::shared_ptr<Tvl::Grid::Grid> plotGrid(bool wantsGrid, double cellSize,
        const Tvl::Math::Rect2D &area, Tvl::Util::IProgress *progress) override;
    Tvl::GL::GLCollectionWrapper *geoLocators() override;

    // c is a whole multiple of g, to a tenth of a millimetre.
    static bool isWholeMultiple(double c, double g);

private:
    std::shared_ptr<Tvl::Grid::Grid> mergedGrid(
        double cellSize, const Tvl::Math::Rect2D &area, Tvl::Util::IProgress *progress);

    ProjectManagement &m_project;
};
