#include "view/PlotRemoval.h"
#include "view/TvlPlot.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The legend as the user sees it: the names of its entries, cell by cell, and its size.
struct LegendShape
{
    std::vector<QString> cells;
    int rows = 0;
    int columns = 0;
    bool operator==(const LegendShape &other) const
    {
        return cells == other.cells && rows == other.rows && columns == other.columns;
    }
};

LegendShape shapeOf(QCustomPlot &plot)
{
    LegendShape shape;
    shape.rows = plot.legend->rowCount();
    shape.columns = plot.legend->columnCount();
    for (int i = 0; i < plot.legend->elementCount(); ++i) {
        auto *entry = qobject_cast<QCPPlottableLegendItem *>(plot.legend->elementAt(i));
        shape.cells.push_back(entry ? entry->plottable()->name() : QStringLiteral("-"));
    }
    return shape;
}

void fill(QCustomPlot &plot, int count, QCPLayoutGrid::FillOrder order, int wrap)
{
    plot.legend->setFillOrder(order);
    plot.legend->setWrap(wrap);
    for (int i = 0; i < count; ++i) {
        QCPAbstractPlottable *p = i % 2 == 0 ? static_cast<QCPAbstractPlottable *>(plot.addGraph())
                                             : new QCPCurve(plot.xAxis, plot.yAxis);
        p->setName(QStringLiteral("p%1").arg(i));
    }
}

} // namespace

// Removing some plottables at once leaves the plot and its legend as QCustomPlot's own removal
// of each leaves them, for both fill orders and with a wrap.
TEST(PlotRemovalTest, ManyAtOnceLeaveWhatOneByOneLeaves)
{
    struct Case
    {
        QCPLayoutGrid::FillOrder order;
        int wrap;
        std::vector<int> removed;
    };
    const std::vector<Case> cases {
        { QCPLayoutGrid::foRowsFirst, 0, { 0, 3, 4, 11 } },
        { QCPLayoutGrid::foColumnsFirst, 3, { 1, 2, 7 } },
        { QCPLayoutGrid::foRowsFirst, 4, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
        { QCPLayoutGrid::foColumnsFirst, 0, {} },
    };
    for (const Case &c : cases) {
        QCustomPlot own;
        QCustomPlot atOnce;
        fill(own, 12, c.order, c.wrap);
        fill(atOnce, 12, c.order, c.wrap);
        QList<QCPAbstractPlottable *> going;
        for (const int i : c.removed) {
            own.removePlottable(own.plottable(i - int(going.size())));
            going << atOnce.plottable(i);
        }
        Tvl::View::removePlottables(atOnce, going);
        EXPECT_TRUE(shapeOf(atOnce) == shapeOf(own)) << "case with " << c.removed.size();
        ASSERT_EQ(atOnce.plottableCount(), own.plottableCount());
        ASSERT_EQ(atOnce.graphCount(), own.graphCount());
        for (int i = 0; i < own.plottableCount(); ++i)
            EXPECT_EQ(atOnce.plottable(i)->name(), own.plottable(i)->name());
    }
}

// The plot's clear takes its plottables, their legend entries and its items.
TEST(PlotRemovalTest, ClearAllEmptiesThePlotAndItsLegend)
{
    Tvl::View::TvlPlot plot;
    fill(plot, 30, QCPLayoutGrid::foRowsFirst, 0);
    for (int i = 0; i < 5; ++i)
        new QCPItemLine(&plot);
    ASSERT_EQ(plot.legend->itemCount(), 30);
    plot.clearAll();
    EXPECT_EQ(plot.plottableCount(), 0);
    EXPECT_EQ(plot.graphCount(), 0);
    EXPECT_EQ(plot.itemCount(), 0);
    EXPECT_EQ(plot.legend->itemCount(), 0);
    EXPECT_EQ(plot.legend->rowCount(), 0);
}
