#pragma once

#include "planning/export/IPlannedLineExporter.h"

#include <memory>

namespace Tvl::GDALWrapper {
class GeoTransform;
}

namespace Tvl::Planning {

// The common part of the formats that write all lines as one route of WGS 84
// waypoints: the settings copy and the transform between WGS 84 and the survey grid.
class PlannedLineRouteExporter : public IPlannedLineExporter
{
public:
    PlannedLineRouteExporter();
    ~PlannedLineRouteExporter() override;

    bool exportsRoute() const override { return true; }
    bool setSettings(const Math::CRSDef &crs, const PlannedLineExportSettings &settings) override;
    // A vertex that does not convert fails the export, naming its line.
    bool exportLines(const PlannedLineList &lines) override;

protected:
    // The file's text of the route, given in grid and in geographic coordinates.
    virtual QString routeText(const Math::PolyLine3D &grid, const Math::PolyLine3D &geographic) = 0;
    GDALWrapper::GeoTransform *transform() const { return m_transform.get(); }
    const std::shared_ptr<GDALWrapper::GeoTransform> &sharedTransform() const
    {
        return m_transform;
    }
    // Grid to WGS 84; false when a vertex does not convert.
    bool toGeographic(Math::PolyLine3D &vertices) const;

    PlannedLineExportSettings m_settings;

private:
    std::shared_ptr<GDALWrapper::GeoTransform> m_transform;
};

} // namespace Tvl::Planning
