#pragma once

#include "math/Point3D.h"
#include "math/PolyLine3D.h"

#include <QPen>
#include <QPointF>
#include <QVector>
#include <QWidget>

class QMouseEvent;

namespace Tvl::View {

// Draws a selection shape over a plot: a transparent child of the plot that
// takes the plot's mouse events and the application's key presses, and hands
// a finished shape out as a polyline in plot coordinates.
class SelectionTool : public QWidget
{
    Q_OBJECT

public:
    enum eMode
    {
        eNone = 0,
        eLasso = 1,
        ePolygon = 2,
        eRectangle = 3,
        eRectangleCentred = 4,
        eLine = 5,
        ePolyLine = 6,
        eFreehandLine = 7
    };
    Q_ENUM(eMode)

    explicit SelectionTool(QWidget *plot = nullptr);
    ~SelectionTool() override;

    void attachTo(QWidget *plot);
    void setMode(eMode mode);
    eMode mode() const { return m_nMode; }
    void setButtons(int drawButton, int finishButton);
    int drawButton() const { return m_nDrawButton; }
    int finishButton() const { return m_nFinishButton; }
    void setPen(const QPen &pen);
    QPen pen() const { return m_pen; }
    void setRotation(double degrees) { m_dRotation = degrees; }
    double rotation() const { return m_dRotation; }
    bool isSelecting() const { return !m_selection.isEmpty(); }
    // The unfinished shape.
    const Math::PolyLine3D &selection() const { return m_selection; }

    // Display flags of the measuring line (MeasureLine::Flag).
    int m_nFlags = 0;
    // Shapes smaller than this in pixels, in both directions, are dropped.
    int m_nMinSize = 5;

signals:
    void OnSelection(Tvl::Math::PolyLine3D Selection, Tvl::View::SelectionTool::eMode mode);
    void OnStartSelection(Tvl::Math::Point3D pt);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool keyPress(QEvent *event);
    bool mousePress(QMouseEvent *event);
    bool mouseMove(QMouseEvent *event);
    bool mouseRelease(QMouseEvent *event);
    bool mouseDoubleClick(QMouseEvent *event);
    void rebuildShape();
    bool tryFinish();
    void repaintParent();
    Math::Point3D toPlot(const QPointF &pixel) const;
    QPointF toPixel(const Math::Point3D &point) const;
    QVector<QPointF> shapeInPixels() const;
    void paintLineTexts(QPainter &painter, const QPointF &start, const QPointF &end) const;

    QPen m_pen;
    int m_nDrawButton = Qt::LeftButton;
    int m_nFinishButton = Qt::RightButton;
    bool m_bDrawing = false;
    eMode m_nMode = eNone;
    double m_dRotation = 0.0;
    Math::Point3D m_ptStart;
    Math::Point3D m_ptCurrent;
    Math::PolyLine3D m_selection;
    QVector<QPointF> m_screenPoints;
    bool m_bEmitting = false;
};

} // namespace Tvl::View
