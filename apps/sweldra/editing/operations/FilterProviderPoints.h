#pragma once

#include "filter/FilterOptions.h"
#include "filter/IFilterProvider.h"
#include "math/Rect2D.h"

#include <QtGlobal>

#include <vector>

namespace Tvl::Data {
struct PingBeam;
}
namespace Tvl::Grid {
class Grid;
}

// The filter provider of a run over footprints picked in the inspection area: one patch of
// the picked ones, each other cell of the patch given the first footprint of the list that
// falls into it as context. The filters change the footprints in place.
class FilterProviderPoints : public Tvl::Filter::IFilterProvider
{
public:
    // Each index must be a position in the footprint list, which stays the caller's.
    FilterProviderPoints(Tvl::Grid::Grid &grid, double referenceValue,
        const std::vector<Tvl::Data::PingBeam *> &footprints, const std::vector<int> &indices);
    ~FilterProviderPoints() override;

    void prepare(Tvl::Filter::sFilterRunInfo &info) override;
    void start(Tvl::Filter::sFilterStartResult &result, const Tvl::Filter::FilterArea &area,
        const Tvl::Filter::sFilterOptions &options) override;
    void reset() override { m_served = 0; }
    void nextPatch(std::shared_ptr<Tvl::Filter::sPatch> &patch) override;
    void writeBackPatch(const std::shared_ptr<Tvl::Filter::sPatch> &) override { }
    Tvl::Data::PingResult *nextPing() override { return nullptr; }
    int progress() override { return 50; }
    void finish() override { }

private:
    Tvl::Grid::Grid &m_grid;
    double m_referenceValue;
    const std::vector<Tvl::Data::PingBeam *> &m_footprints;
    std::vector<Tvl::Data::PingBeam *> m_selection;
    Tvl::Math::Rect2D m_rect;
    Tvl::Filter::sFilterOptions m_options;
    qint32 m_firstColumn = 0;
    qint32 m_firstRow = 0;
    qint32 m_lastColumn = -1;
    qint32 m_lastRow = -1;
    int m_served = 0;
};
