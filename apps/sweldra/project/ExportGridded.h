#pragma once

#include "grid/export/GridExportSettings.h"
#include "grid/view/ViewProperties.h"
#include "math/OrientedBox2D.h"
#include "math/PolyLine3D.h"
#include "view/colormaps/ColorMapCollection.h"

#include <QList>
#include <QString>
#include <QStringList>

class ProjectManagement;

namespace Tvl::Grid {
class Grid;
namespace Export {
class IGridExporter;
}
} // namespace Tvl::Grid
namespace Tvl::Util {
class IProgress;
}

// One grid export of the open project: the areas its settings choose, from the project grid
// as it is, rebuilt at the export cell size, or an empty grid at that size for the formats that
// work from the soundings. The project grid is the saved one again when the run returns.
class ExportGridded
{
public:
    ExportGridded(ProjectManagement &project, const Tvl::Math::OrientedBox2D &visibleArea);
    virtual ~ExportGridded();

    void setViewProperties(const Tvl::Grid::ViewProperties &properties) { m_view = properties; }
    void setColorMaps(const Tvl::View::ColorMapCollection &maps) { m_colorMaps = maps; }

    bool run(const Tvl::Grid::Export::GridExportSettings &settings, Tvl::Util::IProgress *progress);
    const QString &errorText() const { return m_errorText; }

    // The areas the settings choose with their file suffixes, as run takes them.
    void chooseAreas(const Tvl::Grid::Export::GridExportSettings &settings);
    const QList<Tvl::Math::PolyLine3D> &areas() const { return m_areas; }
    const QStringList &areaNames() const { return m_areaNames; }

    // Gives an empty grid its origin at the cell size around p: cell edges on multiples of
    // the size with alignment, else cell centres.
    static void setUpAround(Tvl::Grid::Grid &grid, const Tvl::Math::Point3D &p, double cellSize,
        int32_t alignment);

private:
    void addArea(const Tvl::Math::PolyLine3D &polygon, const QString &name);
    bool exportAreas(Tvl::Grid::Export::IGridExporter &exporter, Tvl::Grid::Grid &grid,
        Tvl::Util::IProgress *progress);
    bool exportFromTemporaryGrid(Tvl::Grid::Export::IGridExporter &exporter,
        const Tvl::Math::Point3D &p, Tvl::Util::IProgress *progress);

    ProjectManagement &m_project;
    Tvl::Grid::Export::GridExportSettings m_settings;
    QList<Tvl::Math::PolyLine3D> m_areas;
    QStringList m_areaNames;
    Tvl::Math::OrientedBox2D m_visibleArea;
    Tvl::Grid::ViewProperties m_view;
    Tvl::View::ColorMapCollection m_colorMaps;
    QString m_errorText;
};
