#pragma once

#include "math/Point3D.h"
#include "math/PolyLine3D.h"
#include "view/SelectionTool.h"
#include "view/TvlPlot.h"

namespace Tvl::View {

// The north-up plan view of editor pages and dialogs: easting/northing axes, numbered
// interaction modes, area and measuring selections with either mouse button, and reports of
// picked plottables and of mouse positions in map coordinates.
class View2D : public TvlPlot
{
    Q_OBJECT

public:
    explicit View2D(QWidget *parent = nullptr);
    ~View2D() override;

    // Modes 0..5 set interactions, cursor and the left-button tool; others change nothing
    // but are stored. Secondary 3 draws centred rectangles, 5 lines, anything else nothing.
    virtual void setInteractionMode(int mode, int secondaryMode);
    int interactionMode() const { return m_interactionMode; }
    SelectionTool &primaryTool() { return m_primaryTool; }
    SelectionTool &secondaryTool() { return m_secondaryTool; }

signals:
    void OnMouseMove(QPointF Coordinates);
    void OnLeftMouseButtonUp(QPointF Coordinates);
    void OnRightMouseButtonUp(QPointF Coordinates, QPoint ScreenCoordinates);
    void OnSelectionChanged(int nType, QString sNameObject, int nID);
    void OnAreaSelectionChanged(Tvl::Math::PolyLine3D Selection, bool bRightMouseButton);
    void OnAreaSelectionStarted(Tvl::Math::Point3D pt, bool bRightMouseButton);

private slots:
    void OnSelectionStarted(Tvl::Math::Point3D pt);
    void OnSelectionRecieved(Tvl::Math::PolyLine3D Selection, Tvl::View::SelectionTool::eMode mode);
    void OnSelectionChangedByUser();
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void setViewInteractions(bool bRangeDrag, bool bRangeZoom, bool bSelectPlottables);

private:
    int m_interactionMode = 2;
    int m_secondaryMode = 3;
    // Destroyed before the primary one.
    SelectionTool m_primaryTool;
    SelectionTool m_secondaryTool;
};

} // namespace Tvl::View
