/*
 * Holds the state and steps shared by the limit kinds. createItemsOf builds two plot items and
 * keeps them in m_items, drag changes min and max, and updateItems carries those values to the
 * items through the subclass's placeItem. The pair keeps plain pointers, so forgetItems has to
 * follow once the plot has deleted the items.
 */
#include "displays/pingresult/BlockLimitPair.h"

#include <qcustomplot.h>

namespace Blocking {

namespace {

constexpr const char *addInLayer = "AddInLayer";

// Reads each pen back before recolouring it, so the width and dotted style set at creation
// survive.
template <class Item> void colourItem(Item *item, const QColor &colour)
{
    QPen pen = item->pen();
    pen.setColor(colour);
    item->setPen(pen);
    QPen selected = item->selectedPen();
    selected.setColor(colour);
    item->setSelectedPen(selected);
}

// The pens belong to the concrete item classes, hence the casts. An item of another class keeps
// its colour, so a new item type needs a branch here.
void colourAny(QCPAbstractItem *item, const QColor &colour)
{
    if (auto *line = qobject_cast<QCPItemLine *>(item))
        colourItem(line, colour);
    else if (auto *ellipse = qobject_cast<QCPItemEllipse *>(item))
        colourItem(ellipse, colour);
}

} // namespace

BlockLimitPair::BlockLimitPair(double initialMin, double initialMax)
    : min(initialMin)
    , max(initialMax)
{
}

BlockLimitPair::~BlockLimitPair() = default;

void BlockLimitPair::linearDrag(
    double v, double savedMin, double savedMax, bool upper, bool shift, bool ctrl)
{
    if (!shift && !ctrl) {
        (upper ? max : min) = v;
        return;
    }
    // The shift is taken from the saved limits, not the current ones, so repeated calls during one
    // drag do not add up. Saved 2 to 8 with the upper limit at 11 gives 5 to 11.
    const double d = v - (upper ? savedMax : savedMin);
    min = savedMin + d;
    max = savedMax + d;
}

template <class Item> BlockLimitPair::Items BlockLimitPair::createItemsOf(QCustomPlot *plot, int penWidth)
{
    QPen pen(QBrush(colour), penWidth, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
    QPen selected = pen;
    selected.setWidth(penWidth * 2);
    Item *made[2];
    for (Item *&item : made) {
        item = new Item(plot);
        // Clicks cannot select the item; its selected state is left to highlightAndColour, which
        // uses it to show hovering.
        item->setSelectable(false);
        item->setSelected(false);
        if (QCPLayer *layer = plot->layer(QString::fromLatin1(addInLayer)))
            item->setLayer(layer);
        item->setPen(pen);
        item->setSelectedPen(selected);
    }
    m_items = {made[0], made[1]};
    return m_items;
}

// The template's body is visible in this file only, so each item type used by a subclass in
// another file must be instantiated here.
template BlockLimitPair::Items BlockLimitPair::createItemsOf<QCPItemLine>(QCustomPlot *, int);

BlockLimitPair::Items BlockLimitPair::createLines(QCustomPlot *plot, int penWidth, int typeX, int typeY)
{
    createItemsOf<QCPItemLine>(plot, penWidth);
    for (QCPAbstractItem *item : {m_items.first, m_items.second}) {
        auto *line = static_cast<QCPItemLine *>(item);
        for (QCPItemPosition *p : {line->start, line->end}) {
            p->setTypeX(QCPItemPosition::PositionType(typeX));
            p->setTypeY(QCPItemPosition::PositionType(typeY));
        }
    }
    return m_items;
}

void BlockLimitPair::updateItems(const QPointF &reference, bool lowerHot, bool upperHot,
    bool shift, bool ctrl, Tvl::View::TvlPlot *plot)
{
    if (!m_items.first || !m_items.second)
        return;
    placeItem(m_items.first, reference, min, plot);
    placeItem(m_items.second, reference, max, plot);
    highlightAndColour(lowerHot, upperHot, shift, ctrl);
}
template BlockLimitPair::Items BlockLimitPair::createItemsOf<QCPItemEllipse>(QCustomPlot *, int);

// Needs both items to exist; updateItems checks that before calling.
void BlockLimitPair::highlightAndColour(bool lowerHot, bool upperHot, bool shift, bool ctrl)
{
    const bool both = shift || ctrl;
    m_items.first->setSelected(lowerHot || (upperHot && both));
    m_items.second->setSelected(upperHot || (lowerHot && both));
    colourAny(m_items.first, colour);
    colourAny(m_items.second, colour);
}

} // namespace Blocking
