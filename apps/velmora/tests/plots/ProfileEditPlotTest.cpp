/*
 * Adds series of indexed points to a ProfileEditPlot and checks what the plot makes of them: the
 * index ranges a polygon catches, the merging of ranges, the zoom and the reports for the cursor.
 * A selection test fills a Serie, hands it over with addSerie, sets the cursor mode and passes a
 * polygon to selectionFor, which answers with a mode and a list of ranges. The mode decides which
 * series count and how runs of points are formed, so it must be set before the call. Signals are
 * emitted on the plot itself to stand for mouse input. The merge of ranges is also compared with a
 * slow reference merge on random lists.
 */
#include "plots/ProfileEditPlot.h"
#include "plots/Serie.h"
#include "view/QCustomPlotMarker.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <random>

using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;
using Tvl::PEP::ProfileEditPlot;
using Tvl::PEP::Serie;
using Tvl::PEP::sSeriePointID;
using Tvl::View::SelectionTool;
using Ranges = std::vector<std::pair<int64_t, int64_t>>;

namespace {

// The four corners are given once each, with no fifth point back to the first, so the selection
// has to treat the outline as closed.
PolyLine3D box(double x0, double y0, double x1, double y1)
{
    PolyLine3D line;
    line.addPoint(Point3D(x0, y0, 0));
    line.addPoint(Point3D(x1, y0, 0));
    line.addPoint(Point3D(x1, y1, 0));
    line.addPoint(Point3D(x0, y1, 0));
    return line;
}

class ProfileEditPlotTest : public ::testing::Test
{
protected:
    void SetUp() override { plot.resize(400, 300); }

    // Points at x = 0..n-1, y = 0, indices first, first + 1, ...
    Serie *indexed(int n, int first, bool rejected)
    {
        // The series is built on the axes of the fixture's plot, so it can only be added to that
        // plot. The test keeps no ownership and never deletes it.
        auto *serie = new Serie(plot.xAxis, plot.yAxis);
        for (int i = 0; i < n; ++i)
            serie->addPoint(i, 0.0, first + i, Qt::black, 1);
        plot.addSerie(serie, rejected, false);
        return serie;
    }

    ProfileEditPlot plot;
};

} // namespace

TEST_F(ProfileEditPlotTest, RejectModeNeverTouchesRejectedSeriesAcceptDoes)
{
    indexed(5, 0, false);
    // Starting at 100 keeps these indices away from 0 to 4. Series whose indices touch could give
    // one range, and the accept result would then not show that both series were caught.
    indexed(5, 100, true);
    const PolyLine3D all = box(-1, -1, 10, 1);

    // Both series lie wholly inside the box, so the cursor mode alone makes the difference between
    // the two results.
    plot.setCursorMode(ProfileEditPlot::CursorReject, SelectionTool::ePolygon);
    sSelectionSet reject = plot.selectionFor(all);
    EXPECT_EQ(reject.mode, sSelectionSet::Reject);
    EXPECT_EQ(reject.ranges, (Ranges { { 0, 4 } }));

    plot.setCursorMode(ProfileEditPlot::CursorAccept, SelectionTool::eLasso);
    sSelectionSet accept = plot.selectionFor(all);
    EXPECT_EQ(accept.mode, sSelectionSet::Accept);
    EXPECT_EQ(accept.ranges, (Ranges { { 0, 4 }, { 100, 104 } }));

    // A line of two vertices is no selection.
    PolyLine3D two;
    // The plot is still in accept mode here, and this diagonal spans the same extent as the box
    // that caught both series, so the extent of a line does not count as a selection.
    two.addPoint(Point3D(-1, -1, 0));
    two.addPoint(Point3D(10, 1, 0));
    EXPECT_TRUE(plot.selectionFor(two).ranges.empty());
}

TEST_F(ProfileEditPlotTest, RunsOfConsecutivePointsInInterpolateAndWaterlineModes)
{
    indexed(10, 0, false);
    for (int mode : { int(ProfileEditPlot::CursorInterpolate), int(ProfileEditPlot::CursorWaterline) }) {
        plot.setCursorMode(mode, SelectionTool::ePolygon);
        // Isolated point 2 alone is a one-point range.
        EXPECT_EQ(plot.selectionFor(box(1.5, -1, 2.5, 1)).ranges, (Ranges { { 2, 2 } }));
        // The single last point gives nothing; two points at the end do.
        EXPECT_TRUE(plot.selectionFor(box(8.5, -1, 9.5, 1)).ranges.empty());
        // The box runs from 7.5 to 9.5 and holds x = 8 and x = 9. The last point does belong to a
        // range when its neighbour is caught with it.
        EXPECT_EQ(plot.selectionFor(box(7.5, -1, 9.5, 1)).ranges, (Ranges { { 8, 9 } }));
        EXPECT_EQ(plot.selectionFor(box(7.5, -1, 9.5, 1)).mode,
            mode == ProfileEditPlot::CursorInterpolate ? sSelectionSet::Interpolate
                                                       : sSelectionSet::Waterline);
    }
    // Fewer than three points: no runs.
    ProfileEditPlot small;
    // Both points lie in the box. Two caught points gave a range in the ten-point series, so it is
    // the length of the series that matters here, not the number caught.
    auto *serie = new Serie(small.xAxis, small.yAxis);
    serie->addPoint(0, 0, 0, Qt::black, 1);
    serie->addPoint(1, 0, 1, Qt::black, 1);
    small.addSerie(serie, false, false);
    small.setCursorMode(ProfileEditPlot::CursorInterpolate, SelectionTool::ePolygon);
    EXPECT_TRUE(small.selectionFor(box(-1, -1, 2, 1)).ranges.empty());
}

TEST_F(ProfileEditPlotTest, SeriesWithoutIndicesAreNeverSelected)
{
    auto *serie = new Serie(plot.xAxis, plot.yAxis);
    // setData passes only x and y, so the points carry no index and pointIndex answers INT_MIN.
    serie->setData(QVector<double> { 0, 1, 2 }, QVector<double> { 0, 0, 0 });
    plot.addSerie(serie, false, false);
    EXPECT_EQ(serie->pointIndex(1), INT_MIN);
    // Accept mode looks at normal and rejected series alike, and the box covers all three points,
    // so nothing but the lack of indices can keep them out.
    plot.setCursorMode(ProfileEditPlot::CursorAccept, SelectionTool::ePolygon);
    EXPECT_TRUE(plot.selectionFor(box(-1, -1, 3, 1)).ranges.empty());
}

TEST_F(ProfileEditPlotTest, RangesMergeWhenTouchingAndDropWhenInside)
{
    const struct
    {
        Ranges in;
        Ranges out;
    } cases[] = {
        { { { 10, 12 }, { 13, 20 } }, { { 10, 20 } } },
        { { { 10, 20 }, { 12, 15 } }, { { 10, 20 } } },
        { { { 13, 20 }, { 10, 12 } }, { { 10, 20 } } },
        { { { 1, 2 }, { 5, 6 } }, { { 1, 2 }, { 5, 6 } } },
        { { { 3, 3 }, { 3, 3 }, { 4, 4 }, { 9, 7 } }, { { 3, 4 }, { 7, 9 } } },
    };
    // Ranges include both ends, so 12 and 13 touch and join, while 2 and 5 leave a gap. In the
    // last case the two copies of [3, 3] fall together and take in [4, 4], and the reversed { 9, 7
    // } is turned to [7, 9].
    for (const auto &c : cases) {
        Ranges r = c.in;
        ProfileEditPlot::normaliseRanges(r);
        EXPECT_EQ(r, c.out);
    }
}

namespace {

// The merge by its first definition: the first pair (in list order) where one range lies inside
// the other or the two overlap or touch is merged into the earlier place, again until none is left.
Ranges mergedPairByPair(Ranges ranges)
{
    // The comparisons below expect first <= second, so reversed ranges are turned round before any
    // pair is looked at.
    for (auto &range : ranges)
        if (range.first > range.second)
            std::swap(range.first, range.second);
    bool changed = true;
    // Every pass that merges shortens the list by one, so the loop must end.
    while (changed) {
        changed = false;
        // Both loops stop at the first merge, because the erase shifts the later places. The
        // search then starts again from the front, where the grown range may now reach one it
        // missed before.
        for (size_t i = 0; i < ranges.size() && !changed; ++i) {
            for (size_t j = 0; j < ranges.size() && !changed; ++j) {
                if (i == j)
                    continue;
                auto &a = ranges[i];
                const auto b = ranges[j];
                // The condition holds equally with a and b swapped, so a pair is first met with
                // the smaller place as i, and the result stays there. For { 8, 9 }, { 1, 5 }, {
                // 40, 41 }, { 6, 7 } the first merge joins [6, 7] to give [6, 9] at place 0, and
                // the next pass joins [1, 5] to give [1, 9].
                if ((b.first >= a.first && b.second <= a.second)
                    || (a.first <= b.second + 1 && b.first <= a.second + 1)) {
                    a = { std::min(a.first, b.first), std::max(a.second, b.second) };
                    ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(j));
                    changed = true;
                }
            }
        }
    }
    return ranges;
}

} // namespace

TEST_F(ProfileEditPlotTest, MergedRangesKeepThePlaceOfTheirEarliestRange)
{
    const struct
    {
        Ranges in;
        Ranges out;
    } cases[] = {
        // [20, 25] takes in [26, 30]; [1, 2] takes in [3, 3].
        { { { 20, 25 }, { 1, 2 }, { 26, 30 }, { 3, 3 } }, { { 20, 30 }, { 1, 3 } } },
        // [8, 9] joins [1, 5] only through [6, 7], which comes last.
        { { { 8, 9 }, { 1, 5 }, { 40, 41 }, { 6, 7 } }, { { 1, 9 }, { 40, 41 } } },
        { { { 50, 40 }, { 0, 0 }, { 41, 41 } }, { { 40, 50 }, { 0, 0 } } },
        { {}, {} },
    };
    // The output follows the order of the input, not the values: [40, 50] stays ahead of [0, 0].
    // An empty list stays empty.
    for (const auto &c : cases) {
        Ranges r = c.in;
        ProfileEditPlot::normaliseRanges(r);
        EXPECT_EQ(r, c.out);
    }
}

TEST_F(ProfileEditPlotTest, MergedRangesAreThoseOfThePairByPairMerge)
{
    // Lists of 1 to 40 ranges of short spans over a small index space, so that many touch,
    // nest, repeat or come reversed.
    std::mt19937 random(197);
    // The engine has a fixed seed and lives outside the loop, so each round draws new lists but a
    // failing round can be run again.
    for (int round = 0; round < 2000; ++round) {
        std::uniform_int_distribution<int> count(1, 40);
        std::uniform_int_distribution<int64_t> start(-5, 120);
        // A negative span gives a reversed range: first = 10 with span -3 becomes { 10, 7 }.
        std::uniform_int_distribution<int64_t> span(-3, 8);
        Ranges in;
        for (int n = count(random); n > 0; --n) {
            const int64_t first = start(random);
            in.emplace_back(first, first + span(random));
        }
        Ranges out = in;
        ProfileEditPlot::normaliseRanges(out);
        ASSERT_EQ(out, mergedPairByPair(in)) << "round " << round;
    }
}

TEST_F(ProfileEditPlotTest, RejectOfManyPointsGivesTheirOneRange)
{
    auto *serie = new Serie(plot.xAxis, plot.yAxis);
    // The x values run from 0 to 4.999, all inside the box, and the indices from 1000 to 5999
    // without a gap.
    for (int i = 0; i < 5000; ++i)
        serie->addPoint(i * 0.001, 0.0, 1000 + i, Qt::black, 1);
    plot.addSerie(serie, false, false);
    plot.setCursorMode(ProfileEditPlot::CursorReject, SelectionTool::ePolygon);
    const sSelectionSet set = plot.selectionFor(box(-1, -1, 10, 1));
    EXPECT_EQ(set.ranges, (Ranges { { 1000, 5999 } }));
}

TEST_F(ProfileEditPlotTest, SelectionEmitsOneRequestOnlyWhenSomethingWasCaught)
{
    indexed(5, 10, false);
    plot.setCursorMode(ProfileEditPlot::CursorReject, SelectionTool::ePolygon);
    // The spy must be connected before the first emit, or the count of 0 would prove nothing.
    QSignalSpy requests(&plot, &ProfileEditPlot::modification);
    emit plot.OnSelected(box(20, 20, 30, 30), SelectionTool::eLasso);
    EXPECT_EQ(requests.size(), 0);
    // This box holds the points at x = 1 and x = 2. They are neighbours, and the whole selection
    // leads to a single request.
    emit plot.OnSelected(box(0.5, -1, 2.5, 1), SelectionTool::eLasso);
    ASSERT_EQ(requests.size(), 1);
    // Pan mode sends nothing.
    plot.setCursorMode(ProfileEditPlot::CursorPan, SelectionTool::ePolygon);
    emit plot.OnSelected(box(-1, -1, 10, 1), SelectionTool::ePolygon);
    EXPECT_EQ(requests.size(), 1);
}

TEST_F(ProfileEditPlotTest, ZoomAllLeavesOutRejectedExtentUnlessAskedAndPadsSevenPixels)
{
    auto *normal = new Serie(plot.xAxis, plot.yAxis);
    normal->addPoint(0, 0, 0, Qt::black, 1);
    normal->addPoint(10, 10, 1, Qt::black, 1);
    plot.addSerie(normal, false, false);
    auto *rejected = new Serie(plot.xAxis, plot.yAxis);
    rejected->addPoint(-50, -50, 2, Qt::red, 1);
    rejected->addPoint(50, 50, 3, Qt::red, 1);
    plot.addSerie(rejected, true, false);
    // The vertical padding is measured in pixels, so the axis rect needs its laid-out height
    // before ZoomAll runs.
    plot.replot();

    plot.ZoomAll();
    EXPECT_DOUBLE_EQ(plot.xAxis->range().lower, 0.0);
    EXPECT_DOUBLE_EQ(plot.xAxis->range().upper, 10.0);
    // The normal data spans 0 to 10 in both directions. What the y range adds above 10 is the pad,
    // and the same amount must appear below 0, while x fits the data exactly.
    const double pad = plot.yAxis->range().upper - 10.0;
    EXPECT_GT(pad, 0.0);
    EXPECT_NEAR(plot.yAxis->range().lower, -pad, 1e-9);
    // Seven pixels of the padded axis are roughly the pad.
    const double perPixel = plot.yAxis->range().size() / plot.axisRect()->height();
    EXPECT_NEAR(pad / perPixel, 7.0, 0.5);
    EXPECT_TRUE(rejected->visible());

    plot.ZoomAll(true);
    EXPECT_DOUBLE_EQ(plot.xAxis->range().lower, -50.0);
    EXPECT_DOUBLE_EQ(plot.xAxis->range().upper, 50.0);

    // Hiding the rejected series wins over the argument: ZoomAll(true) goes back to the extent of
    // the normal series.
    plot.setShowRejected(false);
    EXPECT_FALSE(rejected->visible());
    plot.ZoomAll(true);
    EXPECT_DOUBLE_EQ(plot.xAxis->range().upper, 10.0);
}

TEST_F(ProfileEditPlotTest, RestingCursorReportsTheNearestIndexedPoint)
{
    indexed(5, 40, false);
    // Fixed ranges keep the distances from cursor to points known, whatever range addSerie leaves
    // behind.
    plot.xAxis->setRange(-1, 5);
    plot.yAxis->setRange(-1, 1);
    plot.replot();
    QList<sSeriePointID> reports;
    QObject::connect(&plot, &ProfileEditPlot::mouseMoveOverPoint, &plot,
        [&](const sSeriePointID *point, double, double) {
            reports.append(point ? *point : sSeriePointID {});
        });
    emit plot.OnMouseMove(QPointF(2.02, 0.01));
    // The slot is called directly, so the test need not wait. Move and search together give two
    // reports: first no point, then the one at x = 2 with index 40 + 2 = 42.
    plot.onSelectVertex();
    ASSERT_EQ(reports.size(), 2);
    EXPECT_FALSE(reports[0].isValid());
    EXPECT_EQ(reports[1].pointIndex, 42);
    EXPECT_DOUBLE_EQ(reports[1].x, 2.0);
    EXPECT_TRUE(plot.vertexMarker().isShown());

    // Far from every point: nothing, marker hidden.
    emit plot.OnMouseMove(QPointF(2.5, 0.9));
    plot.onSelectVertex();
    EXPECT_EQ(reports.last().serieId, INT_MIN);
    EXPECT_FALSE(plot.vertexMarker().isShown());

    // A disabled plot neither searches nor reports.
    plot.setEnabled(false);
    // The count is taken after setEnabled, so a report sent by the disabling itself would not
    // upset the comparison.
    const int before = reports.size();
    plot.onSelectVertex();
    EXPECT_EQ(reports.size(), before);
}

TEST_F(ProfileEditPlotTest, AddSerieHidesMarkersAndReportsNoPoint)
{
    // Both markers are shown first, so that finding them hidden later can only be the work of
    // addSerie.
    plot.showCursorMarkers(1, 1, true);
    EXPECT_TRUE(plot.vertexMarker().isShown());
    EXPECT_TRUE(plot.acrossMarker().isShown());
    double x = 0;
    int nulls = 0;
    QObject::connect(&plot, &ProfileEditPlot::mouseMoveOverPoint, &plot,
        [&](const sSeriePointID *point, double cx, double) {
            nulls += point == nullptr;
            x = cx;
        });
    Serie *serie = indexed(2, 0, true);
    EXPECT_EQ(nulls, 1);
    // With no point to report, the coordinate is DBL_MAX rather than a value that could be taken
    // for a place in the plot.
    EXPECT_EQ(x, DBL_MAX);
    EXPECT_FALSE(plot.vertexMarker().isShown());
    EXPECT_FALSE(plot.acrossMarker().isShown());
    EXPECT_EQ(serie->property("TAG").toInt(), 1000);
    EXPECT_EQ(plot.rejectedSeries().size(), 1);
    // The list of rejected series has to be emptied together with the plottables, or it would keep
    // pointers to series the plot no longer has.
    plot.clearAll();
    EXPECT_TRUE(plot.rejectedSeries().isEmpty());
    EXPECT_EQ(plot.plottableCount(), 0);
}
