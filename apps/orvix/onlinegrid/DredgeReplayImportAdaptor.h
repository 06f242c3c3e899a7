#pragma once

#include "math/PointInPolygon.h"
#include "math/PolyLine3D.h"
#include "shared/IDredgingPointConsumer.h"

class GridHandling;

// Brings a dredging replay into a layer of the online grid: keeps the tool points inside the
// area (outside with invert) and hands them to the grid's dredging update. One per replay.
class DredgeReplayImportAdaptor : public Tvl::Dredge::IDredgingPointConsumer
{
public:
    // An area of fewer than two vertices lets every point through.
    DredgeReplayImportAdaptor(GridHandling &grid, const Tvl::Math::PolyLine3D &area, bool invert,
        bool overwrite, int layer, bool includeEmptyCells);

    void addDredgePoints(int settingsId, double time, const Tvl::Math::PolyLine3D &points,
        const Tvl::Math::Point3D &referencePosition, int mode) override;
    double gridCellSize() override;

private:
    GridHandling &m_grid;
    bool m_useArea;
    Tvl::Math::PointInPolygon m_area;
    Tvl::Math::PolyLine3D m_points;
    bool m_invert;
    // Kept for the record: the grid's update follows the replayer's mode per tool.
    [[maybe_unused]] bool m_overwrite;
    int m_layer;
    bool m_includeEmptyCells;
};
