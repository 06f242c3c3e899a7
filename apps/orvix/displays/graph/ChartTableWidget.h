#pragma once

#include "displays/graph/SlidingWindow.h"
#include "displays/graph/sGraphSettings.h"

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

class QCPCurve;
class QTableWidget;

namespace Tvl::View {
class TvlProfilePlot;
}

namespace Display {

// Curve colour of the n-th graph: red, blue, dark green, grey, black, then again.
QColor graphColor(int n);

// The graph display's time chart with a statistics table below it: one curve and one
// sliding window per graphed item.
class ChartTableWidget : public QWidget
{
    Q_OBJECT

public:
    // Enough for the axes and a few curves.
    static constexpr int minimumPlotHeight = 100;
    explicit ChartTableWidget(QWidget *parent = nullptr);
    ~ChartTableWidget() override;

    const sGraphSettings &settings() const { return m_settings; }
    void applySettings(const sGraphSettings &settings);
    std::pair<double, double> yAxisRange() const;
    void setYAxisRange(double lower, double upper);
    void zoomAll();
    void setPrecision(int decimals);
    void setBackgroundColor(const QColor &color);
    const QColor &backgroundColor() const { return m_background; }

    void clearGraphs();
    int addGraph(const QString &name, const QString &key, const QColor &color);
    // The time when a curve took the value, 0 when no curve has that key.
    double addValue(const QString &key, double time, double value);
    // Multiplies the plotted values of one curve, for a change of its unit.
    void scaleValues(const QString &key, double factor);
    void followLatest(bool track);
    double latestTime() const;
    void refresh();
    void rebuildTable();
    void updateStatistics();

    // Header line, then one line per row, tab-separated, no final line feed.
    QString statisticsText(const QString &caption) const;
    void copyStatisticsToClipboard(const QString &caption);

    int graphCount() const { return int(m_series.size()); }
    QCPCurve *curve(int index) const;
    const SlidingWindow &window(int index) const { return m_series.at(size_t(index)).window; }
    Tvl::View::TvlProfilePlot *plot() const { return m_plot; }
    QTableWidget *table() const { return m_table; }

signals:
    void OnChartMouseMove(QPointF position);
    void OnChartRightMouseButtonUp(QPointF position, QPoint ScreenCoordinates);

protected:
    // The statistics table takes at most a quarter of the height (its header and a row at
    // least); the plot keeps the rest.
    void resizeEvent(QResizeEvent *event) override;
    // Tells the user the table is on the clipboard; tests answer it themselves.
    virtual void confirmCopied();

private:
    struct GraphSeries
    {
        QString key;
        QCPCurve *curve = nullptr;
        SlidingWindow window;
    };

    void buildForm();
    void setUpPlot();

    QColor m_background = Qt::white;
    std::vector<GraphSeries> m_series;
    sGraphSettings m_settings;
    Tvl::View::TvlProfilePlot *m_plot = nullptr;
    QTableWidget *m_table = nullptr;
};

} // namespace Display
