/*
 * Draws curves over UTC time into a plot and shows it in a modal dialog. The heave preview turns
 * table records into three curves that share the same times and hands them to the general table
 * preview, which builds the plot, scales it and blocks until the dialog closes.
 */
#include "appwidgets/TablePreview.h"

#include "decode/heave/DelayedHeaveCoverage.h"
#include "view/TvlProfilePlot.h"
#include "widgets/forms/QWidgetDialog.h"

#include <qcustomplot.h>

#include <QCoreApplication>

namespace Tvl::AppWidgets {

void showTablePreview(QWidget *parent, const QString &title, const QString &settingsKey,
    const QString &tickFormat, const QString &axisLabel, const std::vector<PreviewCurve> &curves,
    bool legend)
{
    auto *plot = new Tvl::View::TvlProfilePlot();
    QSharedPointer<QCPAxisTickerDateTime> ticker(new QCPAxisTickerDateTime);
    // QCPAxisTickerDateTime reads plot keys as seconds since the 1970 epoch; without the UTC spec
    // it would label them in local time.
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
        // The final true tells QCustomPlot that the times already ascend, so it skips sorting;
        // each curve must therefore arrive in time order, with one value per time.
        graph->setData(QVector<double>(curve.times.begin(), curve.times.end()),
            QVector<double>(curve.values.begin(), curve.values.end()), true);
    }
    plot->rescaleAxes();
    // Widens both axes by 5% about their centres so the curves do not touch the frame: 0 to 100
    // becomes -2.5 to 102.5. The centre is read after rescaleAxes().
    for (QCPAxis *axis : {plot->xAxis, plot->yAxis})
        axis->scaleRange(1.05, axis->range().center());
    plot->legend->setVisible(legend);
    Tvl::Widgets::QWidgetDialog dialog(title, plot, parent, Tvl::Widgets::QWidgetDialog::Close);
    dialog.setGeometryKey(settingsKey);
    dialog.exec();
}

void showDelayedHeavePreview(QWidget *parent,
    const std::vector<Tvl::Decode::DelayedHeave::DelayedHeaveSample> &samples,
    const QString &fileName, const QString &settingsKey)
{
    if (samples.empty())
        return;
    const auto tr = [](const char *text) {
        return QCoreApplication::translate("DelayedHeave", text);
    };
    // Caps the curves, while the title below still gets the full record count.
    const size_t n = std::min(samples.size(), Tvl::Decode::DelayedHeave::previewLimit);
    PreviewCurve realTime { tr("Real-time Heave"), Qt::blue, {}, {} };
    PreviewCurve delayed { tr("Delayed Heave"), Qt::black, {}, {} };
    PreviewCurve difference { tr("Difference"), Qt::red, {}, {} };
    for (size_t i = 0; i < n; ++i) {
        const auto &s = samples[i];
        for (PreviewCurve *c : { &realTime, &delayed, &difference })
            c->times.push_back(s.time);
        realTime.values.push_back(s.realTimeHeave);
        delayed.values.push_back(s.delayedHeave);
        difference.values.push_back(s.delayedHeave - s.realTimeHeave);
    }
    showTablePreview(parent, Tvl::Decode::DelayedHeave::previewTitle(fileName, samples.size()),
        settingsKey, QStringLiteral("hh:mm:ss"), tr("Time (UTC)"),
        { realTime, delayed, difference }, true);
}

} // namespace Tvl::AppWidgets
