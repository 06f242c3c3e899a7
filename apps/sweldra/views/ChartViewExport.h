#pragma once

#include <QString>

class ChartView;

namespace Tvl::Util {
class IProgress;
}

// Writes what the chart view shows as a georeferenced image or as a CAD drawing, both
// covering the view's visible area in the project's CRS.
class ChartViewExport
{
public:
    explicit ChartViewExport(ChartView &view);

    // GeoTIFF unless the driver is named; a world file and KML overlay go beside it.
    bool exportGeoImage(const QString &path, const QString &driverName, Tvl::Util::IProgress *progress);
    // The visible layers' lines, points and texts, in world coordinates.
    bool exportCadDrawing(const QString &path, const QString &driverName);

private:
    ChartView &m_view;
};
