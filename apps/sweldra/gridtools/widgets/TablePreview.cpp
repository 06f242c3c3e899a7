/*
 * Builds a throwaway plot from the given curves and blocks in a modal dialog until the user closes
 * it. Times are read as seconds since 1970 and labelled in UTC.
 */
#include "gridtools/widgets/TablePreview.h"

#include "view/TvlProfilePlot.h"
#include "widgets/forms/QWidgetDialog.h"

#include <qcustomplot.h>

void showTablePreview(QWidget *parent, const QString &title, const QString &settingsKey,
    const QString &tickFormat, const QString &axisLabel, const std::vector<PreviewCurve> &curves,
    bool legend)
{
    auto *plot = new Tvl::View::TvlProfilePlot();
    QSharedPointer<QCPAxisTickerDateTime> ticker(new QCPAxisTickerDateTime);
    ticker->setDateTimeSpec(Qt::UTC);
    ticker->setDateTimeFormat(tickFormat);
    plot->xAxis->setTicker(ticker);
    plot->xAxis->setLabel(axisLabel);
    for (const PreviewCurve &curve : curves) {
        QCPGraph *graph = plot->addGraph();
        graph->setName(curve.name);
        graph->setPen(QPen(curve.colour, 2, Qt::SolidLine));
        graph->setLineStyle(QCPGraph::lsLine);
        graph->setSelectable(QCP::stNone);
        // The final true tells QCustomPlot that the times are already ascending, so it does not
        // sort them; callers must pass them in order.
        graph->setData(QVector<double>(curve.times.begin(), curve.times.end()),
            QVector<double>(curve.values.begin(), curve.values.end()), true);
    }
    plot->rescaleAxes();
    // Widens both ranges by 5 % about their middle, so 0..100 becomes -2.5..102.5 and no curve
    // touches the frame.
    for (QCPAxis *axis : {plot->xAxis, plot->yAxis})
        axis->scaleRange(1.05, axis->range().center());
    plot->legend->setVisible(legend);
    Tvl::Widgets::QWidgetDialog dialog(title, plot, parent, Tvl::Widgets::QWidgetDialog::Close);
    dialog.setGeometryKey(settingsKey);
    dialog.exec();
}
