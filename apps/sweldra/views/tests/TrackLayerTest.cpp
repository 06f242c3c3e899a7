/*
 * Tests the chart view's layers for tracks, geolocators and planned lines against the data they
 * draw from. Tracks and lines are put into a project, and a layer's refresh turns them into
 * plottables, which the tests count and inspect. Selections are made by mouse click, by id or by a
 * project setting, then read back from the layer or, for geolocators, from the shared collection.
 * Settings and project changes are followed by a refresh before the plot is checked.
 */
#include "views/ChartView.h"
#include "views/GeoLocLayerEx.h"
#include "views/LinePlanningLayerSW.h"
#include "math/StationedLine.h"
#include "views/TrackLayer.h"

#include "planning/geolocators/GLCollectionWrapper.h"
#include "planning/geolocators/GeoLocCollection.h"
#include "project/ProjectManagement.h"
#include "util/InspectionArea.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using Tvl::Math::Point3D;

namespace {

// Makes a straight west-east track of 11 points, from x 100 to 200 at the given y, so a click at x
// 150 and that y falls on it.
TrackInfo track(int id, bool enabled, double y)
{
    TrackInfo info;
    info.fileId = id;
    info.name = QStringLiteral("Track - line%1").arg(id);
    info.enabled = enabled;
    for (int x = 0; x <= 10; ++x)
        info.line.addPoint(Point3D(100 + 10 * x, y));
    return info;
}

// A chart view of 400 x 300 pixels over 100..300 x 0..150 with two tracks, the second disabled.
struct Fixture
{
    Fixture()
    {
        // One enabled and one disabled track, 50 units apart in y, so that a click on one is clear
        // of the other.
        project.setTrack(track(1, true, 50));
        project.setTrack(track(2, false, 100));
        view.resize(400, 300);
        view.show();
        view.xAxis->setRange(100, 300);
        view.yAxis->setRange(0, 150);
        // The replot lays out the axes for the new size and ranges; the click positions depend on
        // it.
        view.replot();
        view.trackLayer().refresh();
        view.replot();
    }
    QPoint pixel(double x, double y) const { return view.coordToPixel(x, y); }
    void click(const QPoint &press, const QPoint &release)
    {
        // No move is sent between press and release, so the distance between the two points alone
        // decides whether this counts as a click.
        QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, press);
        QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, release);
    }

    ProjectManagement project;
    Tvl::Util::InspectionArea area;
    // Comes last because its initializer takes the addresses of the project and the area; it is
    // also destroyed before them.
    ChartView view { &project, &area };
};

} // namespace

TEST(TrackLayerTest, TracksStylesAndStartMarks)
{
    Fixture f;
    TrackLayer &layer = f.view.trackLayer();
    ASSERT_EQ(layer.trackCurves().size(), 2);
    QCPCurve *enabled = layer.trackCurves()[0];
    QCPCurve *disabled = layer.trackCurves()[1];
    EXPECT_EQ(enabled->property("TVL_TYPE").toInt(), 1);
    EXPECT_EQ(disabled->property("TVL_TYPE").toInt(), 2);
    EXPECT_EQ(enabled->pen().style(), Qt::SolidLine);
    EXPECT_EQ(disabled->pen().style(), Qt::DotLine);
    EXPECT_EQ(enabled->name(), QStringLiteral("Track - line1"));

    // Pen width 2 gives start circles of 9.
    QVariantMap settings = layer.settings();
    settings.insert(QStringLiteral("TrackPenWidth"), 2);
    settings.insert(QStringLiteral("DrawDisabledTracks"), false);
    layer.applySettings(settings);
    // The curves are made anew here, so the pointers fetched earlier must not be used after this
    // call.
    layer.refresh();
    ASSERT_EQ(layer.trackCurves().size(), 1);
    auto *start = dynamic_cast<QCPGraph *>(layer.startMarkerOf(layer.trackCurves()[0]));
    ASSERT_NE(start, nullptr);
    EXPECT_DOUBLE_EQ(start->scatterStyle().size(), 9.0);

    // Without "DrawDisabledTracks" every key falls back to its default.
    QVariantMap colourOnly;
    colourOnly.insert(QStringLiteral("TrackColor"), QColor(Qt::red));
    // The red is ignored and black, the default, comes back, although the colour's own key is in
    // the map.
    layer.applySettings(colourOnly);
    EXPECT_EQ(layer.settings().value(QStringLiteral("TrackColor")).value<QColor>(),
        QColor(Qt::black));
}

// A project of 3,000 lines: a curve and a start mark per track and nothing in the hidden plot's
// legend, whose entries made every clear of the layer take the square of the number of lines;
// a refresh leaves no curve of the one before, and the selection survives it.
TEST(TrackLayerTest, ThousandsOfTracksLeaveTheLegendEmpty)
{
    ProjectManagement project;
    // Each third track is disabled, 1000 in all, but disabled tracks are drawn by default and so
    // count among the 3000 curves.
    for (int id = 1; id <= 3000; ++id)
        project.setTrack(track(id, id % 3 != 0, 0.05 * id));
    Tvl::Util::InspectionArea area;
    ChartView view(&project, &area);
    view.resize(400, 300);
    view.show();
    TrackLayer &layer = view.trackLayer();
    layer.refresh();
    ASSERT_EQ(layer.trackCurves().size(), 3000);
    EXPECT_EQ(layer.plot().plottableCount(), 6000);
    EXPECT_EQ(layer.plot().legend->itemCount(), 0);
    layer.selectTrack(1234, false);
    layer.refresh();
    EXPECT_EQ(layer.trackCurves().size(), 3000);
    // The selected track's arrows are plottables too, on top of the two per track.
    EXPECT_EQ(layer.plot().plottableCount(), 6000 + layer.arrowCount());
    EXPECT_EQ(layer.plot().legend->itemCount(), 0);
    EXPECT_EQ(layer.selectedInfo().id, 1234);
    EXPECT_EQ(layer.selectedInfo().name, QStringLiteral("Track - line1234"));
}

TEST(TrackLayerTest, ClickPicksADragDoesNot)
{
    Fixture f;
    TrackLayer &layer = f.view.trackLayer();
    QSignalSpy changed(&layer, &TrackLayer::onSelectionChanged);
    // Released 6 pixels (Manhattan) from the press: no click.
    f.click(f.pixel(150, 50), f.pixel(150, 50) + QPoint(3, 3));
    EXPECT_EQ(changed.count(), 0);
    f.click(f.pixel(150, 50), f.pixel(150, 50) + QPoint(2, 3));
    ASSERT_EQ(changed.count(), 1);
    // The signal's third argument is the id of the selected track, or -1 when nothing is selected.
    EXPECT_EQ(changed.at(0).at(2).toInt(), 1);
    EXPECT_EQ(layer.selectedTrackId(false), 1);
    EXPECT_GT(layer.arrowCount(), 0);

    // The disabled track: only asked for with disabled ones.
    layer.selectTrack(2, false);
    EXPECT_EQ(layer.selectedTrackId(false), -1);
    EXPECT_EQ(layer.selectedTrackId(true), 2);

    // Beside every track: deselects once, then nothing more.
    f.click(f.pixel(150, 140), f.pixel(150, 140));
    // The second signal is the deselection, so selecting track 2 by its id raised none: only the
    // clicks did.
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(2).toInt(), -1);
    EXPECT_EQ(layer.arrowCount(), 0);
    f.click(f.pixel(150, 140), f.pixel(150, 140));
    EXPECT_EQ(changed.count(), 2);
}

TEST(TrackLayerTest, SelectTrackZeroOnlyDeselects)
{
    Fixture f;
    TrackLayer &layer = f.view.trackLayer();
    layer.selectTrack(1, false);
    EXPECT_EQ(layer.selectedInfo().id, 1);
    // Zero stands for no track here, and the selection then reads as -1, not 0.
    layer.selectTrack(0, false);
    EXPECT_EQ(layer.selectedInfo().id, -1);
    EXPECT_EQ(layer.arrowCount(), 0);
}

TEST(GeoLocLayerExTest, ClickSelectsAloneOrNone)
{
    Tvl::GL::GLCollectionWrapper wrapper;
    {
        // The pointer is used only between lock and unlock, hence the inner block.
        Tvl::GL::GeoLocCollection *collection = wrapper.lockCollection(false);
        for (int id : { 5, 6 }) {
            Tvl::GL::GeoLocator g;
            g.setId(id);
            g.setSelected(false); // new ones start selected
            collection->add(g);
        }
        collection->findById(6)->setSelected(true);
        wrapper.unlockQuietly();
    }
    GeoLocLayerEx layer(&wrapper);
    QSignalSpy changed(&wrapper, &Tvl::GL::GLCollectionWrapper::changed);
    // Holds a copy, so later changes in the collection do not reach it. Each temporary collection
    // lives to the end of the full expression, long enough for the found element to be copied.
    Tvl::GL::GeoLocator five = wrapper.copy().findById(5) ? *wrapper.copy().findById(5)
                                                          : Tvl::GL::GeoLocator();
    EXPECT_EQ(five.id(), 5);
    EXPECT_TRUE(layer.geoLocatorClicked(five));
    EXPECT_TRUE(wrapper.copy().findById(5)->isSelected());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 2);
    EXPECT_TRUE(wrapper.copy().findById(5)->isSelected());
    EXPECT_FALSE(wrapper.copy().findById(6)->isSelected());
    // Clicking the selected one leaves none selected, without a change signal.
    five.setSelected(true);
    EXPECT_TRUE(layer.geoLocatorClicked(five));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(wrapper.copy().findById(5)->isSelected());
}

TEST(LinePlanningLayerTest, LabelsNeverStandUpsideDown)
{
    // The expected angle is the heading minus 90, moved by half turns into -90 to 90: 200 gives
    // 110 and then -70, and -30 gives -120 and then 60. Both ends occur: 180 gives 90 and 360
    // gives -90.
    const std::pair<double, double> cases[] = { { 200.0, -70.0 }, { 30.0, -60.0 },
        { 180.0, 90.0 }, { 360.0, -90.0 }, { -30.0, 60.0 } };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(LinePlanningLayerSW::labelRotation(c.first), c.second) << c.first;
}

TEST(LinePlanningLayerTest, ProgressCoversTheTenPercentFromTheStart)
{
    // From 35 the values start at the ten below, 30, and rise by 10 / 4 per line: 30, 32.5, 35 and
    // 37.5, cut to whole numbers.
    EXPECT_EQ((std::vector<int> { ProjectPlannedLines::progressValue(0, 4, 35),
                  ProjectPlannedLines::progressValue(1, 4, 35),
                  ProjectPlannedLines::progressValue(2, 4, 35),
                  ProjectPlannedLines::progressValue(3, 4, 35) }),
        (std::vector<int> { 30, 32, 35, 37 }));
    // A start of 0 is different: the four lines share the whole hundred, 25 each.
    EXPECT_EQ((std::vector<int> { ProjectPlannedLines::progressValue(0, 4, 0),
                  ProjectPlannedLines::progressValue(1, 4, 0),
                  ProjectPlannedLines::progressValue(2, 4, 0),
                  ProjectPlannedLines::progressValue(3, 4, 0) }),
        (std::vector<int> { 0, 25, 50, 75 }));
}

TEST(LinePlanningLayerTest, ModesChooseTheLinesAndAFixedLineStaysSelected)
{
    ProjectManagement project;
    Tvl::Math::PolyLine3D vertices;
    vertices.addPoint(Point3D(100, 20));
    vertices.addPoint(Point3D(300, 20));
    for (int id : { 1, 2 })
        project.plannedLines().fileLines().addLine(
            Tvl::Planning::PlannedLine(id, QStringLiteral("L%1").arg(id),
                Tvl::Math::StationedLine(vertices)),
            false);
    Tvl::Util::InspectionArea area;
    ChartView view(&project, &area);
    LinePlanningLayerSW &layer = view.plannedLineLayer();

    project.projectSettings().plannedLineMode = 0;
    EXPECT_EQ(project.plannedLines().linesToDraw().count(), 0);
    // The mode is a plain field, so linesToDraw() follows it at once, but the plot is checked only
    // after a refresh.
    layer.refresh();
    EXPECT_EQ(layer.layerPlot().plottableCount(), 0);

    project.projectSettings().plannedLineMode = 1;
    EXPECT_EQ(project.plannedLines().linesToDraw().count(), 2);
    layer.refresh();
    // Line, start mark, box, run-in and run-out per line.
    EXPECT_EQ(layer.layerPlot().plottableCount(), 10);
    layer.selectLine(2, false);
    EXPECT_EQ(layer.selectedInfo().id, 2);
    EXPECT_EQ(layer.selectedInfo().name, QStringLiteral("L2"));

    project.projectSettings().plannedLineSelectedId = 1;
    EXPECT_EQ(project.plannedLines().linesToDraw().count(), 1);
    layer.refresh();
    EXPECT_EQ(layer.selectedInfo().id, 1);
    layer.selectLine(2, false); // a fixed line cannot be changed
    EXPECT_EQ(layer.selectedInfo().id, 1);
    EXPECT_NE(project.plannedLines().getActiveLine(0), nullptr);
    // The selected id is still 1, so it is the mode alone that leaves no active line.
    project.projectSettings().plannedLineMode = 2;
    EXPECT_EQ(project.plannedLines().getActiveLine(0), nullptr);
}
