#pragma once

#include <QObject>

class QMouseEvent;
class QPaintEvent;

namespace Tvl::View {

class TvlPlot;

// A mouse and paint extension of an axis plot; the plot adopts it and offers it mouse events
// before its layers.
class TvlPlotAddIn : public QObject
{
    Q_OBJECT

public:
    TvlPlotAddIn();
    ~TvlPlotAddIn() override;

    virtual void refresh() = 0;
    virtual void clear() = 0;
    virtual void prepare() = 0;
    virtual void finish() = 0;
    // Shows or hides the add-in's plot items.
    virtual void setVisible(bool visible) = 0;
    // Accepting the event ends the dispatch.
    virtual void mousePressEvent(QMouseEvent *event);
    virtual void mouseMoveEvent(QMouseEvent *event);
    virtual void mouseReleaseEvent(QMouseEvent *event);
    virtual void mouseDoubleClickEvent(QMouseEvent *event);
    virtual void paint(QPaintEvent *event);
    virtual void setActive(bool active) { m_active = active; }

    bool isActive() const { return m_active; }
    TvlPlot *plot() const { return m_plot; }
    void setPlot(TvlPlot *plot) { m_plot = plot; }

protected:
    TvlPlot *m_plot = nullptr;
    bool m_active = true;
};

} // namespace Tvl::View
