#include "view/TvlProfilePlot.h"

#include <QMouseEvent>

namespace Tvl::View {

TvlProfilePlot::TvlProfilePlot(QWidget *parent)
    : TvlPlot(parent)
    , m_tool(new SelectionTool(this))
{
    m_equalAspect = false;
    setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    xAxis->setNumberFormat(QStringLiteral("f"));
    xAxis->setNumberPrecision(1);
    yAxis->setNumberFormat(QStringLiteral("f"));
    yAxis->setNumberPrecision(2);
    m_tool->setButtons(Qt::LeftButton, Qt::RightButton);
    m_tool->setMode(SelectionTool::eLasso);
    m_tool->m_nFlags = 6;
    connect(m_tool, &SelectionTool::OnSelection, this, &TvlProfilePlot::OnSelected);
    connect(m_tool, &SelectionTool::OnStartSelection, this,
        [this](Math::Point3D) { emit OnSelectionStarted(); });
}

TvlProfilePlot::~TvlProfilePlot() = default;

void TvlProfilePlot::setInteractionMode(int mode)
{
    m_tool->setMode(static_cast<SelectionTool::eMode>(mode));
}

void TvlProfilePlot::mouseMoveEvent(QMouseEvent *event)
{
    emit OnMouseMove(pixelToCoord(event->localPos()));
    TvlPlot::mouseMoveEvent(event);
}

void TvlProfilePlot::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        emit OnRightMouseButtonUp(pixelToCoord(event->localPos()), event->pos());
    TvlPlot::mouseReleaseEvent(event);
}

} // namespace Tvl::View
