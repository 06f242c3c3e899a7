#pragma once

#include <QPen>
#include <QPointF>
#include <QWidget>

namespace Tvl::View {

// A transparent widget over a plot of the plotting library that marks one position or a
// segment, outlined in the inverse colour so that it shows on any background.
class QCustomPlotMarker : public QWidget
{
    Q_OBJECT

public:
    enum Type
    {
        VerticalLine = 0,
        Plus = 1,
        Diamond = 2,
        Segment = 3,
        Cross = 4
    };

    explicit QCustomPlotMarker(QWidget *plot = nullptr);
    ~QCustomPlotMarker() override;

    void attachTo(QWidget *plot);
    void setType(int type, int size);
    void setPen(const QPen &pen);
    void setPosition(bool show, double x, double y);
    void setPosition(bool show, double x1, double y1, double x2, double y2);
    // Repaint only when the state changes.
    void showMarker();
    void hideMarker();

    bool isShown() const { return m_bShow; }
    int repaintRequests() const { return m_repaints; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void requestRepaint();

    int m_nType = 0;
    int m_nSize = 0;
    QPen m_pen { Qt::black, 1 };
    bool m_bShow = false;
    QPointF m_pt1;
    QPointF m_pt2;
    int m_repaints = 0;
};

} // namespace Tvl::View
