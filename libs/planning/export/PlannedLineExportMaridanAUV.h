#pragma once

#include "planning/export/PlannedLineRouteExporter.h"

namespace Tvl::Planning {

// Maridan AUV "$PMARLINE," line commands, one per leg (id 8).
class PlannedLineExportMaridanAUV : public PlannedLineRouteExporter
{
public:
    int formatId() const override { return 8; }
    QString name() const override;
    QString fileFilter(bool withDescription) const override;
    static QString legLine(const Math::Point3D &from, const Math::Point3D &to);

protected:
    QString routeText(const Math::PolyLine3D &grid, const Math::PolyLine3D &geographic) override;
};

} // namespace Tvl::Planning
