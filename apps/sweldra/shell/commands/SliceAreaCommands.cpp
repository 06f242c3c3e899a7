#include "shell/commands/SliceAreaCommands.h"

#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolMinMaxFinder.h"
#include "history/ValidationRectangleContainer.h"
#include "math/OrientedBox2D.h"
#include "math/PolyLine3D.h"
#include "project/ProjectManagement.h"
#include "shell/GlobalSettings.h"
#include "shell/commands/ICommandContext.h"
#include "shell/commands/ISliceAreaViews.h"
#include "util/IProgress.h"
#include "util/InspectionArea.h"
#include "views/ChartView.h"
#include "views/ChartViewDrawing.h"

#include <QPointF>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdint>

namespace {

// The soundings, accepted and rejected, of the cells whose centres lie in the area.
unsigned countGridSoundings(Tvl::Grid::Grid &grid, const Tvl::Util::InspectionArea &area)
{
    const Tvl::Math::Rect2D bounds = area.area().toPolyLine().boundingRect();
    if (grid.layerCount() == 0)
        return 0;
    uint64_t total = 0;
    Tvl::Grid::ToolMinMaxFinder::visitCells(grid, 0, *grid.layer(0)->prototype(), bounds, nullptr,
        [&](Tvl::Grid::Cell &cell, int32_t column, int32_t row) {
            const Tvl::Math::Point3D c = grid.cellCentre(column, row);
            if (area.areaContains(c.x, c.y))
                total += cell.count() + cell.rejectedCount();
        });
    return unsigned(std::min<uint64_t>(total, UINT_MAX));
}

} // namespace

SliceAreaCommands::SliceAreaCommands(ICommandContext &context, ISliceAreaViews &views)
    : m_context(context)
    , m_views(views)
{ }

void SliceAreaCommands::apply(const Tvl::Util::InspectionArea &area)
{
    // The views are shown once, with the area that came in and its slice.
    struct Loading
    {
        ISliceAreaViews &views;
        explicit Loading(ISliceAreaViews &v)
            : views(v)
        {
            views.setLoadingArea(true);
        }
        ~Loading() { views.setLoadingArea(false); }
    } loading(m_views);
    const Tvl::Util::InspectionArea previous = m_context.inspectionArea();
    Tvl::Util::IProgress *progress
        = m_context.beginStatusBarProgress(QStringLiteral("Loading Inspection Area"), true);
    if (!load(area, progress)) {
        // Half an area is no area to edit: the one there before comes back.
        GlobalSettings::instance().setInspectionArea(previous);
        load(previous, nullptr);
    }
    m_context.endProgress();
    m_views.menusChanged();
}

bool SliceAreaCommands::load(const Tvl::Util::InspectionArea &area, Tvl::Util::IProgress *progress)
{
    ProjectManagement &project = m_context.project();
    // The load empties the preview's copy; a preview that is on is made again from the new
    // points.
    const bool preview = project.isFilterPreviewActive();
    const quint64 mark = project.pointFileMark();
    project.setInspectionArea(true, area.area(), progress);
    m_context.informRefusedEdits(
        QStringLiteral("Inspection Area"), project.refusedPointEditsNotice());
    // The area lacks the pings of a point file it could not read: said, not left out unsaid.
    m_context.informUnreadPointFiles(QStringLiteral("Inspection Area"), project.unreadPointFiles(mark));
    if (progress && progress->isCancelled())
        return false;
    if (preview) {
        if (progress)
            progress->setText(QStringLiteral("Executing Preview Filter"));
        if (m_views.runPreviewFilter(progress))
            return false;
    }
    if (progress) {
        progress->setText(QStringLiteral("Updating Graphs"));
        progress->setProgress(75);
    }
    m_context.inspectionArea() = area;
    m_context.chartView()->showInspectionArea(false);
    if (progress)
        progress->setProgress(80);
    m_views.showSliceArea(area);
    if (progress)
        progress->setProgress(98);
    // The next step from a tile starts where the user looks, not at a tile left behind.
    ValidationRectangleContainer &tiles = project.validationRectangles();
    const ValidationRectangle *tile = tiles.selected();
    if (tile && !(tile->area() == area.area())) {
        tiles.select(nullptr);
        m_context.chartView()->updateValidationRectangleStyles();
    }
    return true;
}

bool SliceAreaCommands::submit(const Tvl::Util::InspectionArea &area)
{
    if (!GlobalSettings::instance().setInspectionArea(area))
        return false;
    apply(area);
    return true;
}

void SliceAreaCommands::moveSliceTo(const QPointF &at)
{
    Tvl::Util::InspectionArea area = m_views.sliceArea();
    area.moveSliceTo(at.x(), at.y());
    m_views.showSliceArea(area);
}

void SliceAreaCommands::recentreAt(const QPointF &centre)
{
    Tvl::Util::InspectionArea area = m_views.sliceArea();
    area.moveTo(centre.x(), centre.y());
    submit(area);
}

void SliceAreaCommands::move(int direction)
{
    const Tvl::Util::InspectionArea &current = m_context.inspectionArea();
    if (!current.isShown() || direction < 0 || direction > 3)
        return;
    // The box picks its own axis nearest to the compass direction it is given.
    static const Tvl::Math::OrientedBox2D::eMoveDir compass[]
        = { Tvl::Math::OrientedBox2D::eUp, Tvl::Math::OrientedBox2D::eDown,
              Tvl::Math::OrientedBox2D::eLeft, Tvl::Math::OrientedBox2D::eRight };
    Tvl::Util::InspectionArea area = current;
    area.moveTo(area.area().moved(compass[direction]).center());
    submit(area);
}

bool SliceAreaCommands::aroundSelectedTrack()
{
    const int line = m_context.chartView()->selectedTrackId(false);
    if (line == -1)
        return false;
    const auto track = m_context.project().getTrack(line);
    if (!track.second)
        return false;
    // Length along the longer side, as the track runs.
    Tvl::Math::OrientedBox2D box;
    box.fitToLine(*track.second, false);
    Tvl::Util::InspectionArea area = m_views.sliceArea();
    area.setArea(box.center().x, box.center().y, box.width(), box.length(), false, false);
    area.setHeading(box.heading());
    return submit(area);
}

void SliceAreaCommands::drawingStarted(const Tvl::Math::Point3D &point, bool rightButton)
{
    if (!rightButton)
        return;
    m_views.setSliceControlsEnabled(false);
    const Tvl::Util::InspectionArea &current = m_context.inspectionArea();
    double azimuth = current.heading();
    if (current.autoAzimuth()) {
        azimuth = m_context.project().trackAzimuthAt(point.x, point.y);
        // No track there: the drawing keeps the turn it had.
        if (azimuth == DBL_MAX)
            return;
    }
    // The centred rectangle of the right button is drawn turned by this.
    m_context.chartView()->secondaryTool().setRotation(azimuth);
}

void SliceAreaCommands::rectangleDrawn(const Tvl::Math::PolyLine3D &selection)
{
    double cx = 0.0, cy = 0.0, width = 0.0, length = 0.0, heading = 0.0;
    if (!selection.rectangleParameters(cx, cy, width, length, heading))
        return;
    Tvl::Util::InspectionArea area = m_context.inspectionArea();
    area.setArea(cx, cy, width, length, false, true);
    if (area.autoAzimuth())
        area.setHeading(m_context.chartView()->secondaryTool().rotation());
    submit(area);
}

void SliceAreaCommands::repositioning(bool finished)
{
    m_views.setSliceControlsEnabled(finished);
}

bool SliceAreaCommands::holdsAllowedCount(
    const Tvl::Util::InspectionArea &area, unsigned *count) const
{
    if (!m_context.project().isOpen())
        return true;
    const unsigned counted = countGridSoundings(m_context.project().getGrid(), area);
    if (count)
        *count = counted;
    return counted < area.maxPointCount();
}
