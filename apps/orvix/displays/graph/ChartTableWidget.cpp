/*
 * Plots timed values as curves and tabulates their statistics. addGraph sets up a curve and a
 * sliding window under a key, and addValue feeds both. followLatest then drops old points and can
 * move the time axis, while refresh queues a replot and writes the figures into the table. Row r
 * of the table stands for entry r of m_series, so refresh calls rebuildTable first when the two
 * counts differ. The curves belong to the plot; m_series merely points at them.
 */
#include "displays/graph/ChartTableWidget.h"

#include "view/TvlProfilePlot.h"
#include "widgets/colors/NamedColors.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableWidget>

#include <algorithm>

namespace Display {

namespace {

QString headerText(unsigned int flag)
{
    switch (flag) {
    case sGraphSettings::ColumnName:
        return ChartTableWidget::tr("Name");
    case sGraphSettings::ColumnValue:
        return ChartTableWidget::tr("Value");
    case sGraphSettings::ColumnCount:
        return ChartTableWidget::tr("Count");
    case sGraphSettings::ColumnMean:
        return ChartTableWidget::tr("Mean");
    case sGraphSettings::ColumnMin:
        return ChartTableWidget::tr("Min");
    case sGraphSettings::ColumnMax:
        return ChartTableWidget::tr("Max");
    case sGraphSettings::ColumnStdDev:
        return ChartTableWidget::tr("StdDev");
    default:
        return QString();
    }
}

QString figure(double value)
{
    return QString::number(value, 'f', 3);
}

QSharedPointer<QCPAxisTickerDateTime> localTimeTicker(const QString &format)
{
    QSharedPointer<QCPAxisTickerDateTime> ticker(new QCPAxisTickerDateTime);
    ticker->setDateTimeSpec(Qt::LocalTime);
    ticker->setDateTimeFormat(format);
    return ticker;
}

} // namespace

QColor graphColor(int n)
{
    static const Qt::GlobalColor colors[]
        = { Qt::red, Qt::blue, Qt::darkGreen, Qt::gray, Qt::black };
    // The second modulo keeps the index within 0 to 4 for negative n too: -1 becomes -1 + 5 = 4,
    // black, and 7 becomes 2, dark green.
    const int i = ((n % 5) + 5) % 5;
    return QColor(colors[i]);
}

ChartTableWidget::ChartTableWidget(QWidget *parent)
    : QWidget(parent)
{
    // Must run first: it creates m_plot, which setUpPlot dereferences.
    buildForm();
    setUpPlot();
}

ChartTableWidget::~ChartTableWidget() = default;

void ChartTableWidget::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ChartTableWidget"));
    resize(485, 235);
    setWindowTitle(QStringLiteral("Form"));
    auto *layout = new QGridLayout(this);
    layout->setObjectName(QStringLiteral("gridLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_plot = new Tvl::View::TvlProfilePlot(this);
    m_plot->setObjectName(QStringLiteral("plotGraph"));
    m_plot->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // A panel in the default layout's lower row is short: the plot must stay readable there.
    m_plot->setMinimumHeight(minimumPlotHeight);
    layout->addWidget(m_plot, 0, 0);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("tableStat"));
    // Its rows scroll rather than squeeze the plot.
    m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Together with the Maximum size policy this makes the content's size an upper bound, so a
    // table with few rows stays low and the row stretch gives the rest to the plot.
    m_table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->setVisible(false);
    m_table->setTextElideMode(Qt::ElideLeft);
    layout->addWidget(m_table, 1, 0);
    layout->setRowStretch(0, 1);
}

void ChartTableWidget::resizeEvent(QResizeEvent *event)
{
    // With a header 24 high, a widget height of 400 allows the table 100, while a height of 120
    // allows it 48 rather than 30.
    m_table->setMaximumHeight(std::max(height() / 4, m_table->horizontalHeader()->height() * 2));
    QWidget::resizeEvent(event);
}

void ChartTableWidget::setUpPlot()
{
    m_plot->setInteractionMode(0);
    m_plot->setBackgroundColor(m_background);
    m_plot->xAxis->setTicker(localTimeTicker(QStringLiteral("hh:mm:ss")));
    m_plot->xAxis2->setVisible(true);
    m_plot->xAxis2->setTicker(localTimeTicker(QStringLiteral("hh:mm:ss.zzz")));
    m_plot->xAxis2->setTickLabelSide(QCPAxis::lsInside);
    m_plot->xAxis2->setTickLabelRotation(90);
    m_plot->xAxis2->setTickLabels(false);
    // The top axis copies each range change of the bottom one, be it from dragging or from
    // followLatest. The link runs one way, so code that moves the time range has to set xAxis.
    connect(m_plot->xAxis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), m_plot->xAxis2,
        qOverload<const QCPRange &>(&QCPAxis::setRange));
    m_plot->legend->setVisible(true);
    m_plot->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignLeft);
    m_plot->setInteractions(QCP::iRangeDrag);
    connect(
        m_plot, &Tvl::View::TvlProfilePlot::OnMouseMove, this, &ChartTableWidget::OnChartMouseMove);
    connect(m_plot, &Tvl::View::TvlProfilePlot::OnRightMouseButtonUp, this,
        &ChartTableWidget::OnChartRightMouseButtonUp);
}

void ChartTableWidget::applySettings(const sGraphSettings &settings)
{
    // Compared before the setters below run; afterwards plot and settings would agree and no
    // change would be seen.
    const bool plotChanged = settings.invertVerticalAxis != m_plot->yAxis->rangeReversed()
        || settings.showLegend != m_plot->legend->visible()
        || settings.horRotatedTopLabels != m_plot->xAxis2->tickLabels();
    m_plot->legend->setVisible(settings.showLegend);
    m_plot->yAxis->setRangeReversed(settings.invertVerticalAxis);
    // The two time axes take turns: one carries the tick labels while the other has none.
    m_plot->xAxis->setTickLabels(!settings.horRotatedTopLabels);
    m_plot->xAxis2->setTickLabels(settings.horRotatedTopLabels);
    if (plotChanged)
        m_plot->replot();
    for (GraphSeries &series : m_series)
        series.window.setLength(settings.timeSpan);
    // isHidden() equal to showStatistics means the table is in the wrong state, hidden though
    // wanted or the reverse. isHidden() reports the table's own flag, whereas isVisible() would
    // also be false while a parent is not shown yet. This has to be worked out before m_settings
    // is overwritten.
    const bool tableChanged = settings.statisticsColumns != m_settings.statisticsColumns
        || m_table->isHidden() == settings.showStatistics;
    m_settings = settings;
    // rebuildTable takes columns and visibility from m_settings, so the new settings must already
    // be stored.
    if (tableChanged)
        rebuildTable();
}

std::pair<double, double> ChartTableWidget::yAxisRange() const
{
    const QCPRange range = m_plot->yAxis->range();
    return { range.lower, range.upper };
}

void ChartTableWidget::setYAxisRange(double lower, double upper)
{
    // Requests no replot, unlike zoomAll and setPrecision; the new range appears with the next
    // one.
    m_plot->yAxis->setRange(lower, upper);
}

void ChartTableWidget::zoomAll()
{
    m_plot->zoomAllWithMargin(5.0);
    m_plot->replot();
}

void ChartTableWidget::setPrecision(int decimals)
{
    m_plot->yAxis->setNumberPrecision(decimals);
    m_plot->replot();
}

void ChartTableWidget::setBackgroundColor(const QColor &color)
{
    m_background = color;
    m_plot->setBackgroundColor(color);
    m_plot->legend->setBrush(QBrush(color, Qt::SolidPattern));
    m_plot->replot();
    const QString rgb
        = QString::asprintf("rgb(%d,%d,%d)", color.red(), color.green(), color.blue());
    m_table->setStyleSheet(QStringLiteral("QTableView{ alternate-background-color:") + rgb
        + QStringLiteral(";background: ") + rgb + QStringLiteral(";}"));
    // Each cell holds its own brush, and freshly made cells have none, which is why rebuildTable
    // calls this method once its items are in place.
    for (int r = 0; r < m_table->rowCount(); ++r) {
        for (int c = 0; c < m_table->columnCount(); ++c) {
            if (QTableWidgetItem *item = m_table->item(r, c))
                item->setBackground(color);
        }
    }
}

void ChartTableWidget::clearGraphs()
{
    m_plot->clearAll();
    // The entries hold raw pointers to curves the plot owns, so they go together with the plot's
    // content, and before rebuildTable, which reads name and pen through them.
    m_series.clear();
    rebuildTable();
    m_plot->legend->setVisible(m_settings.showLegend);
    QColor brush = m_plot->backgroundColor();
    brush.setAlpha(210);
    m_plot->legend->setBrush(brush);
}

// Returns the index for curve() and window(), valid until clearGraphs. Keys should be unique:
// addValue stops at the first match, while scaleValues goes on through the list. The table gets
// its new row at the next refresh or rebuild.
int ChartTableWidget::addGraph(const QString &name, const QString &key, const QColor &color)
{
    // The plot owns the curve.
    auto *curve = new QCPCurve(m_plot->xAxis, m_plot->yAxis);
    curve->setLineStyle(QCPCurve::lsLine);
    curve->setSelectable(QCP::stNone);
    curve->setPen(QPen(QBrush(color), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    curve->setName(name);
    GraphSeries series;
    series.key = key;
    series.curve = curve;
    series.window.setLength(m_settings.timeSpan);
    m_series.push_back(series);
    return int(m_series.size()) - 1;
}

double ChartTableWidget::addValue(const QString &key, double time, double value)
{
    for (GraphSeries &series : m_series) {
        if (series.key != key)
            continue;
        // The first time is the curve parameter that orders the points and that followLatest trims
        // by; the second is the position on the time axis.
        series.curve->addData(time, time, value);
        series.window.add(value, time);
        return time;
    }
    return 0.0;
}

// Scales the plotted points and the window's samples alike, so that curve and statistics stay in
// one unit. The points keep their order because it depends on the parameter, not on the value.
void ChartTableWidget::scaleValues(const QString &key, double factor)
{
    for (GraphSeries &series : m_series) {
        if (series.key != key)
            continue;
        for (auto point = series.curve->data()->begin(); point != series.curve->data()->end();
             ++point)
            point->value *= factor;
        series.window.scale(factor);
    }
}

void ChartTableWidget::followLatest(bool track)
{
    const double t = latestTime();
    const double span = m_settings.timeSpan;
    // All curves are cut at the same time, taken from the newest sample of any series, even when
    // tracking is off. With a latest time of 1000 and a span of 30, points before 970 go and a
    // tracked axis shows 970 to 1000.
    for (GraphSeries &series : m_series)
        series.curve->data()->removeBefore(t - span);
    if (track)
        m_plot->xAxis->setRange(t - span, t);
}

double ChartTableWidget::latestTime() const
{
    double latest = 0.0;
    bool any = false;
    for (const GraphSeries &series : m_series) {
        if (series.window.samples().empty())
            continue;
        const double t = series.window.samples().back().time;
        // The flag, not a comparison with 0, marks the first find, so a time below 0 would count
        // as well. If all windows are empty the result is 0.
        latest = any ? std::max(latest, t) : t;
        any = true;
    }
    return latest;
}

QCPCurve *ChartTableWidget::curve(int index) const
{
    // at() throws std::out_of_range for a bad index; a negative one turns into a huge size_t and
    // is caught the same way.
    return m_series.at(size_t(index)).curve;
}

void ChartTableWidget::refresh()
{
    // A differing count shows that graphs were added since the last rebuild. The rows must exist
    // before updateStatistics fills them.
    if (m_table->rowCount() != int(m_series.size()))
        rebuildTable();
    // Queued, so several refreshes within one pass of the event loop end in a single redraw.
    m_plot->replot(QCustomPlot::rpQueuedReplot);
    updateStatistics();
}

void ChartTableWidget::rebuildTable()
{
    m_table->clear();
    m_table->setRowCount(0);
    const std::vector<unsigned int> columns = m_settings.columns();
    m_table->setColumnCount(int(columns.size()));
    for (size_t c = 0; c < columns.size(); ++c) {
        auto *header = new QTableWidgetItem(headerText(columns[c]));
        header->setTextAlignment(Qt::AlignCenter);
        m_table->setHorizontalHeaderItem(int(c), header);
    }
    m_table->setRowCount(int(m_series.size()));
    // A third of the default row height, for instance 10 for 30, and at least 1 so that the swatch
    // is never empty.
    const int iconSize = std::max(1, m_table->verticalHeader()->defaultSectionSize() / 3);
    for (size_t r = 0; r < m_series.size(); ++r) {
        for (size_t c = 0; c < columns.size(); ++c) {
            auto *item = new QTableWidgetItem(QStringLiteral("-"));
            // Each cell carries its column's flag, from which updateStatistics picks the figure to
            // write without knowing the column order.
            item->setData(Qt::UserRole, columns[c]);
            item->setTextAlignment(Qt::AlignCenter);
            if (columns[c] == sGraphSettings::ColumnName) {
                const QCPCurve *curve = m_series[r].curve;
                item->setText(curve->name());
                item->setToolTip(curve->name());
                item->setIcon(
                    Tvl::Colors::colorSwatchIcon(Qt::black, curve->pen().color(), iconSize));
            }
            m_table->setItem(int(r), int(c), item);
        }
    }
    setBackgroundColor(m_background);
    m_table->resizeRowsToContents();
    m_table->resizeColumnsToContents();
    m_table->setVisible(m_settings.showStatistics);
}

void ChartTableWidget::updateStatistics()
{
    if (!m_settings.showStatistics)
        return;
    // Graphs may have been added without a rebuild, so the smaller count bounds the loop and keeps
    // both indexes valid.
    const int rows = std::min(m_table->rowCount(), int(m_series.size()));
    for (int r = 0; r < rows; ++r) {
        const GraphSeries &series = m_series[size_t(r)];
        const SlidingWindow::Statistics s = series.window.statistics();
        const auto data = series.curve->data();
        // The value shown is the last point still on the curve; it reads 0 once trimming has left
        // the curve empty, since constEnd() - 1 would then point at nothing.
        const double v = data->isEmpty() ? 0.0 : (data->constEnd() - 1)->value;
        for (int c = 0; c < m_table->columnCount(); ++c) {
            QTableWidgetItem *item = m_table->item(r, c);
            if (!item)
                continue;
            QString text;
            switch (item->data(Qt::UserRole).toUInt()) {
            case sGraphSettings::ColumnValue:
                text = figure(v);
                break;
            case sGraphSettings::ColumnCount:
                text = QString::number(s.count);
                break;
            case sGraphSettings::ColumnMean:
                text = figure(s.mean);
                break;
            case sGraphSettings::ColumnMin:
                text = figure(s.min);
                break;
            case sGraphSettings::ColumnMax:
                text = figure(s.max);
                break;
            case sGraphSettings::ColumnStdDev:
                text = figure(s.stdDev);
                break;
            // The name column ends here with an empty text, which the check below skips, so the
            // cell keeps its name.
            default:
                break;
            }
            if (!text.isEmpty())
                item->setText(text);
        }
    }
    // Sized for "-" at the rebuild, the columns would cut the figures short.
    if (rows > 0)
        m_table->resizeColumnsToContents();
}

QString ChartTableWidget::statisticsText(const QString &caption) const
{
    QString text;
    if (!caption.isEmpty())
        text = caption + QLatin1Char('\n');
    // The line feed goes in front of a line once there is text, which leaves none at the end. As
    // the caption brings its own, an empty line separates it from the header.
    auto appendLine = [&text](const QString &line) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += line;
    };
    auto appendCell = [](QString &line, const QString &cell) {
        if (!line.isEmpty())
            line += QLatin1Char('\t');
        line += cell;
    };
    QString header;
    for (int c = 0; c < m_table->columnCount(); ++c) {
        const QTableWidgetItem *item = m_table->horizontalHeaderItem(c);
        appendCell(header, item ? item->text() : QString());
    }
    appendLine(header);
    for (int r = 0; r < m_table->rowCount(); ++r) {
        QString line;
        for (int c = 0; c < m_table->columnCount(); ++c) {
            const QTableWidgetItem *item = m_table->item(r, c);
            appendCell(line, item ? item->text() : QString());
        }
        appendLine(line);
    }
    return text;
}

void ChartTableWidget::copyStatisticsToClipboard(const QString &caption)
{
    // The clipboard is filled first, because the message box holds up the caller until it is
    // closed.
    QApplication::clipboard()->setText(statisticsText(caption));
    confirmCopied();
}

void ChartTableWidget::confirmCopied()
{
    QMessageBox::information(
        this, QString(), tr("Statistics Table was copied to clipboard."), QMessageBox::Ok);
}

} // namespace Display
