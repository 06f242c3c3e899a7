#pragma once

#include "planning/export/PlannedLineRouteExporter.h"

namespace Tvl::Planning {

// A Navionics Navplanner route: legs with true bearing and nautical miles (id 9).
class PlannedLineExportNavPlannerRoute : public PlannedLineRouteExporter
{
public:
    int formatId() const override { return 9; }
    QString name() const override;
    QString fileFilter(bool withDescription) const override;

protected:
    QString routeText(const Math::PolyLine3D &grid, const Math::PolyLine3D &geographic) override;
};

} // namespace Tvl::Planning
