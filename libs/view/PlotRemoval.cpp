#include "view/PlotRemoval.h"

#include <QSet>

namespace Tvl::View {

void removePlottables(QCustomPlot &plot, const QList<QCPAbstractPlottable *> &plottables)
{
    if (plottables.isEmpty())
        return;
    if (QCPLegend *legend = plot.legend) {
        const QSet<QCPAbstractPlottable *> going(plottables.begin(), plottables.end());
        bool removed = false;
        // removeAt empties the cell and leaves the other cells where they are.
        for (int i = 0; i < legend->elementCount(); ++i) {
            auto *entry = qobject_cast<QCPPlottableLegendItem *>(legend->elementAt(i));
            if (entry && going.contains(entry->plottable())) {
                legend->removeAt(i);
                removed = true;
            }
        }
        // The entries left close up in their order, as after each removal of the plot's own.
        if (removed)
            legend->setFillOrder(legend->fillOrder(), true);
    }
    for (QCPAbstractPlottable *plottable : plottables)
        plot.removePlottable(plottable);
}

void removeAllPlottables(QCustomPlot &plot)
{
    QList<QCPAbstractPlottable *> all;
    all.reserve(plot.plottableCount());
    for (int i = 0; i < plot.plottableCount(); ++i)
        all << plot.plottable(i);
    removePlottables(plot, all);
}

void removeAllItems(QCustomPlot &plot)
{
    while (plot.itemCount() > 0)
        plot.removeItem(0);
}

} // namespace Tvl::View
