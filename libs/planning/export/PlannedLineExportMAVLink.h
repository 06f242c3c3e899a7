#pragma once

#include "planning/export/PlannedLineRouteExporter.h"

namespace Tvl::Planning {

// A "QGC WPL 110" waypoint list (id 5).
class PlannedLineExportMAVLink : public PlannedLineRouteExporter
{
public:
    int formatId() const override { return 5; }
    QString name() const override;
    QString fileFilter(bool withDescription) const override;
    // One waypoint item, numbered from 1, without its line end.
    static QString waypointLine(int index, const Math::Point3D &geographic);

protected:
    QString routeText(const Math::PolyLine3D &grid, const Math::PolyLine3D &geographic) override;
};

} // namespace Tvl::Planning
