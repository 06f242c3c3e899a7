#pragma once

#include "data/results/PingResult.h"
#include "grid/holes/HoleList.h"
#include "grid/tools/InverseDistanceInterpolator.h"
#include "grid/tools/ToolCellNeighborFinder.h"
#include "gridtools/HoleInterpolationSettings.h"
#include "math/Point3D.h"
#include "math/PointInPolygon.h"
#include "math/PolyLine3D.h"

#include <QString>

#include <cfloat>
#include <memory>
#include <vector>

class ProjectManagement;

namespace Tvl::Util {
class IProgress;
}

// The polygons an interpolation may be limited to, as the project offers them now; empty when
// the project has none.
struct HoleInterpolationAreas
{
    Tvl::Math::PolyLine3D inspectionArea;
    Tvl::Math::PolyLine3D selectedArea;
    Tvl::Math::PolyLine3D surveyBoundary;
};

// Fills holes of the project grid with virtual points: a regular pattern per hole cell, heights
// by inverse distance of the nearest covered cells or from a triangulation of the cells around
// the hole; the points become pings of the result file "InterpolatedPoints.SW.tvlres", which
// the project imports like any point file. One object per run.
class HoleInterpolator
{
public:
    static const QString interpolatedPointsFileName;
    static const QString legacyInterpolatedPointsFileName;
    static const QString legacyInterpolatedPointsResultName;

    HoleInterpolator(const HoleInterpolationSettings &settings, ProjectManagement &project,
        const HoleInterpolationAreas &areas = HoleInterpolationAreas());
    ~HoleInterpolator();

    // -1 on failure or cancel; 0 nothing to fill; else the holes (methods 0, 1) or the empty
    // cells of the area (method 2) found.
    int32_t interpolateGridHoles(Tvl::Util::IProgress *progress);

    // Where the export is written before the import.
    static QString exportPath();
    // The offset of virtual point k of n per cell from the cell centre, in cells.
    static Tvl::Math::Point3D pointOffset(int k, int pointsPerCell);

    const std::vector<Tvl::Data::PingResult> &pings() const { return m_pings; }
    // The project file the run could not write, "<path>: <reason>"; empty when none failed.
    const QString &saveFailure() const { return m_saveFailure; }

private:
    bool clearExisting(Tvl::Util::IProgress &progress);
    bool loadExisting(Tvl::Util::IProgress &progress);
    int32_t collectAreaCells(Tvl::Grid::HoleList &list, Tvl::Util::IProgress &progress, bool &cancelled);
    void interpolateInverseDistance(const Tvl::Grid::HoleList::Hole &hole, Tvl::Util::IProgress &progress);
    void interpolateTriangulation(const Tvl::Grid::HoleList::Hole &hole, Tvl::Util::IProgress &progress);
    bool countCell(Tvl::Util::IProgress &progress);
    void appendHolePing();
    bool exportPoints(Tvl::Util::IProgress &progress);
    bool addToProject(Tvl::Util::IProgress *progress);

    HoleInterpolationSettings m_settings;
    ProjectManagement &m_project;
    HoleInterpolationAreas m_areas;
    Tvl::Math::PolyLine3D m_polygon;
    Tvl::Math::PointInPolygon m_area;
    std::unique_ptr<Tvl::Grid::ToolCellNeighborFinder> m_heights;
    std::unique_ptr<Tvl::Grid::ToolCellNeighborFinder> m_intensities;
    Tvl::Grid::InverseDistanceInterpolator m_idw;
    bool m_hasIntensity = false;
    bool m_replacesLegacy = false;
    std::vector<Tvl::Data::PingResult> m_pings;
    std::vector<Tvl::Math::Point3D> m_points;
    std::vector<double> m_pointIntensities;
    std::vector<Tvl::Math::Point3D> m_input;
    std::vector<Tvl::Math::Point3D> m_inputIntensities;
    uint64_t m_processed = 0;
    uint64_t m_total = 0;
    QString m_saveFailure;
};
