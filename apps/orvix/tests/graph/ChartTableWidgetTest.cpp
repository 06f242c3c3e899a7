#include "displays/graph/ChartTableWidget.h"

#include "displays/graph/SlidingWindow.h"
#include "view/TvlProfilePlot.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace Display;

namespace {

QStringList headers(const ChartTableWidget &chart)
{
    QStringList texts;
    for (int c = 0; c < chart.table()->columnCount(); ++c)
        texts << chart.table()->horizontalHeaderItem(c)->text();
    return texts;
}

QString cell(const ChartTableWidget &chart, int row, const QString &header)
{
    const int column = headers(chart).indexOf(header);
    const QTableWidgetItem *item = chart.table()->item(row, column);
    return item ? item->text() : QStringLiteral("<none>");
}

// Counts the confirmations instead of showing them.
class QuietChart : public ChartTableWidget
{
public:
    int confirmations = 0;

protected:
    void confirmCopied() override { ++confirmations; }
};

} // namespace

TEST(GraphSettingsTest, ColumnsAndMapRoundTrip)
{
    sGraphSettings s;
    EXPECT_EQ(s.statisticsColumns, 123u);
    EXPECT_EQ(s.columns(), (std::vector<unsigned int> { 1, 2, 8, 16, 32, 64 }));
    s.statisticsColumns = 4 | 128;
    EXPECT_EQ(s.columns(), (std::vector<unsigned int> { 4 }));

    s.timeSpan = 300;
    s.tracking = false;
    s.horRotatedTopLabels = true;
    s.itemKeys << QStringLiteral("T1M2,1");
    QVariantMap map;
    s.toMap(map);
    EXPECT_EQ(map.size(), 7);
    sGraphSettings read;
    read.itemKeys << QStringLiteral("old");
    EXPECT_TRUE(read.fromMap(map));
    EXPECT_TRUE(read.sameOptions(s));
    EXPECT_TRUE(read.itemKeys.isEmpty());
    EXPECT_FALSE(read.fromMap({}));
    EXPECT_TRUE(read.sameOptions(sGraphSettings()));
}

TEST(GraphSettingsTest, TableHeadersFollowTheColumns)
{
    QuietChart chart;
    sGraphSettings s;
    chart.applySettings(s);
    chart.rebuildTable();
    EXPECT_EQ(headers(chart), QStringList({ "Name", "Value", "Mean", "Min", "Max", "StdDev" }));
    s.statisticsColumns = 4;
    chart.applySettings(s);
    EXPECT_EQ(headers(chart), QStringList({ "Count" }));
}

TEST(SlidingWindowTest, KeepsSamplesWithinTheSpanOfTheNewest)
{
    SlidingWindow window;
    window.setLength(10);
    for (double t : { 0.0, 5.0, 10.0 })
        window.add(t, t);
    // 10 - 0 is not more than 10: the oldest stays.
    EXPECT_EQ(window.samples().size(), 3u);
    window.add(11.0, 11.0);
    ASSERT_EQ(window.samples().size(), 3u);
    EXPECT_EQ(window.samples()[0].time, 5.0);
    EXPECT_EQ(window.samples()[2].time, 11.0);

    window.setLength(0);
    window.add(1.0, 12.0);
    EXPECT_EQ(window.samples().size(), 1u);
}

TEST(SlidingWindowTest, StatisticsOfLargeValuesKeepTheirCentimetres)
{
    struct Case
    {
        std::vector<double> values;
        double mean;
        double stdDev;
    };
    // python3 statistics.mean / statistics.pstdev of the same values.
    const Case cases[] = {
        { { 1, 2, 3, 4 }, 2.5, 1.118033988749895 },
        { { 5762100.00, 5762100.02, 5762100.00, 5762100.02 }, 5762100.01, 0.009999999776482582 },
        { { 7.0 }, 7.0, 0.0 },
    };
    for (const Case &c : cases) {
        SlidingWindow window;
        window.setLength(1000);
        double t = 0.0;
        for (double v : c.values)
            window.add(v, t++);
        const SlidingWindow::Statistics s = window.statistics();
        EXPECT_EQ(s.count, int(c.values.size()));
        EXPECT_NEAR(s.mean, c.mean, 1e-6);
        EXPECT_NEAR(s.stdDev, c.stdDev, 1e-6);
    }
    const SlidingWindow::Statistics empty = SlidingWindow().statistics();
    EXPECT_EQ(empty.count, 0);
    EXPECT_EQ(empty.max, 0.0);
}

TEST(ChartTableWidgetTest, StatisticsOfOneCurveInTheTable)
{
    QuietChart chart;
    sGraphSettings s;
    s.statisticsColumns = 127;
    chart.applySettings(s);
    chart.addGraph(QStringLiteral("Heave"), QStringLiteral("T3M2,3"), graphColor(0));
    chart.refresh();
    EXPECT_EQ(cell(chart, 0, "Name"), QStringLiteral("Heave"));
    EXPECT_EQ(cell(chart, 0, "Mean"), QStringLiteral("0.000"));
    EXPECT_EQ(cell(chart, 0, "Value"), QStringLiteral("0.000"));
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(chart.addValue(QStringLiteral("T3M2,3"), 100.0 + i, i), 100.0 + i);
    EXPECT_EQ(chart.addValue(QStringLiteral("T3M2,4"), 200.0, 9.0), 0.0);
    chart.refresh();
    EXPECT_EQ(cell(chart, 0, "Count"), QStringLiteral("4"));
    EXPECT_EQ(cell(chart, 0, "Value"), QStringLiteral("4.000"));
    EXPECT_EQ(cell(chart, 0, "Mean"), QStringLiteral("2.500"));
    EXPECT_EQ(cell(chart, 0, "Min"), QStringLiteral("1.000"));
    EXPECT_EQ(cell(chart, 0, "Max"), QStringLiteral("4.000"));
    // python3 -c 'import statistics; print(statistics.pstdev([1,2,3,4]))' gives 1.118033988749895.
    EXPECT_EQ(cell(chart, 0, "StdDev"), QStringLiteral("1.118"));
}

TEST(ChartTableWidgetTest, NorthingsVaryingByACentimetreShowTheirDeviation)
{
    QuietChart chart;
    chart.addGraph(QStringLiteral("Northing"), QStringLiteral("k"), graphColor(0));
    double t = 1.0;
    for (double v : { 5762100.00, 5762100.02, 5762100.00, 5762100.02 })
        chart.addValue(QStringLiteral("k"), t++, v);
    chart.refresh();
    // statistics.pstdev gives 0.0099999998; sums of squares alone would give 0.063.
    EXPECT_EQ(cell(chart, 0, "StdDev"), QStringLiteral("0.010"));
    EXPECT_EQ(cell(chart, 0, "Mean"), QStringLiteral("5762100.010"));
}

TEST(ChartTableWidgetTest, TwoRowsCopyAsThreeLines)
{
    QuietChart chart;
    chart.addGraph(QStringLiteral("A"), QStringLiteral("a"), graphColor(0));
    chart.addGraph(QStringLiteral("B"), QStringLiteral("b"), graphColor(1));
    chart.addValue(QStringLiteral("a"), 1.0, 2.0);
    chart.refresh();
    chart.copyStatisticsToClipboard(QString());
    const QString expected = QStringLiteral("Name\tValue\tMean\tMin\tMax\tStdDev\n"
                                            "A\t2.000\t2.000\t2.000\t2.000\t0.000\n"
                                            "B\t0.000\t0.000\t0.000\t0.000\t0.000");
    EXPECT_EQ(QApplication::clipboard()->text(), expected);
    EXPECT_EQ(chart.confirmations, 1);
    EXPECT_EQ(
        chart.statisticsText(QStringLiteral("Survey")), QStringLiteral("Survey\n\n") + expected);
}

TEST(ChartTableWidgetTest, EmptyTableStillCopiesItsHeader)
{
    QuietChart chart;
    chart.rebuildTable();
    EXPECT_EQ(
        chart.statisticsText(QString()), QStringLiteral("Name\tValue\tMean\tMin\tMax\tStdDev"));
}

TEST(ChartTableWidgetTest, CurveColoursRepeatAfterFive)
{
    const QColor expected[] = { Qt::red, Qt::blue, Qt::darkGreen, Qt::gray, Qt::black, Qt::red };
    QuietChart chart;
    for (int n = 0; n < 6; ++n) {
        EXPECT_EQ(graphColor(n), expected[n]) << n;
        chart.addGraph(QString::number(n), QString::number(n), graphColor(n));
    }
    EXPECT_EQ(chart.curve(5)->pen().color(), QColor(Qt::red));
    EXPECT_EQ(chart.curve(5)->pen().width(), 2);
}

TEST(ChartTableWidgetTest, BackgroundColourReachesTheStyleSheet)
{
    QuietChart chart;
    chart.addGraph(QStringLiteral("A"), QStringLiteral("a"), graphColor(0));
    chart.refresh();
    chart.setBackgroundColor(QColor(10, 20, 30));
    EXPECT_EQ(chart.table()->styleSheet(),
        QStringLiteral("QTableView{ alternate-background-color:rgb(10,20,30);background: "
                       "rgb(10,20,30);}"));
    EXPECT_EQ(chart.table()->item(0, 0)->background().color(), QColor(10, 20, 30));
}

TEST(ChartTableWidgetTest, TrackingShowsTheLastSpanAndCurvesDropOlderPoints)
{
    QuietChart chart;
    chart.addGraph(QStringLiteral("A"), QStringLiteral("a"), graphColor(0));
    chart.plot()->xAxis->setRange(0, 50);
    for (double t : { 850.0, 899.0, 900.0, 1000.0 })
        chart.addValue(QStringLiteral("a"), t, 1.0);
    chart.followLatest(false);
    EXPECT_EQ(chart.plot()->xAxis->range().lower, 0.0);
    EXPECT_EQ(chart.curve(0)->data()->size(), 2);
    chart.followLatest(true);
    EXPECT_EQ(chart.plot()->xAxis->range().lower, 900.0);
    EXPECT_EQ(chart.plot()->xAxis->range().upper, 1000.0);
    EXPECT_EQ(chart.latestTime(), 1000.0);
}

TEST(ChartTableWidgetTest, HiddenStatisticsHideTheTable)
{
    QuietChart chart;
    sGraphSettings s;
    s.showStatistics = false;
    s.invertVerticalAxis = false;
    chart.applySettings(s);
    EXPECT_TRUE(chart.table()->isHidden());
    EXPECT_FALSE(chart.plot()->yAxis->rangeReversed());
    s.showStatistics = true;
    chart.applySettings(s);
    EXPECT_FALSE(chart.table()->isHidden());
}

// In a short panel with many curves the table's rows scroll: the plot keeps its readable
// height and at least twice the table's.
TEST(ChartTableWidgetTest, TableLeavesThePlotTwoThirdsOfAShortPanel)
{
    QuietChart chart;
    sGraphSettings s;
    s.statisticsColumns = 127;
    chart.applySettings(s);
    for (int i = 0; i < 6; ++i)
        chart.addGraph(
            QStringLiteral("Curve %1").arg(i), QStringLiteral("T3M2,%1").arg(i), graphColor(i));
    chart.refresh();
    chart.resize(485, 180);
    chart.show();
    QApplication::processEvents();
    const QWidget *plot = chart.findChild<QWidget *>(QStringLiteral("plotGraph"));
    ASSERT_NE(plot, nullptr);
    EXPECT_GE(plot->height(), ChartTableWidget::minimumPlotHeight) << plot->height();
    EXPECT_GE(plot->height(), 2 * chart.table()->height())
        << plot->height() << " " << chart.table()->height();
    EXPECT_FALSE(chart.table()->isHidden());
}
