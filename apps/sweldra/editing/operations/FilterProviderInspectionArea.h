#pragma once

#include "data/results/PingResult.h"
#include "filter/FilterOptions.h"
#include "filter/IFilterProvider.h"
#include "math/OrientedBox2D.h"

#include <QtGlobal>

#include <functional>
#include <vector>

namespace Tvl::Grid {
class Grid;
}

// The filter provider of a run over the pings held in memory for the inspection area (or
// their preview copy): results stay in those pings. Footprints inside the area are filtered,
// those around it are context; ping filters change the inside ones only.
class FilterProviderInspectionArea : public Tvl::Filter::IFilterProvider
{
public:
    // Asked at every use, so that a preview switched on or off is followed.
    using PingSource = std::function<std::vector<Tvl::Data::PingResult> &()>;

    FilterProviderInspectionArea(Tvl::Grid::Grid &grid, double referenceValue,
        const Tvl::Math::OrientedBox2D &inspectionArea, PingSource pings);
    ~FilterProviderInspectionArea() override;

    void prepare(Tvl::Filter::sFilterRunInfo &info) override;
    void start(Tvl::Filter::sFilterStartResult &result, const Tvl::Filter::FilterArea &area,
        const Tvl::Filter::sFilterOptions &options) override;
    void reset() override;
    void nextPatch(std::shared_ptr<Tvl::Filter::sPatch> &patch) override;
    void writeBackPatch(const std::shared_ptr<Tvl::Filter::sPatch> &) override { }
    Tvl::Data::PingResult *nextPing() override;
    int progress() override { return 50; }
    void finish() override { }

private:
    bool isInside(const Tvl::Data::PingBeam &beam) const;
    void copyBack();

    Tvl::Grid::Grid &m_grid;
    double m_referenceValue;
    Tvl::Math::OrientedBox2D m_inspectionArea;
    PingSource m_pings;
    Tvl::Filter::sFilterOptions m_options;
    qint32 m_firstColumn = 0;
    qint32 m_firstRow = 0;
    qint32 m_lastColumn = -1;
    qint32 m_lastRow = -1;
    std::vector<qint32> m_files;
    size_t m_cursor = 0;
    Tvl::Data::PingResult m_working;
    qint64 m_pingIndex = -1;
};
