#include "view/View2DNew.h"

#include "view/MeasureLine.h"

#include <QMouseEvent>

namespace Tvl::View {

namespace {
void setUpTool(SelectionTool &tool, int drawButton, int finishButton, int minSize)
{
    tool.setButtons(drawButton, finishButton);
    tool.setPen(QPen(QBrush(Qt::black), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    tool.m_nMinSize = minSize;
}
} // namespace

View2DNew::View2DNew(QWidget *parent)
    : TvlPlotNew(parent)
    , m_primaryTool(new SelectionTool(this))
    , m_secondaryTool(new SelectionTool(this))
{
    setUpTool(*m_primaryTool, Qt::LeftButton, Qt::RightButton, 1);
    setUpTool(*m_secondaryTool, Qt::RightButton, Qt::RightButton, 10);
    for (SelectionTool *tool : { m_primaryTool, m_secondaryTool }) {
        connect(tool, &SelectionTool::OnSelection, this, &View2DNew::OnSelectionRecieved);
        connect(tool, &SelectionTool::OnStartSelection, this, &View2DNew::OnSelectionStarted);
    }
    setInteractionMode(2, 3);
}

View2DNew::~View2DNew() = default;

void View2DNew::setInteractionMode(int mode, int secondaryMode)
{
    switch (mode) {
    case 0:
    case 1:
    case 2:
        setCursor(Qt::ArrowCursor);
        m_primaryTool->setMode(SelectionTool::eNone);
        break;
    case 3:
        setCursor(Qt::CrossCursor);
        m_primaryTool->setMode(SelectionTool::ePolygon);
        break;
    case 4:
        setCursor(Qt::PointingHandCursor);
        m_primaryTool->setMode(SelectionTool::eLine);
        m_primaryTool->m_nFlags = MeasureLine::ShowRangeAzimuth;
        break;
    case 5:
        setCursor(Qt::CrossCursor);
        m_primaryTool->setMode(SelectionTool::ePolyLine);
        break;
    default:
        break;
    }
    if (secondaryMode == 3) {
        m_secondaryTool->setMode(SelectionTool::eRectangleCentred);
    } else if (secondaryMode == 5) {
        m_secondaryTool->setMode(SelectionTool::eLine);
        m_secondaryTool->m_nFlags = MeasureLine::NoRangeCircle;
    } else {
        m_secondaryTool->setMode(SelectionTool::eNone);
    }
    m_interactionMode = mode;
}

void View2DNew::OnSelectionStarted(Math::Point3D pt)
{
    emit OnAreaSelectionStarted(pt, sender() == m_secondaryTool);
}

void View2DNew::OnSelectionRecieved(Math::PolyLine3D selection, SelectionTool::eMode)
{
    emit OnAreaSelectionChanged(selection, sender() == m_secondaryTool);
}

void View2DNew::mouseMoveEvent(QMouseEvent *event)
{
    TvlPlotNew::mouseMoveEvent(event);
    if (event->isAccepted())
        return;
    emit OnMouseMove(pixelToCoord(event->localPos()));
}

void View2DNew::mouseReleaseEvent(QMouseEvent *event)
{
    event->setAccepted(false);
    TvlPlotNew::mouseReleaseEvent(event);
    if (event->isAccepted())
        return;
    if (event->button() == Qt::LeftButton)
        emit OnLeftMouseButtonUp(pixelToCoord(event->localPos()));
    else if (event->button() == Qt::RightButton)
        emit OnRightMouseButtonUp(pixelToCoord(event->localPos()), event->pos());
    event->accept();
}

void View2DNew::setViewInteractions(bool, bool, bool) { }

} // namespace Tvl::View
