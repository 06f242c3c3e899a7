#pragma once

#include "math/OrientedBox2D.h"
#include "util/InspectionArea.h"
#include "view/TvlPlotAddIn.h"

#include <QColor>
#include <QPointer>

class QCPCurve;
class QCPItemLine;
class QCPItemText;

// The chart view's inspection area with its current slice: moved by its border band, resized
// by its corners and turned by the handle in the middle of its front edge. It keeps nothing:
// a finished change is reported and the owner takes it over. With Shift or Ctrl held at the
// release the change stays on screen, unreported, until the key is let go.
class InspectionAreaAddIn : public Tvl::View::TvlPlotAddIn
{
    Q_OBJECT

public:
    enum Drag { DragNone = 0, DragMove = 1, DragResize = 2, DragRotate = 3 };
    // Hover states; 10 - i for corner i.
    enum Hover { HoverNone = 0, HoverRotate = 1, HoverBorder = 2 };

    InspectionAreaAddIn();
    ~InspectionAreaAddIn() override;

    void refresh() override;
    void clear() override;
    void prepare() override { }
    void finish() override { }
    void setVisible(bool visible) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

    // margin: a fraction of the area's size.
    void zoomTo(double margin);
    void centerOn();
    void setAppearance(bool keepGeometry, bool filterPreview, const QColor &color);
    static bool isHoldModifierPressed();

    int hoverState() const { return m_hover; }
    int dragState() const { return m_drag; }
    bool isHeld() const { return m_hold; }
    // The centre read-out as last drawn; empty before the first highlighted redraw.
    QString readoutText() const;
    // Degrees snapped to the nearest quarter within 3 degrees.
    static double snapHeading(double heading);

public slots:
    void SetInspectionArea(Tvl::Util::InspectionArea area, bool bShow);
    void SetInspectionAreaAndHold(Tvl::Util::InspectionArea area);
    Tvl::Util::InspectionArea GetInpectionArea() const { return m_current; }

signals:
    void OnInspectionAreaUpdated(Tvl::Util::InspectionArea area);
    void OnInspectionAreaReposition(bool bFinished);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateHitRects();
    void hitTest(const QPoint &pos);
    void updateCursor(int hover);
    bool areaChanged() const;
    bool scaleChanged();
    bool finishDrag(bool held);
    void endOfHold();
    void restoreCursor();
    void redraw(bool highlight, bool keepGeometry);
    bool createItems();
    Tvl::Math::Point3D oppositeCorner() const;
    QPointF toPlot(const QPoint &pos) const;

    Tvl::Util::InspectionArea m_current;
    Tvl::Util::InspectionArea m_backup;
    bool m_show = false;
    bool m_highlight = false;
    bool m_showFilterPreview = false;
    bool m_hold = false;
    int m_drag = DragNone;
    int m_hover = HoverNone;
    QPointF m_pressPosition;
    double m_cornerAzimuth = 0.0;
    Tvl::Math::OrientedBox2D m_outer;
    Tvl::Math::OrientedBox2D m_inner;
    double m_scaleX = 0.0;
    double m_scaleY = 0.0;
    Qt::CursorShape m_savedCursor = Qt::ArrowCursor;
    QColor m_color;
    // Owned by the plot.
    QPointer<QCPCurve> m_slice;
    QPointer<QCPCurve> m_area;
    QPointer<QCPItemLine> m_arrow;
    QPointer<QCPCurve> m_rotationMarker;
    QPointer<QCPItemText> m_previewLabel1;
    QPointer<QCPItemText> m_previewLabel2;
    QPointer<QCPItemText> m_readout;
};
