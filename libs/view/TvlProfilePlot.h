#pragma once

#include "math/PolyLine3D.h"
#include "view/SelectionTool.h"
#include "view/TvlPlot.h"

namespace Tvl::View {

// The axis plot of profiles and slices: free aspect, drag and wheel zoom, and one selection
// tool whose results it passes on.
class TvlProfilePlot : public TvlPlot
{
    Q_OBJECT

public:
    explicit TvlProfilePlot(QWidget *parent = nullptr);
    ~TvlProfilePlot() override;

    virtual void setInteractionMode(int mode);
    int interactionMode() const { return m_tool->mode(); }
    QPen selectionPen() const { return m_tool->pen(); }
    void setSelectionPen(const QPen &pen) { m_tool->setPen(pen); }
    SelectionTool &selectionTool() { return *m_tool; }

signals:
    void OnSelectionStarted();
    void OnMouseMove(QPointF position);
    void OnSelected(Tvl::Math::PolyLine3D Selection, Tvl::View::SelectionTool::eMode mode);
    void OnRightMouseButtonUp(QPointF position, QPoint ScreenCoordinates);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    SelectionTool *m_tool;
};

} // namespace Tvl::View
