/*
 * Checks which beams of a project's pings a calibration slice plot takes in, how it places them
 * along the slice, and how plot and panel react to a chosen combination. The fixture builds two
 * synthetic files and one transducer with two roll slices; the tests then go through SliceBoxPlot,
 * through SliceBoxDrawing directly, or through the whole PRHWidget. The geometry is chosen so that
 * expected keys and counts can be worked out by hand: the slice runs along y with its middle at
 * the origin, so a point's key equals its y. Beams exactly on the box edge are compared with
 * PointInPolygon, not with a fixed rule.
 */
#include "../calibration/ProjectFixture.h"

#include "dialogs/DiaProfile.h"
#include "project/Transducer.h"
#include "workbench/PRHWidget.h"
#include "workbench/SliceBoxDrawing.h"
#include "workbench/SliceBoxPlot.h"

#include "view/QCPCurveEx.h"
#include "view/QCustomPlotMarker.h"

#include <QSignalSpy>
#include <QSplitter>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

constexpr int head = 7;
constexpr int transducerId = 3001;

// Beams across x at y = ping number / 10, heights by ping and beam.
std::vector<Tvl::MbeCalc::PingRecord> line(int pings, double x0, int beams = 11, double step = 0.1)
{
    // With the defaults, x runs from x0 - 2.5 to x0 + 2.5 in half metres and y from -10 up. For
    // 200 pings the last y is -10 + 199 * 0.1 = 9.9.
    std::vector<Tvl::MbeCalc::PingRecord> list;
    for (int p = 0; p < pings; ++p) {
        std::vector<Tvl::Math::Point3D> footprints;
        for (int b = 0; b < beams; ++b)
            footprints.push_back({ x0 - 2.5 + 0.5 * b, -10.0 + p * step, -20.0 - 0.001 * p - 0.01 * b });
        list.push_back(CorvaneTest::ping(head, footprints));
    }
    return list;
}

// A roll slice from (0, -10) to (0, 10), 2 m wide, over files 0 and 1.
CalCombi rollSlice(int fileA, int fileB)
{
    // The pitch and heading parts stay at their defaults, which the panel test relies on. The
    // outline repeats its first corner as its fifth point and so is closed.
    CalCombi c;
    c.rollPair.nFileA = fileA;
    c.rollPair.nFileB = fileB;
    // Must equal the head the pings carry, or the drawing takes none of their beams.
    c.rollPair.nObservationID = head;
    c.rollCentre.addPoint({ 0.0, -10.0, 0.0 });
    c.rollCentre.addPoint({ 0.0, 10.0, 0.0 });
    c.rollLine = Tvl::Math::StationedLine({ 0.0, -10.0, 0.0 }, { 0.0, 10.0, 0.0 });
    for (const Tvl::Math::Point3D &p : { Tvl::Math::Point3D(-1, -10, 0), Tvl::Math::Point3D(1, -10, 0),
             Tvl::Math::Point3D(1, 10, 0), Tvl::Math::Point3D(-1, 10, 0), Tvl::Math::Point3D(-1, -10, 0) })
        c.rollOutline.addPoint(p);
    return c;
}

class SliceBoxPlotTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the slices name their files by index, so this one is file 0 and the
        // next is file 1.
        CorvaneTest::addFile(project).pings = line(200, 0.0);
        CorvaneTest::addFile(project).pings = line(200, 0.5);
        auto t = std::make_unique<Transducer>();
        t->transducerId = transducerId;
        t->observationId = head;
        t->name = QStringLiteral("Port");
        // The second combination names file 1 on both sides, for the case of one file drawn twice.
        t->combinations = { rollSlice(0, 1), rollSlice(1, 1) };
        project.transducers.push_back(std::move(t));
    }

    ProjectData project;
};

TEST_F(SliceBoxPlotTest, NoCombinationShowsTheTextOnAnEmptyPlot)
{
    SliceBoxPlot plot;
    // Type 1 is roll, the only angle for which the fixture has a slice.
    plot.setAngleType(1, true);
    plot.showCombination(project, transducerId, 0);
    EXPECT_FALSE(plot.isShowingNoCombinations());
    EXPECT_EQ(plot.plottableCount(), 2);
    // One past the last combination, an unknown transducer and a negative index. The first of them
    // also has two curves to clear away.
    for (const auto &[id, index] : { std::pair { transducerId, 2 }, std::pair { 99, 0 }, std::pair { transducerId, -1 } }) {
        plot.showCombination(project, id, index);
        EXPECT_TRUE(plot.isShowingNoCombinations());
        EXPECT_EQ(plot.plottableCount(), 0);
    }
}

TEST_F(SliceBoxPlotTest, PointsOfBothLinesInTheBoxAlongTheSlice)
{
    SliceBoxPlot plot;
    plot.setAngleType(1, true);
    plot.showCombination(project, transducerId, 0);
    ASSERT_EQ(plot.plottableCount(), 2);
    auto *first = dynamic_cast<QCPCurveEx *>(plot.plottable(0));
    auto *second = dynamic_cast<QCPCurveEx *>(plot.plottable(1));
    ASSERT_TRUE(first && second);
    // Beams on the outline count as the box itself tells.
    Tvl::Math::PointInPolygon box;
    box.setPolygon(project.transducers.front()->combinations.front().rollOutline, true);
    // Counts without looking at flags or head, which matches the plot only because the fixture's
    // pings all belong to this head and carry no blocked beams.
    const auto inside = [&box](const MbeFile &file) {
        int n = 0;
        for (const auto &ping : file.pings)
            for (const auto &beam : ping.beams)
                n += box.containsPoint(beam.footprintPosition()) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(first->data().size(), inside(*project.files[0]));
    EXPECT_EQ(second->data().size(), inside(*project.files[1]));
    // Three beams per ping lie strictly inside, at x = -0.5, 0 and 0.5, which makes at most 600
    // over 200 pings. A larger count shows that beams on an edge at x = -1 or 1 are taken too.
    EXPECT_GT(second->data().size(), 600);
    EXPECT_DOUBLE_EQ(first->data().at(0).x(), -9.9);
    EXPECT_EQ(first->pen().color(), fileColor(0));
    EXPECT_EQ(second->pen().color(), fileColor(1));
    EXPECT_EQ(plot.xAxis2->label(), QStringLiteral("Roll"));

    // The same file twice: two curves in one colour.
    plot.showCombination(project, transducerId, 1);
    ASSERT_EQ(plot.plottableCount(), 2);
    EXPECT_EQ(plot.plottable(0)->pen().color(), plot.plottable(1)->pen().color());
}

TEST_F(SliceBoxPlotTest, FirstCombinationRescalesLaterOnesKeepTheZoom)
{
    SliceBoxPlot plot;
    plot.setAngleType(1, true);
    plot.showCombination(project, transducerId, 0);
    // The first ping lies on the box's end edge, which the box leaves out.
    EXPECT_NEAR(plot.xAxis->range().lower, -9.9, 1e-9);
    EXPECT_NEAR(plot.xAxis->range().upper, 9.9, 1e-9);
    // A range unlike the data's, so that a second rescale would show up as -9.9 to 9.9.
    plot.xAxis->setRange(-3.0, 3.0);
    plot.showCombination(project, transducerId, 1);
    EXPECT_DOUBLE_EQ(plot.xAxis->range().lower, -3.0);
    EXPECT_DOUBLE_EQ(plot.xAxis->range().upper, 3.0);
}

TEST_F(SliceBoxPlotTest, InvalidPingsOtherHeadsRejectedBeamsAndTheOutline)
{
    const CalCombi &c = project.transducers.front()->combinations.front();
    // The drawing is given the addresses of the project and the combination, so c must stay a
    // reference into the project and the vector behind it must not grow meanwhile.
    SliceBoxDrawing drawing(&project, &c, nullptr);
    drawing.setBox(c.rollOutline);
    drawing.setAxis(0.0, 0.0, 0.0);
    Tvl::MbeCalc::PingRecord ping = CorvaneTest::ping(head, { { 0.0, 1.0, -20.0 }, { 0.5, 2.0, -21.0 } });
    // With the axis at the origin and heading 0 the key is y. first holds the keys and second the
    // heights, one of each per accepted beam.
    EXPECT_EQ(drawing.pingPoints(ping).first, QVector<double>({ 1.0, 2.0 }));
    // A blocked beam drops out alone; its neighbour at -21 stays. An invalid ping or another head
    // drops the whole ping.
    ping.beams[0].flags = Tvl::MbeCalc::BeamEntry::BlockedByLimit;
    EXPECT_EQ(drawing.pingPoints(ping).second, QVector<double>({ -21.0 }));
    ping.valid = 0;
    EXPECT_TRUE(drawing.pingPoints(ping).first.isEmpty());
    ping.valid = 1;
    ping.observationId = head + 1;
    EXPECT_TRUE(drawing.pingPoints(ping).first.isEmpty());

    // On the outline the box's own answer decides.
    Tvl::Math::PointInPolygon box;
    box.setPolygon(c.rollOutline, true);
    for (const Tvl::Math::Point3D &p : { Tvl::Math::Point3D(1.0, 0.0, -20.0), Tvl::Math::Point3D(-1.0, 3.0, -20.0),
             Tvl::Math::Point3D(0.0, 10.0, -20.0), Tvl::Math::Point3D(1.0, -10.0, -20.0) }) {
        const SlicePoints points = drawing.pingPoints(CorvaneTest::ping(head, { p }));
        EXPECT_EQ(points.first.size(), box.containsPoint(p) ? 1 : 0) << p.x << " " << p.y;
    }

    // A slice along 90 degrees keys by x.
    drawing.setAxis(10.0, 0.0, 90.0);
    // The key is measured from the axis origin: 0.5 - 10 = -9.5. The box is still the roll
    // outline, so the point has to lie inside that.
    EXPECT_NEAR(drawing.pingPoints(CorvaneTest::ping(head, { { 0.5, 1.0, -20.0 } })).first.at(0), -9.5, 1e-12);
}

TEST_F(SliceBoxPlotTest, ParallelPointsComeInPingOrder)
{
    MbeFile &big = CorvaneTest::addFile(project);
    // Rows 5 mm apart keep all 4000 pings between y = -10 and 9.995, so the box takes points from
    // nearly every ping and there is enough work to share out.
    big.pings = line(4000, 0.0, 21, 0.005);
    const CalCombi &c = project.transducers.front()->combinations.front();
    SliceBoxDrawing drawing(&project, &c, nullptr);
    drawing.setBox(c.rollOutline);
    drawing.setAxis(0.0, 0.0, 0.0);
    SlicePoints sequential;
    for (const auto &ping : big.pings)
        appendSlicePoints(sequential, drawing.pingPoints(ping));
    // With a single thread the comparison below would say nothing about the order in which partial
    // results are joined.
    ASSERT_GT(QThreadPool::globalInstance()->maxThreadCount(), 1);
    const SlicePoints parallel = drawing.collectPoints(big);
    // Vector equality compares element by element, so a swapped block of pings fails even when the
    // same points are present.
    EXPECT_EQ(parallel.first, sequential.first);
    EXPECT_EQ(parallel.second, sequential.second);
    EXPECT_GT(parallel.first.size(), 3000 * 4);
}

TEST_F(SliceBoxPlotTest, MarkerWithinFiveOfTheSliceAndTheMouseMapPosition)
{
    SliceBoxPlot plot;
    plot.setAngleType(1, true);
    plot.showCombination(project, transducerId, 0);
    // The distance is measured across the slice, here |x|, and 5 itself is already outside. The
    // value -4.9 covers the other side and leaves the marker shown for the hide that follows.
    plot.showExternalMarker(QPointF(4.9, 3.0));
    EXPECT_TRUE(plot.marker()->isShown());
    plot.showExternalMarker(QPointF(5.0, 3.0));
    EXPECT_FALSE(plot.marker()->isShown());
    plot.showExternalMarker(QPointF(-4.9, 3.0));
    EXPECT_TRUE(plot.marker()->isShown());
    plot.hideExternalMarker();
    EXPECT_FALSE(plot.marker()->isShown());

    QSignalSpy spy(&plot, &SliceBoxPlot::OnMouseMove2D);
    // The position is in plot coordinates, distance along the slice and height. Key 0 is the
    // middle of the slice, so the map position is (0, 0) and the height plays no part in it.
    emit plot.OnMouseMove(QPointF(0.0, -20.0));
    ASSERT_EQ(spy.size(), 1);
    const QPointF mid = spy.at(0).at(0).toPointF();
    EXPECT_NEAR(mid.x(), 0.0, 1e-9);
    EXPECT_NEAR(mid.y(), 0.0, 1e-9);
}

TEST_F(SliceBoxPlotTest, PanelHoldsTheThreeAnglesAndNamesTheTransducer)
{
    // With a second transducer in the project the titles below read "Roll - Port", where the
    // single-transducer test expects plain "Roll". It needs neither name nor combinations for
    // that.
    auto second = std::make_unique<Transducer>();
    second->transducerId = transducerId + 1;
    project.transducers.push_back(std::move(second));
    PRHWidget panel;
    // The roll slice above, pitch and heading side by side below.
    auto *splitter = panel.findChild<QSplitter *>(QStringLiteral("splitter"));
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->orientation(), Qt::Vertical);
    EXPECT_EQ(splitter->widget(0)->objectName(), QStringLiteral("frameRoll"));
    auto *lower = panel.findChild<QSplitter *>(QStringLiteral("splitterPH"));
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(lower->orientation(), Qt::Horizontal);
    EXPECT_EQ(lower->widget(1)->findChild<SliceBoxPlot *>(), panel.headingPlot());
    EXPECT_EQ(panel.accessibleDescription(), QStringLiteral("Slice Views"));
    EXPECT_EQ(panel.findChild<SliceBoxPlot *>(QStringLiteral("widgetRoll"))->angleType(), 1);
    EXPECT_EQ(panel.findChild<SliceBoxPlot *>(QStringLiteral("widgetPitch"))->angleType(), 2);
    EXPECT_EQ(panel.findChild<SliceBoxPlot *>(QStringLiteral("widgetHeading"))->angleType(), 3);
    panel.setCombination(project, transducerId, 0);
    EXPECT_EQ(panel.rollPlot()->xAxis2->label(), QStringLiteral("Roll - Port"));
    EXPECT_EQ(panel.pitchPlot()->xAxis2->label(), QStringLiteral("Pitch - Port"));
    // The combination has no pitch slice: the plot keeps what it showed, here nothing.
    EXPECT_EQ(panel.pitchPlot()->plottableCount(), 0);
    // The corner outside the axis rect shows the plot's background.
    const auto corner = [&panel] {
        // The fixed size keeps pixel (1, 1) outside the axis rect, and grab renders the widget
        // without it being shown on screen.
        panel.rollPlot()->resize(300, 200);
        return QColor(panel.rollPlot()->grab().toImage().pixel(1, 1));
    };
    EXPECT_EQ(corner(), QColor(255, 215, 0));
    panel.rollPlot()->setAngleType(1, false);
    EXPECT_EQ(corner(), QColor(240, 240, 240));
    panel.resetViews();
    EXPECT_EQ(corner(), QColor(255, 215, 0));

    // Fitting keeps a margin of 5 % around the roll points (keys -9.9 .. 9.9).
    panel.rollPlot()->xAxis->setRange(-1.0, 1.0);
    panel.rescale();
    EXPECT_LT(panel.rollPlot()->xAxis->range().lower, -9.9);
    EXPECT_GT(panel.rollPlot()->xAxis->range().upper, 9.9);
}

} // namespace
