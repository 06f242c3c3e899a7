#pragma once

#include "grid/export/GridExportSettings.h"
#include "grid/view/ViewProperties.h"
#include "math/OrientedBox2D.h"
#include "math/PolyLine3D.h"
#include "view/colormaps/ColorMapCollection.h"

#include <QList>
#include <QString>

namespace Tvl::Util {
class IProgress;
}

namespace Tvl::Grid {
class Grid;
}

namespace Tvl::Grid::Export {

// One export of the online grid at its own cell size, with the exporter its format names.
// The caller holds the grid's lock for the whole run.
class GridExport
{
public:
    // Input selection 6 limits the export to the chart area's outline.
    GridExport(const GridExportSettings &settings, const Math::OrientedBox2D &chartArea);
    virtual ~GridExport();

    // True on success; errorText says why not, or what the exporter reported.
    bool run(Grid &grid, Util::IProgress *progress);
    const QString &errorText() const { return m_errorText; }
    const GridExportSettings &settings() const { return m_settings; }
    const QList<Math::PolyLine3D> &areas() const { return m_areas; }

    // Replaced by the caller when coloured output should follow a display.
    ViewProperties viewProperties;
    View::ColorMapCollection colorMaps;

private:
    GridExportSettings m_settings;
    QList<Math::PolyLine3D> m_areas;
    QString m_errorText;
};

} // namespace Tvl::Grid::Export
