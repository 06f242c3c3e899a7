#include "shell/StatusReadout.h"

#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/GridCellAttribute.h"
#include "grid/tools/ToolCellFinder.h"
#include "math/Point3D.h"
#include "math/StationedLine.h"
#include "panel3d/Widget3DPanel.h"
#include "planning/lines/PlannedLine.h"
#include "project/ProjectManagement.h"
#include "shell/GlobalSettings.h"
#include "shell/StatusBar.h"
#include "shell/commands/ICommandContext.h"
#include "sliceview/WidgetSliceView.h"
#include "data/results/PingBeam.h"
#include "store/Index.h"
#include "util/InspectionArea.h"
#include "views/ChartView.h"

#include <cfloat>
#include <memory>

namespace {

// The cells of the four layers at a place: default, reference, corrected confidence,
// intensity.
void cellsAt(
    Tvl::Grid::Grid &grid, double x, double y, std::shared_ptr<Tvl::Grid::Cell> (&cells)[4])
{
    for (int layer = 0; layer < 4 && layer < grid.layerCount(); ++layer)
        cells[layer] = Tvl::Grid::ToolCellFinder(grid, layer).valueAt(x, y);
}

} // namespace

StatusReadout::StatusReadout(
    ICommandContext &context, StatusBar &bar, WidgetSliceView *sliceView, Widget3DPanel *panel)
    : m_context(context)
    , m_bar(bar)
    , m_sliceView(sliceView)
    , m_panel(panel)
{ }

bool StatusReadout::activeLineAt(
    const Tvl::Math::Point3D &position, double &chainage, double &offset, QString *name) const
{
    chainage = 0.0;
    offset = 0.0;
    const ChartView *chart = m_context.chartView();
    const int selected = chart ? chart->selectedTrackId(true) : -1;
    const Tvl::Planning::PlannedLine *line
        = m_context.project().plannedLines().getActiveLine(selected);
    if (!line || !line->hasGeometry())
        return false;
    // A copy: the line's cached segment is forgotten for every position.
    Tvl::Math::StationedLine geometry = line->geometry();
    geometry.chainageAndOffset(position, offset, chainage, true);
    if (name)
        *name = line->name();
    return true;
}

void StatusReadout::chartMoved(QPointF pos)
{
    ProjectManagement &project = m_context.project();
    if (!project.isOpen())
        return;
    Tvl::Grid::Grid &grid = project.getGrid();
    std::shared_ptr<Tvl::Grid::Cell> cells[4];
    cellsAt(grid, pos.x(), pos.y(), cells);
    if (GlobalSettings::instance().getActiveAttribute() == Tvl::Grid::AttributeReference) {
        cells[0] = cells[1];
        cells[1].reset();
    }
    double chainage = DBL_MAX;
    double offset = DBL_MAX;
    QString lineName;
    if (!activeLineAt(Tvl::Math::Point3D(pos.x(), pos.y(), 0.0), chainage, offset, &lineName)) {
        chainage = DBL_MAX;
        offset = DBL_MAX;
    }
    m_bar.showCursorInfo(pos.x(), pos.y(), offset, chainage, lineName, cells[0].get(),
        cells[1].get(), cells[2].get(), cells[3].get());
    if (m_sliceView)
        m_sliceView->ShowAcrossMarker(pos);
    if (ChartView *chart = m_context.chartView())
        chart->showCursor(nullptr, DBL_MAX);
    if (m_panel) {
        const bool inside = m_context.inspectionArea().areaContains(pos.x(), pos.y());
        const double height = cells[0] ? cells[0]->mean() : 0.0;
        m_panel->HighlightPoint(
            Tvl::Math::Point3D(pos.x(), pos.y(), height), inside && cells[0] != nullptr, false);
    }
}

void StatusReadout::sliceMoved(const Tvl::Data::PingBeam *footprint, double cursorX)
{
    ProjectManagement &project = m_context.project();
    if (project.inspection().insideBeams().empty())
        return;
    QString path;
    std::shared_ptr<Tvl::Grid::Cell> cells[4];
    if (footprint) {
        const Tvl::Sp::Index &index = project.getIndex();
        const auto entry = index.find(footprint->fileId);
        if (entry != index.end())
            path = index.getFilePath(entry);
        cellsAt(project.getGrid(), footprint->easting, footprint->northing, cells);
    }
    if (ChartView *chart = m_context.chartView())
        chart->showCursor(footprint, footprint ? 0.0 : cursorX);
    if (m_panel) {
        if (footprint)
            m_panel->HighlightPoint(
                Tvl::Math::Point3D(footprint->easting, footprint->northing, footprint->height),
                true, true);
        else
            m_panel->HighlightPoint(Tvl::Math::Point3D(), false, false);
    }
    m_bar.showFootprintInfo(
        footprint, path, cells[0].get(), cells[1].get(), cells[2].get(), cells[3].get());
}
