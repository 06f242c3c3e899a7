/*
 * Filters the tool points of a dredging replay by area and passes them on, with one updateDredging
 * call for each batch received. The constructor prepares the polygon once, and addDredgePoints
 * refills the same m_points buffer for each filtered batch.
 */
#include "onlinegrid/DredgeReplayImportAdaptor.h"

#include "onlinegrid/GridHandling.h"
#include "onlinegrid/GridInfo.h"

DredgeReplayImportAdaptor::DredgeReplayImportAdaptor(GridHandling &grid,
    const Tvl::Math::PolyLine3D &area, bool invert, bool overwrite, int layer, bool includeEmptyCells)
    : m_grid(grid)
    , m_useArea(area.count() >= 2)
    , m_invert(invert)
    , m_overwrite(overwrite)
    , m_layer(layer)
    , m_includeEmptyCells(includeEmptyCells)
{
    if (m_useArea)
        m_area.setPolygon(area, true);
}

void DredgeReplayImportAdaptor::addDredgePoints(int /*settingsId*/, double time,
    const Tvl::Math::PolyLine3D &points, const Tvl::Math::Point3D & /*referencePosition*/, int mode)
{
    if (!m_useArea) {
        m_grid.updateDredging(m_layer, points, time, m_includeEmptyCells, mode);
        return;
    }
    m_points.clear();
    for (const Tvl::Math::Point3D &point : points.points()) {
        // Inside and not inverted gives true != false, so the point stays; inside and inverted
        // gives true != true, so it is dropped.
        if (m_area.contains(point.x, point.y) != m_invert)
            m_points.addPoint(point);
    }
    m_grid.updateDredging(m_layer, m_points, time, m_includeEmptyCells, mode);
}

double DredgeReplayImportAdaptor::gridCellSize()
{
    return m_grid.layerDefinitions().cellSize;
}
