#pragma once

#include <qcustomplot.h>

#include <QList>

namespace Tvl::View {

// QCustomPlot removes plottables and items one at a time, each looked up in its lists from the
// front, and for a plottable with a legend entry the whole legend is laid out again: a plot of
// thousands (a track per line) took the square of their number to clear. These remove many at
// once: the legend entries in one pass, then the plottables or items from the front.
void removePlottables(QCustomPlot &plot, const QList<QCPAbstractPlottable *> &plottables);
void removeAllPlottables(QCustomPlot &plot);
void removeAllItems(QCustomPlot &plot);

} // namespace Tvl::View
