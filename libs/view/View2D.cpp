#include "view/View2D.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

namespace Tvl::View {

View2D::View2D(QWidget *parent)
    : TvlPlot(parent)
    , m_primaryTool(this)
    , m_secondaryTool(this)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        m_pixelsPerMeter = screen->logicalDotsPerInch() / 0.0254;
    xAxis->setNumberFormat(QStringLiteral("f"));
    xAxis->setNumberPrecision(1);
    yAxis->setNumberFormat(QStringLiteral("f"));
    yAxis->setNumberPrecision(1);
    yAxis->setTickLabelRotation(90);
    xAxis2->setVisible(true);
    xAxis2->setTickLabels(false);
    yAxis2->setVisible(true);
    yAxis2->setTickLabels(false);

    const auto setUp = [this](SelectionTool &tool, int drawButton, int minSize) {
        tool.setButtons(drawButton, Qt::RightButton);
        tool.setPen(QPen(Qt::black, 2));
        tool.m_nMinSize = minSize;
        connect(&tool, &SelectionTool::OnSelection, this, &View2D::OnSelectionRecieved);
        connect(&tool, &SelectionTool::OnStartSelection, this, &View2D::OnSelectionStarted);
    };
    setUp(m_primaryTool, Qt::LeftButton, 1);
    setUp(m_secondaryTool, Qt::RightButton, 10);
    setInteractionMode(2, 3);
    connect(this, &QCustomPlot::selectionChangedByUser, this, &View2D::OnSelectionChangedByUser);
}

View2D::~View2D() = default;

void View2D::setInteractionMode(int mode, int secondaryMode)
{
    struct Row
    {
        bool drag;
        bool zoom;
        bool select;
        Qt::CursorShape cursor;
        SelectionTool::eMode tool;
    };
    static const Row rows[] = {
        { false, false, false, Qt::ArrowCursor, SelectionTool::eNone },
        { false, true, true, Qt::ArrowCursor, SelectionTool::eNone },
        { true, true, true, Qt::ArrowCursor, SelectionTool::eNone },
        { true, true, false, Qt::CrossCursor, SelectionTool::ePolygon },
        { true, true, false, Qt::PointingHandCursor, SelectionTool::eLine },
        { true, true, false, Qt::CrossCursor, SelectionTool::ePolyLine },
    };
    if (mode >= 0 && mode <= 5) {
        const Row &row = rows[mode];
        setViewInteractions(row.drag, row.zoom, row.select);
        setCursor(row.cursor);
        if (mode == 4)
            m_primaryTool.m_nFlags = 1;
        m_primaryTool.setMode(row.tool);
    }
    if (secondaryMode == 3) {
        m_secondaryTool.setMode(SelectionTool::eRectangleCentred);
    } else if (secondaryMode == 5) {
        m_secondaryTool.m_nFlags = 4;
        m_secondaryTool.setMode(SelectionTool::eLine);
    } else {
        m_secondaryTool.setMode(SelectionTool::eNone);
    }
    m_interactionMode = mode;
}

void View2D::setViewInteractions(bool bRangeDrag, bool bRangeZoom, bool bSelectPlottables)
{
    setInteraction(QCP::iRangeDrag, bRangeDrag);
    setInteraction(QCP::iRangeZoom, bRangeZoom);
    setInteraction(QCP::iSelectPlottables, bSelectPlottables);
}

void View2D::OnSelectionStarted(Math::Point3D pt)
{
    emit OnAreaSelectionStarted(pt, sender() == &m_secondaryTool);
}

void View2D::OnSelectionRecieved(Math::PolyLine3D Selection, SelectionTool::eMode)
{
    emit OnAreaSelectionChanged(Selection, sender() == &m_secondaryTool);
}

void View2D::OnSelectionChangedByUser()
{
    const QList<QCPAbstractPlottable *> picked = selectedPlottables();
    if (picked.isEmpty()) {
        emit OnSelectionChanged(-1, QString(), -1);
        return;
    }
    const QCPAbstractPlottable *first = picked.first();
    const QVariant type = first->property("TVL_TYPE");
    const QVariant id = first->property("TVL_ID");
    emit OnSelectionChanged(
        type.isValid() ? type.toInt() : -1, first->name(), id.isValid() ? id.toInt() : -1);
}

void View2D::mouseMoveEvent(QMouseEvent *event)
{
    TvlPlot::mouseMoveEvent(event);
    if (event->isAccepted())
        return;
    emit OnMouseMove(pixelToCoord(event->localPos()));
}

void View2D::mouseReleaseEvent(QMouseEvent *event)
{
    event->setAccepted(false);
    TvlPlot::mouseReleaseEvent(event);
    if (event->isAccepted())
        return;
    const QPointF coordinates = pixelToCoord(event->localPos());
    if (event->button() == Qt::LeftButton)
        emit OnLeftMouseButtonUp(coordinates);
    else if (event->button() == Qt::RightButton)
        emit OnRightMouseButtonUp(coordinates, event->pos());
    event->accept();
}

} // namespace Tvl::View
