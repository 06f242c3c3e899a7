#pragma once

#include "math/Point3D.h"
#include "math/PolyLine3D.h"
#include "view/SelectionTool.h"
#include "view/TvlPlotNew.h"

#include <QPoint>
#include <QPointF>
#include <QString>

namespace Tvl::View {

// The plan view of the chart displays: two selection tools (the secondary on
// the right button), interaction modes and the mouse signals.
class View2DNew : public TvlPlotNew
{
    Q_OBJECT

public:
    explicit View2DNew(QWidget *parent = nullptr);
    ~View2DNew() override;

    virtual void setInteractionMode(int mode, int secondaryMode);
    int interactionMode() const { return m_interactionMode; }
    SelectionTool &primaryTool() { return *m_primaryTool; }
    SelectionTool &secondaryTool() { return *m_secondaryTool; }

signals:
    void OnMouseMove(QPointF Coordinates);
    void OnLeftMouseButtonUp(QPointF Coordinates);
    void OnRightMouseButtonUp(QPointF Coordinates, QPoint ScreenCoordinates);
    void OnSelectionChanged(int nType, QString sNameObject, int value);
    void OnAreaSelectionChanged(Tvl::Math::PolyLine3D Selection, bool bRightMouseButton);
    void OnAreaSelectionStarted(Tvl::Math::Point3D point, bool bRightMouseButton);

public slots:
    void OnSelectionStarted(Tvl::Math::Point3D pt);
    void OnSelectionRecieved(Tvl::Math::PolyLine3D selection, Tvl::View::SelectionTool::eMode mode);
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void setViewInteractions(bool bRangeDrag, bool bRangeZoom, bool bSelectPlottables);

private:
    SelectionTool *m_primaryTool;
    SelectionTool *m_secondaryTool;
    int m_interactionMode = 2;
    int m_secondaryMode = 3;
};

} // namespace Tvl::View
