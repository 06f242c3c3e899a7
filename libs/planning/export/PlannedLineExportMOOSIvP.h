#pragma once

#include "planning/export/MOOSBhvSettings.h"
#include "planning/export/PlannedLineRouteExporter.h"

#include <QDateTime>
#include <QStringList>

namespace Tvl::Planning {

// A MOOS-IvP behaviour file (id 4): the merged route as a survey waypoint
// behaviour and a return behaviour, in local metres around a reference point.
class PlannedLineExportMOOSIvP : public PlannedLineRouteExporter
{
public:
    struct LocalRoute
    {
        // Longitude, latitude, height.
        Math::Point3D reference;
        Math::PolyLine3D waypoints;
    };

    int formatId() const override { return 4; }
    QString name() const override;
    QString fileFilter(bool withDescription) const override;
    bool hasSettingsDialog() const override { return true; }
    bool setSettings(const Math::CRSDef &crs, const PlannedLineExportSettings &settings) override;
    // False, nothing written, for an empty list or a first line without vertices,
    // and when a vertex or the reference point does not convert.
    bool exportLines(const PlannedLineList &lines) override;

    const MOOSBhvSettings &moosSettings() const { return m_moos; }
    bool localRoute(const PlannedLineList &lines, LocalRoute &route);
    QString linePlanName(const PlannedLineList &lines) const;
    QStringList behaviourLines(
        const LocalRoute &route, const QString &planName, const QDateTime &utc) const;

protected:
    QString routeText(const Math::PolyLine3D &grid, const Math::PolyLine3D &geographic) override;

private:
    MOOSBhvSettings m_moos;
};

} // namespace Tvl::Planning
