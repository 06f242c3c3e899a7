#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

#include <utility>
#include <vector>

class QCPAbstractItem;
class QCustomPlot;

namespace Tvl::View {
class TvlPlot;
}

namespace Blocking {

// The lower and upper limit of one blocking drawn over a swath plot (across distance on x,
// height on y), measured from a reference point. The plot owns the two items.
class BlockLimitPair
{
public:
    using Items = std::pair<QCPAbstractItem *, QCPAbstractItem *>;

    virtual ~BlockLimitPair();

    virtual int parameter() const = 0;
    virtual QString displayName() const = 0;
    // Sets min and/or max from the mouse; with Shift or Control the band moves (kind rules).
    virtual void drag(const QPointF &reference, const QPointF &mouse, double savedMin,
        double savedMax, bool upper, bool shift, bool ctrl)
        = 0;
    virtual Items createItems(QCustomPlot *plot, int penWidth) = 0;
    // Places, highlights and colours both items; nothing without them.
    void updateItems(const QPointF &reference, bool lowerHot, bool upperHot, bool shift,
        bool ctrl, Tvl::View::TvlPlot *plot);
    // The plot has deleted the items already.
    void forgetItems() { m_items = {nullptr, nullptr}; }
    virtual Qt::CursorShape cursorShape() const = 0;

    const Items &items() const { return m_items; }

    std::vector<int> tags;
    QString name;
    double min = 0.0;
    double max = 0.0;
    QColor colour = Qt::black;

protected:
    BlockLimitPair(double initialMin, double initialMax);

    // Depth, across track and slant range: the dragged limit becomes v, or the band moves.
    void linearDrag(double v, double savedMin, double savedMax, bool upper, bool shift, bool ctrl);
    template <class Item> Items createItemsOf(QCustomPlot *plot, int penWidth);
    // Lines whose positions use these coordinate types (QCPItemPosition's) for x and y.
    Items createLines(QCustomPlot *plot, int penWidth, int typeX, int typeY);
    // Puts one item at one limit.
    virtual void placeItem(QCPAbstractItem *item, const QPointF &reference, double limit,
        Tvl::View::TvlPlot *plot)
        = 0;
    // Selection by hover (Shift or Control selects both) and the pair's colour on every pen.
    void highlightAndColour(bool lowerHot, bool upperHot, bool shift, bool ctrl);

    Items m_items {nullptr, nullptr};
};

} // namespace Blocking
