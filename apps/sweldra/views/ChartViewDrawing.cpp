#include "views/ChartViewDrawing.h"

#include "data/results/PingBeam.h"
#include "grid/Grid.h"
#include "grid/Partition.h"
#include "grid/holes/HoleList.h"
#include "grid/tools/PartitionIteratorAll.h"
#include "project/ProjectManagement.h"
#include "util/InspectionArea.h"
#include "view/QCustomPlotMarker.h"
#include "view/View2D.h"
#include "views/InspectionAreaAddIn.h"
#include "views/SelectedAreaAddIn.h"

#include <cfloat>

using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;

namespace {

QPen pen(const QColor &color, double width, Qt::PenStyle style)
{
    return QPen(QBrush(color), width, style, Qt::SquareCap, Qt::BevelJoin);
}

QColor withAlpha(const QColor &color, int alpha)
{
    return QColor(color.red(), color.green(), color.blue(), alpha);
}

// The outline as curve data, closed when it is not already.
void setClosedData(QCPCurve *curve, const PolyLine3D &line)
{
    QVector<double> x;
    QVector<double> y;
    for (const Point3D &p : line.points()) {
        x << p.x;
        y << p.y;
    }
    if (!line.points().empty()) {
        const Point3D &a = line.points().front();
        const Point3D &b = line.points().back();
        if (line.points().size() < 2 || a.x != b.x || a.y != b.y || a.z != b.z) {
            x << a.x;
            y << a.y;
        }
    }
    curve->setData(x, y);
}

// Partition outlines take turns through a few well-separated colours.
QColor partitionColor(int index)
{
    static const Qt::GlobalColor colors[] = { Qt::red, Qt::blue, Qt::darkGreen, Qt::magenta,
        Qt::darkCyan, Qt::darkYellow, Qt::darkRed, Qt::darkBlue };
    return colors[index % int(sizeof colors / sizeof colors[0])];
}

} // namespace

ChartViewDrawing::ChartViewDrawing(
    ProjectManagement *project, Tvl::View::View2D *plot, Tvl::Util::InspectionArea *area)
    : QObject(plot)
    , m_cursorMarker(std::make_unique<Tvl::View::QCustomPlotMarker>())
    , m_project(project)
    , m_plot(plot)
    , m_inspectionArea(area)
{
    m_inspectionAreaAddIn = new InspectionAreaAddIn;
    m_plot->addAddIn(m_inspectionAreaAddIn);
    m_selectedAreaAddIn = new SelectedAreaAddIn;
    m_plot->addAddIn(m_selectedAreaAddIn);
    m_cursorMarker->attachTo(m_plot);
    m_plot->setBackground(Qt::NoBrush);
    connect(m_plot, &Tvl::View::View2D::OnSelectionChanged, this,
        &ChartViewDrawing::onViewSelectionChanged);
    connect(m_selectedAreaAddIn, &SelectedAreaAddIn::OnAreaUpdated, this,
        &ChartViewDrawing::onAreaUpdated);
    connect(m_plot, &Tvl::View::View2D::OnAreaSelectionChanged, this,
        &ChartViewDrawing::onViewAreaSelectionChanged);
}

ChartViewDrawing::~ChartViewDrawing()
{
    // The marker is the plot's child; it goes with the plot when that goes first.
    m_cursorMarker.release();
}

void ChartViewDrawing::applyViewSettings(const Tvl::Grid::ViewProperties &properties,
    const Tvl::Sweldra::GlobalColorProperties &colors)
{
    m_gridViewProperties = properties;
    m_viewColors = colors;
    m_cursorMarker->setPen(pen(colors.InspectionAreaColor, 4.0, Qt::SolidLine));
    m_selectedAreaAddIn->setAreaColor(colors.SelectedAreaColor);
}

void ChartViewDrawing::clearAll()
{
    m_plot->clearAll();
    m_boundaryCurve = nullptr;
    m_partitionCurves.clear();
    m_gridFeatureCurves.clear();
    m_gridHoleCurves.clear();
    m_validationRectangleCurves.clear();
    m_selectedAreaCurves.clear();
    m_cursorMarker->hideMarker();
}

void ChartViewDrawing::setupPlot()
{
    m_plot->setAxisColor(Qt::transparent);
    m_plot->xAxis->grid()->setVisible(false);
    m_plot->yAxis->grid()->setVisible(false);
    m_plot->xAxis->setTicks(false);
    m_plot->xAxis->setTickLabels(false);
    if (QCPAxisRect *rect = m_plot->axisRect()) {
        rect->setAutoMargins(QCP::msNone);
        rect->setMargins(QMargins(0, 0, 0, 0));
    }
    if (!m_plot->layer(QStringLiteral("TopLayer")))
        m_plot->QCustomPlot::addLayer(QStringLiteral("TopLayer"), m_plot->currentLayer(), QCustomPlot::limAbove);
    if (!m_plot->layer(QStringLiteral("AddInLayer")))
        m_plot->QCustomPlot::addLayer(
            QStringLiteral("AddInLayer"), m_plot->currentLayer(), QCustomPlot::limAbove);
    if (!m_plot->layer(QStringLiteral("BottomLayer")))
        m_plot->QCustomPlot::addLayer(
            QStringLiteral("BottomLayer"), m_plot->currentLayer(), QCustomPlot::limBelow);
}

void ChartViewDrawing::redrawAll(bool zoomAll)
{
    clearAll();
    setupPlot();
    drawPartitions();
    drawSelectedAreas(true);
    drawSurveyBoundary();
    drawGridFeatureMarkers();
    drawGridHoles(false);
    drawValidationRectangles();
    if (zoomAll)
        m_plot->zoomAllWithMargin(0);
    m_cursorMarker->hideMarker();
    updateInspectionArea(false);
}

void ChartViewDrawing::deselectPlottables()
{
    bool any = false;
    for (int i = 0; i < m_plot->plottableCount(); ++i) {
        QCPAbstractPlottable *plottable = m_plot->plottable(i);
        if (plottable->selected()) {
            plottable->setSelection(QCPDataSelection());
            any = true;
        }
    }
    if (any)
        m_plot->replot(QCustomPlot::rpRefreshHint);
}

void ChartViewDrawing::removeCurves(QVector<QCPCurve *> &curves)
{
    for (QCPCurve *curve : curves)
        m_plot->removePlottable(curve);
    curves.clear();
}

void ChartViewDrawing::drawSelectedAreas(bool syncAddIn)
{
    removeCurves(m_selectedAreaCurves);
    const int32_t current = m_project->currentSelectedAreaId();
    const QColor color = m_viewColors.SelectedAreaColor;
    for (const sSelectedArea &area : m_project->selectedAreas().entries()) {
        if (!area.selected && area.id != current)
            continue;
        auto *curve = new QCPCurve(m_plot->xAxis, m_plot->yAxis);
        curve->setLineStyle(QCPCurve::lsLine);
        curve->setSelectable(QCP::stWhole);
        curve->setPen(pen(color, 1.0, Qt::DashLine));
        curve->selectionDecorator()->setPen(pen(color, 3.0, Qt::SolidLine));
        curve->setBrush(withAlpha(color, 20));
        curve->selectionDecorator()->setBrush(withAlpha(color, 20));
        curve->setLayer(QStringLiteral("TopLayer"));
        setClosedData(curve, area.line);
        curve->setName(area.name + QStringLiteral("(%1),%2").arg(area.id).arg(area.line.count())
            + tr(" points"));
        curve->setProperty("TVL_ID", area.id);
        curve->setProperty("TVL_TYPE", 3);
        if (area.id == current)
            curve->setSelection(QCPDataSelection(curve->data()->dataRange()));
        m_selectedAreaCurves << curve;
    }
    if (syncAddIn)
        m_selectedAreaAddIn->SetSelectedArea(m_project->selectedAreas().findById(current));
}

void ChartViewDrawing::drawSurveyBoundary()
{
    if (m_boundaryCurve) {
        m_plot->removePlottable(m_boundaryCurve);
        m_boundaryCurve = nullptr;
    }
    const int32_t id = m_project->surveyBoundaryId();
    const sSelectedArea *boundary = id != 0 ? m_project->selectedAreas().findById(id) : nullptr;
    if (!boundary)
        return;
    const QColor color = m_viewColors.SelectedAreaColor;
    m_boundaryCurve = new QCPCurve(m_plot->xAxis, m_plot->yAxis);
    m_boundaryCurve->setLineStyle(QCPCurve::lsLine);
    m_boundaryCurve->setSelectable(QCP::stWhole);
    m_boundaryCurve->setProperty("TVL_TYPE", 5);
    m_boundaryCurve->setPen(pen(color, 3.0, Qt::DotLine));
    m_boundaryCurve->selectionDecorator()->setPen(pen(color, 5.0, Qt::DotLine));
    m_boundaryCurve->setBrush(withAlpha(color, 20));
    m_boundaryCurve->selectionDecorator()->setBrush(withAlpha(color, 20));
    m_boundaryCurve->setName(tr("Survey Boundary"));
    m_boundaryCurve->setLayer(QStringLiteral("TopLayer"));
    setClosedData(m_boundaryCurve, boundary->line);
}

void ChartViewDrawing::styleValidationCurve(QCPCurve *curve, int index) const
{
    const ValidationRectangleContainer &container = m_project->validationRectangles();
    const ValidationRectangle &tile = container.rectangles()[static_cast<size_t>(index)];
    const QColor color = tile.isAccepted() ? QColor(Qt::green) : QColor(Qt::red);
    curve->setPen(pen(color, index == container.selectedIndex() ? 4.0 : 2.0, Qt::DashLine));
    curve->setBrush(withAlpha(color, 10));
}

void ChartViewDrawing::drawValidationRectangles()
{
    removeCurves(m_validationRectangleCurves);
    if (!m_gridViewProperties.drawValidationRectangles)
        return;
    const ValidationRectangleContainer &container = m_project->validationRectangles();
    for (size_t i = 0; i < container.rectangles().size(); ++i) {
        const ValidationRectangle &tile = container.rectangles()[i];
        auto *curve = new QCPCurve(m_plot->xAxis, m_plot->yAxis);
        curve->setLineStyle(QCPCurve::lsLine);
        curve->setSelectable(QCP::stWhole);
        styleValidationCurve(curve, static_cast<int>(i));
        curve->setLayer(QStringLiteral("TopLayer"));
        setClosedData(curve, tile.area().toPolyLine());
        curve->setName(QStringLiteral("ValRect[%1,%2] Points: %3, Mean Height:%4")
                           .arg(tile.col())
                           .arg(tile.row())
                           .arg(tile.pointCount())
                           .arg(tile.meanHeight(), 0, 'f', 2));
        m_validationRectangleCurves << curve;
    }
}

void ChartViewDrawing::updateValidationRectangleStyles()
{
    const size_t count = m_project->validationRectangles().rectangles().size();
    if (static_cast<size_t>(m_validationRectangleCurves.size()) != count)
        return;
    for (int i = 0; i < m_validationRectangleCurves.size(); ++i)
        styleValidationCurve(m_validationRectangleCurves[i], i);
    m_plot->replot(QCustomPlot::rpRefreshHint);
}

void ChartViewDrawing::setGridFeatureMarkers(const GridFeatureResult &markers, bool combineAdjacent)
{
    m_gridFeatures = markers;
    m_combineAdjacentFeatures = combineAdjacent;
    drawGridFeatureMarkers();
}

void ChartViewDrawing::drawGridFeatureMarkers()
{
    removeCurves(m_gridFeatureCurves);
    if (!problemAreasShown)
        return;
    for (const std::vector<GridFeatureMarker> &condition : m_gridFeatures) {
        for (const GridFeatureMarker &marker : condition) {
            auto *curve = new QCPCurve(m_plot->xAxis, m_plot->yAxis);
            curve->setLineStyle(QCPCurve::lsLine);
            curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, marker.color,
                withAlpha(marker.color, 15), 30.0));
            curve->setPen(pen(marker.color, 5.0, Qt::NoPen));
            curve->selectionDecorator()->setPen(pen(Qt::blue, 8.0, Qt::DashLine));
            curve->setSelectable(QCP::stWhole);
            curve->setLayer(QStringLiteral("TopLayer"));
            curve->setName(marker.name);
            QVector<double> x;
            QVector<double> y;
            if (m_combineAdjacentFeatures) {
                x << marker.medianCell.x;
                y << marker.medianCell.y;
            } else {
                for (const Tvl::Math::Point3D &cell : marker.cells.points()) {
                    x << cell.x;
                    y << cell.y;
                }
            }
            curve->setData(x, y);
            m_gridFeatureCurves << curve;
        }
    }
}

void ChartViewDrawing::drawGridHoles(bool replot)
{
    removeCurves(m_gridHoleCurves);
    if (gridHolesShown && m_gridHoles) {
        const Tvl::Grid::Grid &grid = m_project->getGrid();
        const int32_t side = grid.cellsPerPartition();
        const QColor color = m_viewColors.HoleColor;
        for (const Tvl::Grid::HoleList::Hole &hole : m_gridHoles->holes) {
            auto *curve = new QCPCurve(m_plot->xAxis, m_plot->yAxis);
            curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, color, 8.0));
            curve->setLineStyle(QCPCurve::lsLine);
            curve->setSelectable(QCP::stWhole);
            curve->setPen(pen(color, 1.0, Qt::SolidLine));
            curve->selectionDecorator()->setPen(pen(color, 8.0, Qt::SolidLine));
            curve->setLayer(QStringLiteral("BottomLayer"));
            curve->setName(tr("Grid Hole ") + QString::number(hole.id) + QStringLiteral(" - ")
                + QString::number(hole.cells.size()) + tr(" cells"));
            curve->setProperty("TVL_ID", hole.id);
            curve->setProperty("TVL_TYPE", 4);
            QVector<double> x;
            QVector<double> y;
            for (const Tvl::Grid::HoleList::HoleCell &cell : hole.cells) {
                const Point3D centre = grid.cellCentre(cell.partitionColumn * side + cell.cellColumn,
                    cell.partitionRow * side + cell.cellRow);
                x << centre.x;
                y << centre.y;
            }
            curve->setData(x, y);
            m_gridHoleCurves << curve;
        }
    }
    if (replot)
        m_plot->replot(QCustomPlot::rpRefreshHint);
}

void ChartViewDrawing::drawPartitions()
{
    removeCurves(m_partitionCurves);
    if (!m_gridViewProperties.drawPartBounds)
        return;
    Tvl::Grid::PartitionIteratorAll partitions(m_project->getGrid(), 0);
    int i = 0;
    while (Tvl::Grid::Partition *partition = partitions.next()) {
        const Tvl::Math::Rect2D r = partition->extent();
        auto *curve = new QCPCurve(m_plot->xAxis, m_plot->yAxis);
        curve->setLineStyle(QCPCurve::lsLine);
        curve->setSelectable(QCP::stNone);
        curve->setPen(QPen(partitionColor(i), 1));
        curve->setName(QStringLiteral("Partition"));
        curve->setLayer(QStringLiteral("TopLayer"));
        curve->setData(QVector<double>({ r.left, r.right, r.right, r.left, r.left }),
            QVector<double>({ r.top, r.top, r.bottom, r.bottom, r.top }));
        m_partitionCurves << curve;
        ++i;
    }
}

void ChartViewDrawing::highlightSelectedArea(int id)
{
    m_selectedAreaAddIn->SetSelectedArea(m_project->selectedAreas().findById(id));
}

void ChartViewDrawing::highlightPanSelectedArea(const sSelectedArea *area)
{
    m_selectedAreaAddIn->SetSelectedArea(area);
    if (area)
        m_selectedAreaAddIn->centerOn();
}

void ChartViewDrawing::updateInspectionArea(bool keepGeometry)
{
    if (!m_inspectionArea)
        return;
    m_inspectionAreaAddIn->SetInspectionArea(*m_inspectionArea, m_inspectionArea->isShown());
    m_inspectionAreaAddIn->setAppearance(
        keepGeometry, m_project->isFilterPreviewActive(), m_viewColors.InspectionAreaColor);
}

void ChartViewDrawing::showCursor(const Tvl::Data::PingBeam *footPrint, double offset)
{
    if (offset == DBL_MAX) {
        m_cursorMarker->hideMarker();
        return;
    }
    if (footPrint) {
        m_cursorMarker->setType(Tvl::View::QCustomPlotMarker::Plus, 12);
        m_cursorMarker->setPosition(true, footPrint->easting, footPrint->northing);
        return;
    }
    if (!m_inspectionArea)
        return;
    const Point3D p = m_inspectionArea->pointAtProfileDistance(offset);
    m_cursorMarker->setType(Tvl::View::QCustomPlotMarker::Diamond, 12);
    m_cursorMarker->setPosition(true, p.x, p.y);
}

void ChartViewDrawing::onViewSelectionChanged(int nType, QString, int nID)
{
    if (nID != -1 && nType == 3)
        m_selectedAreaAddIn->SetSelectedArea(m_project->selectedAreas().findById(nID));
}

void ChartViewDrawing::onAreaUpdated(sSelectedArea area)
{
    const sSelectedArea *entry = m_project->selectedAreas().findById(area.id);
    if (!entry)
        return;
    m_project->updateSelectedArea(area);
    drawSelectedAreas(m_project->selectedAreas().findById(area.id)->selected);
    drawSurveyBoundary();
    m_plot->replot(QCustomPlot::rpRefreshHint);
}

void ChartViewDrawing::onViewAreaSelectionChanged(PolyLine3D selection, bool bRightMouseButton)
{
    if (!bRightMouseButton || !InspectionAreaAddIn::isHoldModifierPressed()
        || selection.count() <= 3 || !m_inspectionArea) {
        emit onAreaSelectionChangedRelayed(selection, bRightMouseButton);
        return;
    }
    double cx = 0.0, cy = 0.0, width = 0.0, length = 0.0, heading = 0.0;
    if (!selection.rectangleParameters(cx, cy, width, length, heading))
        return;
    Tvl::Util::InspectionArea area = *m_inspectionArea;
    area.setArea(cx, cy, width, length, false, true);
    if (area.autoAzimuth())
        area.setHeading(heading);
    m_inspectionAreaAddIn->SetInspectionAreaAndHold(area);
}
